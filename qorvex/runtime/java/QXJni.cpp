#include "qorvex/runtime/java/QXJni.h"

#include <vector>

#include "qorvex/formats/json/QXJson.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/runtime/QXDebug.h"
#include "qorvex/runtime/notifications/QXNotificationCenter.h"

namespace qorvex {
namespace {

using jni::LocalRef;
using jni::Method;
using Text = QXJni::Text;

constexpr char contextClass[] = "android/content/Context";
constexpr char intentClass[] = "android/content/Intent";
constexpr char tableClass[] = "java/util/Hashtable";

thread_local std::vector<jstring> localRefs;

template <class Result, class... Args>
Result call(Text className, Text method, const Args&... args) {
    const Method found = Method::findStatic(className, method, QXJni::signatureOf<Result, Args...>());
    return found.call<Result>(QXJni::toJava(args)...);
}

std::string jsonText(QXDictionary* dictionary) {
    return dictionary ? QXJson::stringFromJsonObject(dictionary) : "";
}

template <class T>
void putExtra(jobject intent, const char* name, const char* valueType, T value) {
    const std::string signature = QXStringUtils::format("(Ljava/lang/String;%s)Landroid/content/Intent;", valueType);
    Method::find(intentClass, "putExtra", signature).callOn(intent, name, value);
}

void handToContext(const char* method, jobject intent) {
    if (intent) Method::find(contextClass, method, "(Landroid/content/Intent;)V").callOn(QXJni::getContext(), intent);
}

}  // namespace

LocalRef<> createJavaMapObject(const JavaStringMap* map) {
    LocalRef<> table = Method::find(tableClass, "<init>", "()V").construct();
    if (!map) return table;
    const auto put = Method::find(tableClass, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
    for (const auto& [key, value] : *map) put.callOn(table, key, value);
    return table;
}

void QXJni::staticCall(Text className, Text method) {
    call<void>(className, method);
}

void QXJni::staticCall(Text className, Text method, bool flag) {
    call<void>(className, method, flag);
}

void QXJni::staticCall(Text className, Text method, Text text) {
    call<void>(className, method, text);
}

void QXJni::staticCall(Text className, Text method, const char* text) {
    call<void>(className, method, std::string(text ? text : ""));
}

void QXJni::staticCall(Text className, Text method, jobject object) {
    call<void>(className, method, object);
}

void QXJni::staticCall(Text className, Text method, jobject object, QXDictionary* dictionary) {
    call<void>(className, method, object, jsonText(dictionary));
}

void QXJni::staticCall(Text className, Text method, jobject object, Text text) {
    call<void>(className, method, object, text);
}

void QXJni::staticCall(Text className, Text method, jobject object, Text first, Text second) {
    call<void>(className, method, object, first, second);
}

void QXJni::staticCall(Text className, Text method, Text first, Text second, Text third) {
    call<void>(className, method, first, second, third);
}

void QXJni::staticCall(Text className, Text method, const JavaStringMap& map) {
    call<void>(className, method, map);
}

void QXJni::staticCall(Text className, Text method, jobject object, const JavaStringMap& map) {
    call<void>(className, method, object, map);
}

std::string QXJni::stringStaticCall(Text className, Text method) {
    return call<std::string>(className, method);
}

std::string QXJni::stringStaticCall(Text className, Text method, jobject object) {
    return call<std::string>(className, method, object);
}

std::string QXJni::stringStaticCall(Text className, Text method, jobject object, Text text) {
    return call<std::string>(className, method, object, text);
}

std::string QXJni::stringStaticCall(Text className, Text method, Text first, Text second) {
    return call<std::string>(className, method, first, second);
}

int QXJni::intStaticCell(Text className, Text method) {
    return call<int>(className, method);
}

float QXJni::floatStaticCell(Text className, Text method) {
    return call<float>(className, method);
}

bool QXJni::boolStaticCall(Text className, Text method) {
    return call<bool>(className, method);
}

bool QXJni::boolStaticCall(Text className, Text method, jobject object) {
    return call<bool>(className, method, object);
}

bool QXJni::boolStaticCall(Text className, Text method, Text text) {
    return call<bool>(className, method, text);
}

LocalRef<> QXJni::internalStaticCall(Text className, Text method, Ref* native) {
    return call<LocalRef<>>(className, method, native);
}

LocalRef<> QXJni::internalStaticCall(Text className, Text method, Ref* native, QXDictionary* dictionary) {
    return call<LocalRef<>>(className, method, native, jsonText(dictionary));
}

LocalRef<> QXJni::internalStaticCall(Text className, Text method, Ref* native, Text text) {
    return call<LocalRef<>>(className, method, native, text);
}

LocalRef<> QXJni::internalStaticCall(Text className, Text method, Ref* native, Text first, Text second) {
    return call<LocalRef<>>(className, method, native, first, second);
}

LocalRef<> QXJni::internalStaticCall(Text className, Text method, Text first, Text second) {
    return call<LocalRef<>>(className, method, first, second);
}

std::string QXJni::objectKey(void* pointer) {
    return QXStringUtils::format("%p", pointer);
}

void QXJni::addObserver(Ref* target, Selector selector, Text name) {
    QXNotificationCenter::Instance()->addObserver(target, selector, name);
}

void QXJni::removeAllObservers(Ref* target) {
    QXNotificationCenter::Instance()->removeAllObservers(target);
}

JNIEnv* QXJni::getJNIEnv() {
    return jni::env();
}

void QXJni::classLoader(Text className) {
    jni::findClass(className);
}

LocalRef<jstring> QXJni::clientStringFromStdString(JNIEnv*, Text text) {
    const auto constructor = Method::find("java/lang/String", "<init>", "([BLjava/lang/String;)V");
    return LocalRef(static_cast<jstring>(constructor.construct(jni::toJavaBytes(text), "UTF-8").release()));
}

jstring QXJni::convert(const Method& method, const char* text) {
    return convert(method, std::string(text ? text : ""));
}

jstring QXJni::convert(const Method&, Text text) {
    return localRefs.emplace_back(jni::toJavaString(jni::utf8ToUtf16(text).value_or(u"")).release());
}

void QXJni::deleteLocalRefs(JNIEnv* env) {
    if (!env) return;
    for (const jstring reference : localRefs) env->DeleteLocalRef(reference);
    localRefs.clear();
}

void QXJni::reportError(Text className, Text methodName, Text signature) {
    QX_DEBUG_LOG("Failed to find static java method. Class name: %s, method name: %s, signature: %s ",
                 className.c_str(), methodName.c_str(), signature.c_str());
}

LocalRef<> QXJni::getContext() {
    return Method::findStatic(jni::activityClass, "getContext", "()Landroid/content/Context;").call<LocalRef<>>();
}

LocalRef<> QXJni::newIntent(const char* className) {
    const jclass component = className ? jni::findClass(className) : nullptr;
    if (!component) return nullptr;
    return Method::find(intentClass, "<init>", "(Landroid/content/Context;Ljava/lang/Class;)V")
        .construct(getContext(), component);
}

LocalRef<> QXJni::newIntentByAction(const char* action) {
    return Method::find(intentClass, "<init>", "(Ljava/lang/String;)V").construct(action);
}

void QXJni::setIntentUri(jobject intent, const char* uri) {
    const auto parse = Method::findStatic("android/net/Uri", "parse", "(Ljava/lang/String;)Landroid/net/Uri;");
    Method::find(intentClass, "setData", "(Landroid/net/Uri;)Landroid/content/Intent;")
        .callOn(intent, parse.call<LocalRef<>>(uri));
}

void QXJni::putBooleanExtra(jobject intent, const char* name, bool value) {
    putExtra(intent, name, "Z", value);
}

void QXJni::putByteExtra(jobject intent, const char* name, uint8_t value) {
    putExtra(intent, name, "B", static_cast<jbyte>(value));
}

void QXJni::putCharExtra(jobject intent, const char* name, uint16_t value) {
    putExtra(intent, name, "C", value);
}

void QXJni::putDoubleExtra(jobject intent, const char* name, double value) {
    putExtra(intent, name, "D", value);
}

void QXJni::putFloatExtra(jobject intent, const char* name, float value) {
    putExtra(intent, name, "F", value);
}

void QXJni::putIntExtra(jobject intent, const char* name, int32_t value) {
    putExtra(intent, name, "I", value);
}

void QXJni::putStringExtra(jobject intent, const char* name, const char* value) {
    putExtra(intent, name, "Ljava/lang/String;", value);
}

void QXJni::putLongExtra(jobject intent, const char* name, int64_t value) {
    putExtra(intent, name, "J", value);
}

void QXJni::putShortExtra(jobject intent, const char* name, int16_t value) {
    putExtra(intent, name, "S", value);
}

void QXJni::putParcelableExtra(jobject intent, const char* name, jobject value) {
    putExtra(intent, name, "Landroid/os/Parcelable;", value);
}

void QXJni::startActivity(jobject intent) {
    handToContext("startActivity", intent);
}

void QXJni::sendBroadcast(jobject intent) {
    handToContext("sendBroadcast", intent);
}

}  // namespace qorvex
