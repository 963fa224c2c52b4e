#pragma once

#include <string>

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// Keeps the text of a push registration. Registering itself is `QXUserNotificationCenter`'s work.
class QXPushNotification : public QXObject {
    QX_KIND(QXPushNotification, QXObject)
    QX_SINGLETON(QXPushNotification)

public:
    virtual std::string getC2DM() const { return c2dm_; }
    virtual void setC2DM(const std::string& registration) { c2dm_ = registration; }

    // These do nothing on this platform.
    void regist() {}
    void unregist() {}

private:
    std::string c2dm_;
};

}  // namespace qorvex
