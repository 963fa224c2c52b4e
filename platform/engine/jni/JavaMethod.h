#pragma once

#include <jni.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/jni/JavaConversion.h"
#include "platform/engine/jni/JavaRef.h"

namespace engine::jni {

/// One Java method, looked up by its exact signature:
///
///     Method::findStatic("com/qorvex/QorvexBridge", "openURL", "(Ljava/lang/String;)Z").call<bool>(url)
///
/// Arguments are texts, references, or numbers of exactly the declared type. The result type is void, bool, int,
/// int64_t, float, double, std::string or a `LocalRef`. A method that is missing or throws is logged and gives 0,
/// false, "" or null, and no exception stays pending. Any thread may call.
class Method {
public:
    static Method findStatic(std::string_view className, const std::string& name, const std::string& signature);
    /// An instance method, or with the name "<init>" a constructor.
    static Method find(std::string_view className, const std::string& name, const std::string& signature);

    /// Whether the method exists.
    explicit operator bool() const { return id_ != nullptr; }

    jclass javaClass() const { return class_; }
    jmethodID id() const { return id_; }

    /// Calls a static method.
    template <class Result = void, class... Args>
    Result call(const Args&... args) const {
        return invoke<Result>(Kind::Static, class_, args...);
    }

    /// Calls an instance method; a null `object` gives the default.
    template <class Result = void, class... Args>
    Result callOn(jobject object, const Args&... args) const {
        return invoke<Result>(Kind::Instance, object, args...);
    }

    template <class... Args>
    LocalRef<> construct(const Args&... args) const {
        return invoke<LocalRef<>>(Kind::Constructor, class_, args...);
    }

    /// Whether this thread's latest call was of this method and threw, which a default result does not tell.
    bool threw() const;

private:
    enum class Kind { Static, Instance, Constructor };

    /// A C++ value as Java takes it. A text lives as a Java string for as long as this does.
    struct Argument {
        Argument(bool flag) { value.z = flag; }
        Argument(jbyte number) { value.b = number; }
        Argument(jchar number) { value.c = number; }
        Argument(jshort number) { value.s = number; }
        Argument(jint number) { value.i = number; }
        Argument(jlong number) { value.j = number; }
        Argument(jfloat number) { value.f = number; }
        Argument(jdouble number) { value.d = number; }
        Argument(std::nullptr_t) {}
        Argument(jobject object) { value.l = object; }
        Argument(const GlobalRef& object) { value.l = object.get(); }
        template <class T>
        Argument(const LocalRef<T>& object) : Argument(object.get()) {}
        Argument(std::string_view text) : string(toJavaString(text)) { value.l = string; }
        Argument(const char* text) : Argument(std::string_view(text ? text : "")) {}
        /// Any other pointer would silently become a bool.
        Argument(const void*) = delete;

        LocalRef<jstring> string;
        jvalue value{.j = 0};
    };

    static Method lookUp(Kind kind, std::string_view className, const std::string& name, const std::string& signature);

    template <class Result, class... Args>
    Result invoke(Kind kind, jobject target, const Args&... args) const {
        if (!id_ || !target) return Result();
        // The temporaries, and with them the Java strings, last until the call has returned.
        [[maybe_unused]] const jvalue result =
            dispatch(kind, target, std::array<jvalue, sizeof...(Args) + 1>{Argument(args).value...}.data());
        if constexpr (std::is_same_v<Result, bool>) {
            return result.z != JNI_FALSE;
        } else if constexpr (std::is_same_v<Result, jint>) {
            return result.i;
        } else if constexpr (std::is_same_v<Result, jlong>) {
            return result.j;
        } else if constexpr (std::is_same_v<Result, jfloat>) {
            return result.f;
        } else if constexpr (std::is_same_v<Result, jdouble>) {
            return result.d;
        } else if constexpr (std::is_same_v<Result, std::string>) {
            return toString(LocalRef(static_cast<jstring>(result.l)));
        } else if constexpr (std::is_void_v<Result>) {
            discard(result);
        } else {
            return Result(static_cast<decltype(Result().get())>(result.l));
        }
    }

    jvalue dispatch(Kind kind, jobject target, const jvalue* arguments) const;
    void discard(jvalue result) const;

    jclass class_ = nullptr;
    jmethodID id_ = nullptr;
    std::string name_;
    /// The signature's letter for the result, with 'L' for arrays too.
    char resultType_ = 'V';
};

}  // namespace engine::jni
