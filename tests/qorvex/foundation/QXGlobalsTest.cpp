/*
 * Checks how a launch fills the configuration from the window size, that globalInit() finds its
 * JNI method IDs, how a thread is marked as the rendering thread, and how a class name is cut out
 * of a function signature. The fixture holds back the launch, so a test can set its options first
 * or run without launching at all.
 */
#include "platform/engine/jni/JavaMethod.h"
#include "qorvex/foundation/QXConfiguration.h"
#include "qorvex/foundation/QXFunction.h"
#include "qorvex/foundation/QXGlobals.h"
#include "tests/support/EngineTest.h"

namespace qorvex {
namespace {

class QXGlobalsTest : public support::EngineTest {
protected:
    QXGlobalsTest() { launchesInSetUp = false; }
};

TEST_F(QXGlobalsTest, TheDesignSizeIsPortraitOnlyInATallWindow) {
    const struct {
        Size window;
        int baseWidth, baseHeight;
    } cases[] = {{{1080, 1920}, 320, 480}, {{1920, 1080}, 480, 320}, {{1000, 1000}, 480, 320}};
    // Each start of the test takes one case: restartCount() is the index, and restart() at the end
    // goes on while a case is left. The square window, 1000 by 1000, counts as landscape and gets
    // 480 by 320.
    const auto& [window, baseWidth, baseHeight] = cases[restartCount()];
    options.size = window;
    launch();

    QXConfiguration* configuration = QXConfiguration::Instance();
    EXPECT_EQ(configuration->getValue("qorvex.device.base_width"), Value(baseWidth));
    EXPECT_EQ(configuration->getValue("qorvex.device.base_height"), Value(baseHeight));
    if (restartCount() + 1 < std::ssize(cases)) restart();
}

TEST_F(QXGlobalsTest, ConfigurationValuesCanBeReplaced) {
    launch();
    QXConfiguration* configuration = QXConfiguration::Instance();
    EXPECT_TRUE(configuration->getValue("never.set").isNone());
    EXPECT_EQ(configuration->getValue("qorvex.default.language"), Value("en"));
    configuration->setValue("qorvex.default.language", Value("ko"));
    EXPECT_EQ(configuration->getValue("qorvex.default.language"), Value("ko"));
}

TEST_F(QXGlobalsTest, GlobalInitCachesJavaIds) {
    launch();
    globalInit(jni::env());
    EXPECT_NE(g_mid_Runnable_run, nullptr);
    EXPECT_NE(g_mid_ImagePicker_hasCamera, nullptr);
    EXPECT_NE(g_mid_ImagePicker_hasFrontCamera, nullptr);
    EXPECT_NE(g_mid_ImagePicker_pickFromCamera, nullptr);
    EXPECT_FALSE(jni::env()->ExceptionCheck());
}

TEST_F(QXGlobalsTest, OnlyATaggedThreadIsTheRenderingThread) {
    // The order matters: the test thread has no mark until tagGLThread() gives it one, and the
    // mark does not extend to a second thread.
    EXPECT_FALSE(isGLThread());
    EXPECT_EQ(tagGLThread(), currentThreadId());
    EXPECT_TRUE(isGLThread());
    std::thread([] { EXPECT_FALSE(isGLThread()); }).join();
}

TEST(QXFunctionTest, TakesTheClassNameFromAPrettyFunction) {
    // The name just before the last "::" is taken, so "ns" and the return type fall away. Without
    // a "::" the result is empty.
    EXPECT_EQ(QXFunction::classNameFromPrettyFunction("void ns::Foo_2::bar()"), "Foo_2");
    EXPECT_EQ(QXFunction::classNameFromPrettyFunction("Foo::Foo()"), "Foo");
    EXPECT_EQ(QXFunction::classNameFromPrettyFunction("int main()"), "");
}

}  // namespace
}  // namespace qorvex
