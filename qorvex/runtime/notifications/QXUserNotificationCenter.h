#pragma once

#include <cstdint>
#include <functional>

#include "qorvex/foundation/QXObject.h"
#include "qorvex/foundation/QXObjectNative.h"

namespace qorvex {

class QXError;
class QXNotificationSettings;

/// The user's permission for notifications, and the registration for push messages. The push token arrives through
/// `QXNotificationCenter`.
class QXUserNotificationCenter : public QXObject, public QXObjectNative {
    QX_KIND(QXUserNotificationCenter, QXObject)
    QX_SINGLETON(QXUserNotificationCenter)

public:
    QXUserNotificationCenter();
    ~QXUserNotificationCenter() override;

    bool isRegisteredForUserNotifications() const;

    /// Keeps the settings and, if `QXAndroid` has a sender id, registers for push messages.
    void registerUserNotificationSettings(QXNotificationSettings* settings);

    // This platform has no settings to read or ask for: the answer is null, and the callbacks are never called.
    QXNotificationSettings* currentUserNotificationSettings() const { return nullptr; }
    void getNotificationSettingsWithCompletionHandler(const std::function<void(QXNotificationSettings*)>&) {}
    void requestAuthorizationWithOptions(int64_t /*options*/, const std::function<void(bool granted, QXError*)>&) {}

private:
    RefPtr<QXNotificationSettings> settings_;
};

}  // namespace qorvex
