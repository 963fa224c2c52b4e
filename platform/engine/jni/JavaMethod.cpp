/*
 * Looks Java methods up by class, name and signature, and calls them through JNI. Both finders end
 * in lookUp, which records the class, the id and a letter for the result type; dispatch picks the
 * JNI call by that letter and clears any exception afterwards. The thrower is remembered per
 * thread, so ask threw before the same thread dispatches another call.
 */
#include "platform/engine/jni/JavaMethod.h"

namespace engine::jni {
namespace {

// Not a member, because threads share one Method.
thread_local jmethodID latestThrower = nullptr;

// The forms ending in A take their arguments as one jvalue array, so a single switch over the
// result type serves every parameter list.
jvalue callStatic(JNIEnv* java, char resultType, jclass type, jmethodID id, const jvalue* arguments) {
    jvalue result{.j = 0};
    switch (resultType) {
    case 'V': java->CallStaticVoidMethodA(type, id, arguments); break;
    case 'Z': result.z = java->CallStaticBooleanMethodA(type, id, arguments); break;
    case 'I': result.i = java->CallStaticIntMethodA(type, id, arguments); break;
    case 'J': result.j = java->CallStaticLongMethodA(type, id, arguments); break;
    case 'F': result.f = java->CallStaticFloatMethodA(type, id, arguments); break;
    case 'D': result.d = java->CallStaticDoubleMethodA(type, id, arguments); break;
    case 'L': result.l = java->CallStaticObjectMethodA(type, id, arguments); break;
    }
    return result;
}

jvalue callInstance(JNIEnv* java, char resultType, jobject object, jmethodID id, const jvalue* arguments) {
    jvalue result{.j = 0};
    switch (resultType) {
    case 'V': java->CallVoidMethodA(object, id, arguments); break;
    case 'Z': result.z = java->CallBooleanMethodA(object, id, arguments); break;
    case 'I': result.i = java->CallIntMethodA(object, id, arguments); break;
    case 'J': result.j = java->CallLongMethodA(object, id, arguments); break;
    case 'F': result.f = java->CallFloatMethodA(object, id, arguments); break;
    case 'D': result.d = java->CallDoubleMethodA(object, id, arguments); break;
    case 'L': result.l = java->CallObjectMethodA(object, id, arguments); break;
    }
    return result;
}

}  // namespace

Method Method::findStatic(std::string_view className, const std::string& name, const std::string& signature) {
    return lookUp(Kind::Static, className, name, signature);
}

Method Method::find(std::string_view className, const std::string& name, const std::string& signature) {
    return lookUp(Kind::Instance, className, name, signature);
}

Method Method::lookUp(Kind kind, std::string_view className, const std::string& name, const std::string& signature) {
    Method method;
    method.class_ = findClass(className);
    // A Method without a class or an id is the mark of a failed lookup; findClass has already
    // logged this one.
    if (!method.class_) return method;

    method.name_ = std::string(className) + "." + name;
    method.id_ = kind == Kind::Static ? env()->GetStaticMethodID(method.class_, name.c_str(), signature.c_str())
                                      : env()->GetMethodID(method.class_, name.c_str(), signature.c_str());
    if (!method.id_) {
        // A failed lookup leaves a Java error pending, which would upset the next JNI call.
        clearException(method.name_ + signature);
        return method;
    }

    // The result type follows the closing parenthesis: "(I)V" gives V. Arrays are objects to JNI,
    // so "()[B" gives L.
    const char letter = signature[signature.find(')') + 1];
    method.resultType_ = letter == '[' ? 'L' : letter;
    return method;
}

jvalue Method::dispatch(Kind kind, jobject target, const jvalue* arguments) const {
    JNIEnv* java = env();
    jvalue result{.j = 0};
    switch (kind) {
    case Kind::Static: result = callStatic(java, resultType_, class_, id_, arguments); break;
    case Kind::Instance: result = callInstance(java, resultType_, target, id_, arguments); break;
    case Kind::Constructor: result.l = java->NewObjectA(class_, id_, arguments); break;
    }
    // Each dispatch overwrites this, so a call that succeeds also wipes out an earlier failure.
    // What JNI returned alongside an exception is meaningless, and zero or null replaces it.
    latestThrower = clearException(name_) ? id_ : nullptr;
    return latestThrower ? jvalue{.j = 0} : result;
}

bool Method::threw() const {
    // The check of id_ keeps a failed lookup from matching the null that stands for no thrower.
    return id_ && latestThrower == id_;
}

void Method::discard(jvalue result) const {
    // On a native thread local references are not freed by a return to Java, so unused object
    // results would pile up.
    if (resultType_ == 'L' && result.l) env()->DeleteLocalRef(result.l);
}

}  // namespace engine::jni
