#pragma once

#include <jni.h>

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>

#include "platform/engine/jni/JavaMethod.h"
#include "qorvex/foundation/QXObject.h"

namespace qorvex {

class QXDictionary;

/// The Java class of the framework's general services.
inline constexpr char bridgeClass[] = "com/qorvex/QorvexBridge";

using JavaStringMap = std::map<std::string, std::string>;

/// A java.util.Hashtable of the pairs; an empty one for null.
jni::LocalRef<> createJavaMapObject(const JavaStringMap* map);

/// Static calls into the Java half. Each overload stands for one JNI signature: a text is a String, a `jobject` an
/// Object, a dictionary its JSON text ("" for null), a map a Hashtable and a `Ref*` its address as a long. A method
/// that is missing or throws gives "", 0, false or null. For any other signature use `jni::Method`.
class QXJni : public QXObject {
    QX_CLASS(QXJni, QXObject)
    QX_SINGLETON(QXJni)

public:
    using Text = const std::string&;
    using Selector = void (Ref::*)(Ref*);

    static void staticCall(Text className, Text method);
    static void staticCall(Text className, Text method, bool flag);
    static void staticCall(Text className, Text method, Text text);
    /// Keeps a literal from becoming a bool.
    static void staticCall(Text className, Text method, const char* text);
    static void staticCall(Text className, Text method, jobject object);
    static void staticCall(Text className, Text method, jobject object, QXDictionary* dictionary);
    static void staticCall(Text className, Text method, jobject object, Text text);
    static void staticCall(Text className, Text method, jobject object, Text first, Text second);
    static void staticCall(Text className, Text method, Text first, Text second, Text third);
    static void staticCall(Text className, Text method, const JavaStringMap& map);
    static void staticCall(Text className, Text method, jobject object, const JavaStringMap& map);

    static std::string stringStaticCall(Text className, Text method);
    static std::string stringStaticCall(Text className, Text method, jobject object);
    static std::string stringStaticCall(Text className, Text method, jobject object, Text text);
    static std::string stringStaticCall(Text className, Text method, Text first, Text second);

    static int intStaticCell(Text className, Text method);
    static float floatStaticCell(Text className, Text method);

    static bool boolStaticCall(Text className, Text method);
    static bool boolStaticCall(Text className, Text method, jobject object);
    static bool boolStaticCall(Text className, Text method, Text text);

    /// Creator calls, whose result is declared as Object. Keep it in a `jni::GlobalRef`.
    static jni::LocalRef<> internalStaticCall(Text className, Text method, Ref* native);
    static jni::LocalRef<> internalStaticCall(Text className, Text method, Ref* native, QXDictionary* dictionary);
    static jni::LocalRef<> internalStaticCall(Text className, Text method, Ref* native, Text text);
    static jni::LocalRef<> internalStaticCall(Text className, Text method, Ref* native, Text first, Text second);
    static jni::LocalRef<> internalStaticCall(Text className, Text method, Text first, Text second);

    /// Derives the signature from the arguments, and reports a missing method.
    template <class... Args>
    static void callStaticVoidMethod(Text className, Text methodName, const Args&... args) {
        const std::string signature = signatureOf<void, Args...>();
        const auto method = jni::Method::findStatic(className, methodName, signature);
        if (!method) return reportError(className, methodName, signature);
        method.call(toJava(args)...);
        deleteLocalRefs(getJNIEnv());
    }

    template <class Result, class... Args>
    static std::string signatureOf() {
        std::string signature;
        for (const char* part : {"(", typeCode<Args>()..., ")", typeCode<Result>()}) signature += part;
        return signature;
    }

    static std::string objectKey(void* pointer);

    /// Observes `name` from any sender on the notification centre.
    static void addObserver(Ref* target, Selector selector, Text name);
    static void removeAllObservers(Ref* target);

    static JNIEnv* getJNIEnv();
    /// Loads the class ahead of its first use.
    static void classLoader(Text className);

    /// Has Java decode the bytes as UTF-8.
    static jni::LocalRef<jstring> clientStringFromStdString(JNIEnv* env, Text text);

    /// A Java string that lasts until this thread's next `deleteLocalRefs`. Null and malformed UTF-8 give "".
    static jstring convert(const jni::Method& method, const char* text);
    static jstring convert(const jni::Method& method, Text text);
    static void deleteLocalRefs(JNIEnv* env);

    static void reportError(Text className, Text methodName, Text signature);

    static jni::LocalRef<> getContext();
    /// Null when there is no such class.
    static jni::LocalRef<> newIntent(const char* className);
    static jni::LocalRef<> newIntentByAction(const char* action);
    static void setIntentUri(jobject intent, const char* uri);
    static void putBooleanExtra(jobject intent, const char* name, bool value);
    static void putByteExtra(jobject intent, const char* name, uint8_t value);
    static void putCharExtra(jobject intent, const char* name, uint16_t value);
    static void putDoubleExtra(jobject intent, const char* name, double value);
    static void putFloatExtra(jobject intent, const char* name, float value);
    static void putIntExtra(jobject intent, const char* name, int32_t value);
    static void putStringExtra(jobject intent, const char* name, const char* value);
    static void putLongExtra(jobject intent, const char* name, int64_t value);
    static void putShortExtra(jobject intent, const char* name, int16_t value);
    static void putParcelableExtra(jobject intent, const char* name, jobject value);
    static void startActivity(jobject intent);
    static void sendBroadcast(jobject intent);

    /// An argument as Java takes it: a `Ref*` as its address, a map as a Hashtable, anything else as it is.
    template <class T>
    static decltype(auto) toJava(const T& argument) {
        if constexpr (isNativeHandle<T>) {
            return reinterpret_cast<jlong>(static_cast<const Ref*>(argument));
        } else if constexpr (std::is_same_v<T, JavaStringMap>) {
            return createJavaMapObject(&argument);
        } else {
            return argument;
        }
    }

private:
    /// A framework object, which crosses as its address.
    template <class T>
    static constexpr bool isNativeHandle = std::is_convertible_v<T, const Ref*> && !std::is_null_pointer_v<T>;

    template <class T>
    static constexpr const char* typeCode() {
        if constexpr (std::is_void_v<T>) return "V";
        if constexpr (std::is_same_v<T, bool>) return "Z";
        if constexpr (std::is_same_v<T, jbyte>) return "B";
        if constexpr (std::is_same_v<T, jchar>) return "C";
        if constexpr (std::is_same_v<T, jshort>) return "S";
        if constexpr (std::is_same_v<T, jint>) return "I";
        if constexpr (std::is_same_v<T, jlong> || isNativeHandle<T>) return "J";
        if constexpr (std::is_same_v<T, jfloat>) return "F";
        if constexpr (std::is_same_v<T, jdouble>) return "D";
        if constexpr (std::is_same_v<T, JavaStringMap>) return "Ljava/util/Hashtable;";
        return std::is_convertible_v<T, jobject> ? "Ljava/lang/Object;" : "Ljava/lang/String;";
    }
};

}  // namespace qorvex
