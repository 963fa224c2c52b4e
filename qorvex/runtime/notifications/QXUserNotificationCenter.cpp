/*
 * Passes the permission query and the push registration on to Java, and ties a Java peer to this
 * object's lifetime. The query is a static call on the peer's own class, while the registration
 * goes through the bridge class.
 */
#include "qorvex/runtime/notifications/QXUserNotificationCenter.h"

#include "qorvex/runtime/device/QXAndroid.h"
#include "qorvex/runtime/java/QXJni.h"
#include "qorvex/runtime/notifications/QXNotificationSettings.h"

namespace qorvex {

QXUserNotificationCenter::QXUserNotificationCenter() {
    createPeer(this, "com/qorvex/notification/QXUserNotificationCenter");
}

QXUserNotificationCenter::~QXUserNotificationCenter() {
    releaseNative();
}

bool QXUserNotificationCenter::isRegisteredForUserNotifications() const {
    return QXJni::boolStaticCall(javaClassPath(), "isRegisteredForUserNotifications");
}

void QXUserNotificationCenter::registerUserNotificationSettings(QXNotificationSettings* settings) {
    settings_ = settings;
    const std::string senderId = QXAndroid::Instance()->getGCMSenderID();
    // Java receives the sender id alone; nothing from the settings is passed on.
    if (!senderId.empty()) QXJni::staticCall(bridgeClass, "registerForRemoteNotification", senderId);
}

}  // namespace qorvex
