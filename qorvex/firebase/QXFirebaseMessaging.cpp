#include "qorvex/firebase/QXFirebaseMessaging.h"

#include "qorvex/foundation/values/QXValue.h"
#include "qorvex/runtime/QXDebug.h"
#include "qorvex/runtime/events/QXEventDispatcher.h"
#include "qorvex/runtime/java/QXJni.h"
#include "qorvex/runtime/notifications/QXNotificationCenter.h"

namespace qorvex {
namespace {

constexpr size_t mostShownTokenBytes = 4;

/// Enough to tell two tokens apart, and never more than a quarter.
std::string masked(const std::string& token) {
    return QXDebug::cutText(token, std::min(mostShownTokenBytes, token.size() / 4)) + "***";
}

}  // namespace

QXFirebaseMessaging::QXFirebaseMessaging() {
    createPeer(this, "com/qorvex/firebase/QXFirebaseMessaging");

    auto* center = QXNotificationCenter::Instance();
    center->addObserver(this, &QXFirebaseMessaging::registerForRemoteNotifications,
                        QVApplicationDidRegisterForRemoteNotificationsWithDeviceTokenNotificationKey);
    center->addObserver(this, &QXFirebaseMessaging::registerForRemoteDataNotifications,
                        QVApplicationDidRegisterForRemoteNotificationsWithDeviceTokenDataNotificationKey);
}

QXFirebaseMessaging::~QXFirebaseMessaging() {
    QXNotificationCenter::Instance()->removeAllObservers(this);
    releaseNative();
}

bool QXFirebaseMessaging::prepareMessaging() {
    callStaticVoidMethod("prepareMessaging");
    return true;
}

std::string QXFirebaseMessaging::token() const {
    return QXJni::stringStaticCall(javaClassPath(), "token");
}

void QXFirebaseMessaging::registerForRemoteNotifications(Ref* token) {
    if (const auto* value = kindCast<QXValue>(token)) {
        QX_LOG(QXDebugTag::trace, "registerForRemoteNotifications deviceToken : %s", masked(value->asString()).c_str());
    }
}

extern "C" JNIEXPORT void JNICALL Java_com_qorvex_firebase_QXFirebaseMessaging_nativeRegisterForRemoteNotifications(
    JNIEnv*, jclass, jlong, jstring token) {
    if (!token) return;
    QXEventDispatcher::post([text = jni::toString(token)] {
        QXNotificationCenter::Instance()->postNotification(
            QVApplicationDidRegisterForRemoteNotificationsWithDeviceTokenNotificationKey,
            QXValue::Create()->init(text));
    });
}

}  // namespace qorvex
