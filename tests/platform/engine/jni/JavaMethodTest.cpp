/*
 * Calls Java methods from native code and checks what crosses the border: text, default values,
 * object lifetimes and thread attachment. A method is looked up by class, name and JNI descriptor
 * and then called with a C++ return type that has to match that descriptor. A Java class counts
 * the objects still alive, which shows whether a call has leaked a reference.
 */
#include <thread>

#include "platform/engine/base/MissingName.h"
#include "platform/engine/jni/JavaMethod.h"
#include "tests/support/EngineTest.h"

namespace engine::jni {
namespace {

using namespace std::string_literals;

constexpr char probe[] = "com/qorvex/testing/CallProbe";

using JavaMethodTest = support::EngineTest;

int survivors() {
    return Method::findStatic(probe, "survivors", "()I").call<int>();
}

TEST_F(JavaMethodTest, TextCrossesAsUtf16) {
    const struct {
        // A std::string, since the text may hold a zero byte that a plain C string would end at.
        std::string text;
        int units;
        std::string back;
    } cases[] = {
        {"", 0, ""},
        {"é가\0😀"s, 5, "é가\0😀"s},
        {"a\xEA\xB0", 3, "a\uFFFD\uFFFD"},
        {"\xC0\x80", 2, "\uFFFD\uFFFD"},
        {"\xED\xA0\x80", 3, "\uFFFD\uFFFD\uFFFD"},
        {"\xF4\x90\x80\x80", 4, "\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& [text, units, back] : cases) {
        const auto string = toJavaString(text);
        EXPECT_EQ(Method::find("java.lang.String", "length", "()I").callOn<int>(string), units);
        EXPECT_EQ(toString(string), back);
        EXPECT_EQ(utf8ToUtf16(text).has_value(), text == back);
    }
    // The literal is split because the "a" would otherwise be read as another hex digit of the
    // escape.
    EXPECT_EQ(utf16ToUtf8(u"\xDC00"
                          u"a\xD800"),
              "\uFFFDa\uFFFD");
}

TEST_F(JavaMethodTest, WhatIsMissingOrThrowsGivesTheDefaultAndTheNextCallWorks) {
    ExpectedMisses misses;
    EXPECT_EQ(Method::findStatic("com/qorvex/Missing", "text", "()Ljava/lang/String;").call<std::string>(), "");
    // The method exists but returns an int, so asking for a long finds nothing.
    EXPECT_FALSE(Method::findStatic(probe, "number", "()J"));
    EXPECT_EQ(Method::find("java/lang/String", "length", "()I").callOn<int>(nullptr), 0);

    const auto parse = Method::findStatic("java.lang/Long", "parseLong", "(Ljava/lang/String;)J");
    EXPECT_EQ(parse.call<int64_t>("junk"), 0);
    EXPECT_TRUE(parse.threw());
    // The value does not fit 32 bits, and the exception of the call before must be cleared for
    // this one to work.
    EXPECT_EQ(parse.call<int64_t>("5000000000"), 5'000'000'000);
    EXPECT_FALSE(parse.threw());
}

TEST_F(JavaMethodTest, OnlyAHeldReferenceKeepsAnObjectAlive) {
    const auto create = Method::findStatic(probe, "create", "(J)Ljava/lang/Object;");
    Method::findStatic(probe, "take", "(Ljava/lang/String;)V").call("argument");
    Method::findStatic(probe, "text", "(Ljava/lang/Object;)Ljava/lang/String;").call<std::string>(nullptr);
    Method::findStatic(probe, "fail", "()I").call<int>();
    // The returned object is dropped unused, and its local reference must go with it.
    create.call(int64_t{1});
    EXPECT_EQ(survivors(), 0);

    GlobalRef kept = create.call<LocalRef<>>(int64_t{2});
    EXPECT_EQ(survivors(), 1);
    kept.reset();
    EXPECT_EQ(survivors(), 0);
}

TEST_F(JavaMethodTest, ANativeThreadIsAttachedUntilItEnds) {
    const auto isAlive = Method::find("java/lang/Thread", "isAlive", "()Z");
    GlobalRef javaThread;
    std::thread([&] {
        javaThread = Method::findStatic("java/lang/Thread", "currentThread", "()Ljava/lang/Thread;").call<LocalRef<>>();
        EXPECT_TRUE(isAlive.callOn<bool>(javaThread));
        EXPECT_EQ(Method::findStatic(probe, "number", "()I").call<int>(), 23);
    }).join();
    // The global reference outlasts the thread that made it, so the Java side can be asked whether
    // that thread was detached.
    EXPECT_FALSE(isAlive.callOn<bool>(javaThread));
}

}  // namespace
}  // namespace engine::jni
