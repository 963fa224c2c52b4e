#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/base/Value.h"
#include "platform/engine/jni/JavaMethod.h"
#include "qorvex/foundation/ClassKind.h"

namespace qorvex {

enum class QXObjectNativeType : int32_t {
    None = 0,
    /// A Java object that the native side constructs and holds.
    Instance = 1,
    /// The Java class keeps the peer, and finds it by the key that every call passes first.
    Static = 2,
};

/// The second base of an object that has a peer in the Java half. The owner calls `createPeer` in its constructor and
/// `releaseNative` in its destructor. A call to a missing Java method does nothing.
class QXObjectNative {
public:
    virtual ~QXObjectNative() = default;

    /// Has Java make the peer; the class path may have dots or slashes. A static peer's class is sent
    /// `createNativeStatic`, whose result comes back; the other types give null. Once there is an owner, the class is
    /// then sent `createNative` too, and that result comes back instead.
    virtual jni::LocalRef<> createNative(QXObjectNativeType type, const std::string& javaClass);
    /// Drops an instance peer. Java keeps a static one.
    virtual void releaseNative();

    /// Passes the key, and `value` when it is a text. A value of any other kind but none makes no call.
    void callStaticVoidMethod(const std::string& method, const Value& value = Value());
    /// Passes the key. Any value but none makes no call.
    bool callBooleanMethod(const std::string& method, const Value& value = Value());
    /// Calls the instance peer, with no argument or with a text.
    void callVoidMethod(const std::string& method, const Value& value = Value());

    // Peers answer with nothing but booleans, so these make no call.
    int callIntMethod(const std::string& /*method*/, const Value& /*value*/ = Value()) { return 0; }
    float callFloatMethod(const std::string& /*method*/, const Value& /*value*/ = Value()) { return 0; }
    double callDoubleMethod(const std::string& /*method*/, const Value& /*value*/ = Value()) { return 0; }
    std::string callStringMethod(const std::string& /*method*/, const Value& /*value*/ = Value()) { return {}; }

    /// The owner's class name and object id, as in "QXPermission_57".
    const std::string& instanceKey() const { return instanceKey_; }
    const std::string& javaClassPath() const { return javaClass_; }
    /// What the Java class's `createNative` returned.
    jobject peerResult() const { return peerResult_; }

    /// Empty for the kinds that Java has no type for.
    static std::string getJNISignature(const Value& value);
    static void reportError(const std::string& className, const std::string& methodName, const std::string& signature);

    /// As in `QXJni`, whose list of strings to delete these share.
    static jstring convert(const jni::Method& method, const char* text);
    static jstring convert(const jni::Method& method, const std::string& text);
    static void deleteLocalRefs(JNIEnv* env);

protected:
    /// All that an owner does to get its peer: takes the handle and the key from `owner` (pass `this`), runs
    /// `createNative` and keeps the result.
    void createPeer(Ref* owner, const std::string& javaClass, QXObjectNativeType type = QXObjectNativeType::Static);

private:
    QXObjectNativeType type_ = QXObjectNativeType::None;
    Ref* nativeHandle_ = nullptr;
    jni::GlobalRef peerResult_;
    std::string instanceKey_;
    std::string javaClass_;
    jni::GlobalRef peerObject_;
};

}  // namespace qorvex
