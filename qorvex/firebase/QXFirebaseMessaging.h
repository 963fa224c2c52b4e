#pragma once

#include <string>

#include "qorvex/foundation/QXObject.h"
#include "qorvex/foundation/QXObjectNative.h"

namespace qorvex {

/// The push token. One that the Java half delivers is posted on the rendering thread as the framework's device-token
/// notification, whether or not this object exists.
class QXFirebaseMessaging : public QXObject, public QXObjectNative {
    QX_KIND(QXFirebaseMessaging, QXObject)
    QX_SINGLETON(QXFirebaseMessaging)

public:
    QXFirebaseMessaging();
    ~QXFirebaseMessaging() override;

    /// Asks for a token. Always true.
    bool prepareMessaging();
    /// Empty until there is one.
    std::string token() const;

    /// Logs the token of a `QXValue`, masked.
    void registerForRemoteNotifications(Ref* token);
    /// Does nothing on this platform, whose tokens are texts.
    void registerForRemoteDataNotifications(Ref*) {}
};

/// There is no event loop to run on this platform.
inline bool ProcessEvents3(int /*milliseconds*/) {
    return true;
}

}  // namespace qorvex
