/*
 * Calls static Java methods through JNI and checks what comes back, mostly as lines in the
 * journal. Work that Java posts takes effect only as frames run, so the tests step frames between
 * a call and its expectations.
 */
#include <unistd.h>

#include "platform/engine/jni/JavaMethod.h"
#include "platform/engine/storage/Settings.h"
#include "platform/java/host/JavaMachine.h"
#include "tests/support/EngineTest.h"

namespace engine::jni {
namespace {

using testing::ElementsAre;

constexpr char probe[] = "com/qorvex/testing/HostProbe";

using JavaHostTest = support::EngineTest;

TEST_F(JavaHostTest, AnEmojiGoesThroughAJavaThreadToADialogAndBack) {
    // The emoji lies outside the 16-bit range: Java holds it as two surrogates, and JNI's modified
    // UTF-8 spells it in six bytes where UTF-8 takes four.
    Method::findStatic(probe, "ask", "(Ljava/lang/String;)V").call("사다리 😀");
    runFrames(2);
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->message, "사다리 😀");
    EXPECT_THAT(dialog()->buttons, ElementsAre("취소", "OK"));

    tapText("OK");
    advance(1);
    EXPECT_THAT(journal(), ElementsAre("answer 1 사다리 😀 true"));
    EXPECT_EQ(desktop::JavaMachine::jniWarningCount(), 0);
}

TEST_F(JavaHostTest, WorkRunsInOrderOnTheRenderingThreadEvenAfterAnException) {
    Method::findStatic(probe, "postThree", "()V").call();
    EXPECT_TRUE(journal().empty());
    runFrames();
    // The second piece of work throws, so it leaves no line, and the third must still run.
    EXPECT_THAT(journal(), ElementsAre("first true", "third true"));
}

TEST_F(JavaHostTest, AFileIsChosenOrNot) {
    const auto choose = Method::findStatic(probe, "chooseFile", "()V");
    choose.call();
    runFrames(3);
    // Supplied only before the second request, so the first one reports null.
    supplyFile("/pictures/a.png");
    choose.call();
    runFrames(3);
    EXPECT_THAT(journal(), ElementsAre("chosen null", "chosen /pictures/a.png"));
}

TEST_F(JavaHostTest, JavaSeesTheEnginesFacts) {
    setLanguage("ko");
    Settings::set("probe.word", Value("값"));
    Method::findStatic(probe, "recordFacts", "(Ljava/lang/String;)V").call("probe.word");
    // Appending "x" and taking the parent drops a trailing slash, if the directory has one.
    EXPECT_THAT(journal(), ElementsAre("facts ko 값 " + (dataDirectory() / "x").parent_path().string()));
}

TEST_F(JavaHostTest, PercentEscapingLeavesOnlyUnreservedCharacters) {
    const auto escape = Method::findStatic("com/qorvex/QorvexBridge", "stringByAddingPercentEscapesUsingEncoding",
                                           "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
    // The percent sign of "%7E" is itself escaped, giving "%257E", while a bare "~" stays. A space
    // becomes "%20", not "+", and the emoji its four UTF-8 bytes.
    EXPECT_EQ(escape.call<std::string>("가& =+#/%7E*😀aZ9-._~", "UTF-8"),
              "%EA%B0%80%26%20%3D%2B%23%2F%257E%2A%F0%9F%98%80aZ9-._~");
}

class JavaLocaleTest : public support::EngineTest {
protected:
    // Leaves the launch to the test, which must set the locale and the folder before Java starts.
    JavaLocaleTest() { launchesInSetUp = false; }
};

TEST_F(JavaLocaleTest, JavaReachesAHangulFolderUnderALocaleThatIsNotInstalled) {
    setenv("LC_ALL", "xx_XX.UTF-8", 1);
    options.dataDirectory /= "자료";
    launch();
    EXPECT_TRUE(Method::findStatic("com/qorvex/QorvexBridge", "hasExternalStorage", "()Z").call<bool>());
    EXPECT_STREQ(std::getenv("LC_ALL"), "xx_XX.UTF-8");
}

// Every test relies on this count to learn of a misuse. It has no fixture, since the fixture would fail it.
TEST(JavaMachineDeathTest, CountsTheWarningsOfTheJniChecker) {
    const auto misuseJni = [] {
        std::string error;
        desktop::JavaMachine::start({.extraJars = {}, .checksJni = true}, error);
        const auto clock = Method::findStatic("java/lang/System", "nanoTime", "()J");
        env()->CallStaticLongMethod(clock.javaClass(), clock.id());
        // The second call follows the first with no exception check between them, which is the one
        // misuse counted.
        env()->CallStaticLongMethod(clock.javaClass(), clock.id());
        // The exit status carries the count to the parent process, and _exit skips the exit
        // handlers.
        _exit(desktop::JavaMachine::jniWarningCount());
    };
    EXPECT_EXIT(misuseJni(), testing::ExitedWithCode(1), "without checking exceptions");
}

}  // namespace
}  // namespace engine::jni
