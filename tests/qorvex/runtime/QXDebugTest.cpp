/*
 * Drives QXDebug while switched off and on, and compares what reaches stdout, the dialog and the
 * ring of kept entries. Log lines and actions depend on the state set by prepareDebugState, while
 * values may be stored before it. Two tests seed the user defaults first, because the saved ring
 * is restored from there.
 */
#include <thread>

#include "platform/engine/jni/JavaMethod.h"
#include "qorvex/runtime/QXDebug.h"
#include "qorvex/runtime/QXUserDefaults.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using testing::ElementsAre;

class QXDebugTest : public support::FrameworkTest {
protected:
    static QXDebug& debug() { return *QXDebug::Instance(); }

    static std::string printedBy(const std::function<void()>& work) {
        testing::internal::CaptureStdout();
        work();
        return testing::internal::GetCapturedStdout();
    }

    static std::vector<std::string> ringTexts() {
        std::vector<std::string> lines;
        for (const Value& entry : debug().getDebugLogs()) lines.push_back(entry["text"].asString());
        return lines;
    }
};

TEST_F(QXDebugTest, StaysSilentUntilSwitchedOn) {
    debug().setDebugValue("host", Value("test"));
    debug().enableAction("crash", [] {});
    QXUserDefaults::Instance()->setStringForKey("qx.debug.user.key.port", "80");
    EXPECT_EQ(printedBy([] { debug().log(QXDebugTag::error, "lost"); }), "");
    debug().logAlert("lost");
    EXPECT_FALSE(dialog());
    EXPECT_TRUE(debug().getDebugValue("host").isNone());
    EXPECT_TRUE(debug().getUserDebugValue("port").isNone());

    // The line and the action offered while off are gone for good, but both values stored during
    // that time become readable now.
    debug().prepareDebugState(QXDebugState::On);
    EXPECT_THAT(ringTexts(), testing::IsEmpty());
    EXPECT_THAT(debug().getActions(), testing::IsEmpty());
    EXPECT_EQ(debug().getDebugValue("host"), Value("test"));
    EXPECT_EQ(debug().getUserDebugValue("port"), Value("80"));
}

TEST_F(QXDebugTest, LinesNameTheirSourceAndKeepDataAsData) {
    debug().prepareDebugState(QXDebugState::On);
    // NOLINTNEXTLINE(bugprone-lambda-function-name): the line is expected to name "operator()"
    EXPECT_THAT(printedBy([] { QX_DEBUG_LOG("[Thing] %s", "100%s"); }),
                testing::MatchesRegex(R"(\[Qorvex Debug Tag\(debugging\) operator\(\):[0-9]+\] \[Thing\] 100%s)"
                                      "\n"));

    // The call comes from a thread of its own. The join makes sure its line is in the ring before
    // the check below reads the last entry.
    printedBy([] {
        std::thread([] {
            jni::Method::findStatic("com/qorvex/support/QXDebug", "nativeLog",
                                    "(Ljava/lang/String;Ljava/lang/String;)V")
                .call("trace", "5%n 🎲");
        }).join();
    });
    // The text holds "%n", which would be consumed if the message were used as a format string. It
    // has to arrive unchanged.
    EXPECT_EQ(ringTexts().back(), "Android Internal] 5%n 🎲\n");

    EXPECT_EQ(printedBy([] { debug().logAlert("look %d", 1); }), "look 1\n");
    runFrames(2);
    ASSERT_TRUE(dialog());
    EXPECT_THAT(dialog()->buttons, ElementsAre("Done"));
    // Three messages were issued, by the macro, from Java and by the alert, so one of them leaves
    // no entry in the ring.
    EXPECT_EQ(ringTexts().size(), 2u);
}

TEST_F(QXDebugTest, LongLineIsCutBetweenCharacters) {
    debug().prepareDebugState(QXDebugState::On);
    // A line keeps 16380 bytes of text plus its newline. After 16379 bytes of filler one byte is
    // left: "y" fits and "z" is cut. The three UTF-8 bytes of "가" do not fit, so the whole
    // character goes instead of a broken piece staying behind.
    const std::string filler(16379, 'x');
    printedBy([&] {
        debug().log(QXDebugTag::trace, "%syz", filler.c_str());
        debug().log(QXDebugTag::trace, "%s가", filler.c_str());
    });
    EXPECT_TRUE(ringTexts() == (std::vector{filler + "y\n", filler + "\n"}));
}

TEST_F(QXDebugTest, RingKeepsTheLatestLinesAcrossLaunches) {
    if (restartCount() == 0) {
        for (int line = 1; line < 250; ++line) debug().pushDebugLog("any", std::to_string(line).c_str());
        QXUserDefaults::Instance()->setBoolForKey(QXDebug::saveLogKey, true);
        // Only this last push happens with saving switched on, yet the earlier lines must come
        // back as well. Of 250 lines the latest 201 remain, numbers 50 to 250.
        debug().pushDebugLog("any", "250");
        return restart();
    }
    const auto lines = ringTexts();
    ASSERT_EQ(lines.size(), 201u);
    EXPECT_EQ(lines.front(), "50");
    EXPECT_EQ(lines.back(), "250");
}

TEST_F(QXDebugTest, SavedEntriesThatAreNoMapsAreSkipped) {
    QXUserDefaults::Instance()->setBoolForKey(QXDebug::saveLogKey, true);
    QXUserDefaults::Instance()->setStringForKey("qx.debug.log.setting.save.data", R"([1, {"text": "a"}, []])");
    // A new object is built after both keys are set, so that it loads the seeded text. Of the
    // number, the map and the empty array only the map is kept.
    EXPECT_THAT(QXDebug().getDebugLogs(), ElementsAre(Value(ValueMap{{"text", Value("a")}})));
}

}  // namespace
}  // namespace qorvex
