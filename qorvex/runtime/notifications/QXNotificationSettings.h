#pragma once

#include <cstdint>

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// What the user allows the app's notifications to do.
class QXNotificationSettings : public QXObject {
    QX_CLASS(QXNotificationSettings, QXObject)

public:
    /// -1 until it is set.
    virtual int64_t getAlertSetting() const { return alertSetting_; }
    virtual void setAlertSetting(int64_t setting) { alertSetting_ = setting; }

    virtual int64_t getAuthorizationStatus() const { return authorizationStatus_; }
    virtual void setAuthorizationStatus(int64_t status) { authorizationStatus_ = status; }

private:
    int64_t alertSetting_ = -1;
    int64_t authorizationStatus_ = 0;
};

}  // namespace qorvex
