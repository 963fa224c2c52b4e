#include "qorvex/foundation/QXObjectNative.h"

#include "platform/engine/base/Log.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/runtime/java/QXJni.h"

namespace qorvex {

void QXObjectNative::createPeer(Ref* owner, const std::string& javaClass, QXObjectNativeType type) {
    nativeHandle_ = owner;
    instanceKey_ = QXStringUtils::format("%s_%d", owner->className().c_str(), static_cast<int>(owner->getObjectId()));
    peerResult_ = createNative(type, javaClass);
}

jni::LocalRef<> QXObjectNative::createNative(QXObjectNativeType type, const std::string& javaClass) {
    type_ = type;
    javaClass_ = javaClass;

    jni::LocalRef<> peer;
    if (type == QXObjectNativeType::Static) {
        peer = QXJni::internalStaticCall(javaClass_, "createNativeStatic", nativeHandle_, instanceKey_);
    } else if (type == QXObjectNativeType::Instance) {
        // Instance peers work, but no owner is meant to have one.
        writeLog(LogLevel::Error, "assert",
                 QXStringUtils::format("%s function:%s line:%d", __FILE_NAME__, __func__, __LINE__));
        peerObject_ = jni::Method::find(javaClass_, "<init>", "(J)V").construct(reinterpret_cast<jlong>(nativeHandle_));
    }
    if (nativeHandle_) peer = QXJni::internalStaticCall(javaClass_, "createNative", nativeHandle_, instanceKey_);
    return peer;
}

void QXObjectNative::releaseNative() {
    if (type_ != QXObjectNativeType::Instance) return;
    QXJni::staticCall(javaClass_, "releaseNative", instanceKey_);
    peerObject_.reset();
}

void QXObjectNative::callStaticVoidMethod(const std::string& method, const Value& value) {
    if (value.isNone()) {
        QXJni::staticCall(javaClass_, method, instanceKey_);
    } else if (value.isText()) {
        jni::Method::findStatic(javaClass_, method, "(Ljava/lang/String;Ljava/lang/String;)V")
            .call(instanceKey_, value.asString());
    }
}

bool QXObjectNative::callBooleanMethod(const std::string& method, const Value& value) {
    return value.isNone() && QXJni::boolStaticCall(javaClass_, method, instanceKey_);
}

void QXObjectNative::callVoidMethod(const std::string& method, const Value& value) {
    const auto found = jni::Method::find(javaClass_, method, "(" + getJNISignature(value) + ")V");
    if (value.isNone()) {
        found.callOn(peerObject_);
    } else if (value.isText()) {
        found.callOn(peerObject_, value.asString());
    }
}

std::string QXObjectNative::getJNISignature(const Value& value) {
    switch (value.kind()) {
    case Value::Kind::Int: return "I";
    case Value::Kind::Float: return "F";
    case Value::Kind::Double: return "D";
    case Value::Kind::Bool: return "Z";
    case Value::Kind::Text: return "Ljava/lang/String;";
    default: return {};
    }
}

void QXObjectNative::reportError(const std::string& className, const std::string& methodName,
                                 const std::string& signature) {
    QXJni::reportError(className, methodName, signature);
}

jstring QXObjectNative::convert(const jni::Method& method, const char* text) {
    return QXJni::convert(method, text);
}

jstring QXObjectNative::convert(const jni::Method& method, const std::string& text) {
    return QXJni::convert(method, text);
}

void QXObjectNative::deleteLocalRefs(JNIEnv* env) {
    QXJni::deleteLocalRefs(env);
}

}  // namespace qorvex
