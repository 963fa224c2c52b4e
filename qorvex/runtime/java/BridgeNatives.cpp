// The ways into the framework for Java events that belong to no particular object. Each runs on a Java thread.

#include "platform/engine/jni/JavaConversion.h"
#include "qorvex/foundation/values/QXValue.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXUserDefaults.h"
#include "qorvex/runtime/device/QXAndroid.h"
#include "qorvex/runtime/events/QXEventDispatcher.h"
#include "qorvex/runtime/events/QXKeyEvent.h"
#include "qorvex/runtime/notifications/QXNotificationCenter.h"
#include "qorvex/screens/QVLayerController.h"

namespace qorvex {
namespace {

void postOnRenderingThread(std::string name, Value content) {
    QXEventDispatcher::post([name = std::move(name), content = std::move(content)] {
        QXNotificationCenter::Instance()->postNotification(name, QXValue::Create()->init(content));
    });
}

jni::LocalRef<jstring> stringAt(JNIEnv* env, jobjectArray strings, jsize index) {
    return jni::LocalRef(static_cast<jstring>(env->GetObjectArrayElement(strings, index)));
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_qorvex_QXJni_nativeSendObserver(JNIEnv* env, jclass, jstring name, jobjectArray keys,
                                                                jobjectArray values) {
    if (!name || !keys || !values) return;
    const jsize count = env->GetArrayLength(keys);
    if (count != env->GetArrayLength(values)) return;

    ValueMap entries;
    for (jsize index = 0; index < count; ++index) {
        const auto key = stringAt(env, keys, index);
        const auto value = stringAt(env, values, index);
        if (key && value) entries[jni::toString(key)] = Value(jni::toString(value));
    }
    postOnRenderingThread(jni::toString(name), Value(std::move(entries)));
}

JNIEXPORT void JNICALL Java_com_qorvex_host_MainActivity_nativeDispatchKeyEvent(JNIEnv*, jclass, jint keyCode,
                                                                                jint action) {
    QXEventDispatcher::post([keyCode, action] {
        QVLayerController* controller = QVApplication::Instance()->activityLayerController();
        if (!controller) return;
        auto* event = QXKeyEvent::Create();
        event->setKeyCode(QXKeyCode{keyCode});
        event->setAction(QXKeyEventAction{action});
        controller->dispatchKeyEvent(event);
    });
}

JNIEXPORT void JNICALL
Java_com_qorvex_QorvexBridge_nativeDidRegisterForRemoteNotificationsWithDeviceToken(JNIEnv*, jclass, jstring token) {
    if (!token) return;
    postOnRenderingThread(QVApplicationDidRegisterForRemoteNotificationsWithDeviceTokenNotificationKey,
                          Value(jni::toString(token)));
}

JNIEXPORT void JNICALL Java_com_qorvex_QorvexBridge_nativeSetUserDefaultString(JNIEnv*, jclass, jstring value,
                                                                               jstring key) {
    if (!key || !value) return;
    QXUserDefaults::Instance()->setStringForKey(jni::toString(key), jni::toString(value));
    QXUserDefaults::Instance()->synchronize();
}

JNIEXPORT jstring JNICALL Java_com_qorvex_QorvexBridge_nativeGetUserDefaultString(JNIEnv*, jclass, jstring key) {
    if (!key) return nullptr;
    return jni::toJavaString(QXUserDefaults::Instance()->stringForKey(jni::toString(key))).release();
}

JNIEXPORT jstring JNICALL Java_com_qorvex_QorvexBridge_nativeGetGCMSenderID(JNIEnv*, jclass) {
    return jni::toJavaString(QXAndroid::Instance()->getGCMSenderID()).release();
}

}  // extern "C"

}  // namespace qorvex
