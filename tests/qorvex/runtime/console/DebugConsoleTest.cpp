/*
 * Operates the on-screen debug console by touch, as a user would, and checks both the visible
 * texts and the effects on QXDebug, the user defaults and the scene stack. SetUp switches
 * debugging on, which brings up the label that opens and closes the console. Taps go to fixed
 * screen points or to visible titles, and each is followed by enough time for the screen to
 * settle.
 */
#include "platform/engine/app/Director.h"
#include "platform/engine/scene/Scene.h"
#include "qorvex/runtime/QXDebug.h"
#include "qorvex/runtime/QXSceneManager.h"
#include "qorvex/runtime/QXUserDefaults.h"
#include "qorvex/ui/controls/QVButton.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::MatchesRegex;

// Touch points with y growing upward. Rows are 44 units apart, so a changed row height or list
// position moves them all.
constexpr Vec2 debugLabel{160, 472};
constexpr Vec2 firstRow{60, 386};
constexpr Vec2 firstRowControl{270, 386};
constexpr Vec2 secondRowControl{270, 342};

struct TapCounter : Ref {
    void tapped(Ref*) { ++taps; }
    int taps = 0;
};

class DebugConsoleTest : public support::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        debug = QXDebug::Instance();
        debug->prepareDebugState(QXDebugState::On);
        runFrames();
    }

    void tapAndWait(Vec2 point) {
        touch.tap(point);
        advance(1);
    }

    void choose(std::string_view title) {
        tapText(title);
        advance(1);
    }

    // The finger moves upward, which brings lower rows into view. The three seconds let the list
    // come to rest before the next tap.
    void scrollDown() {
        touch.drag({60, 30}, {60, 400});
        advance(3);
    }

    /// From the top of the screen.
    std::vector<std::string> logRows() {
        // Sorting by falling height gives reading order, since the order of the labels in the
        // scene need not match it. Log rows are told apart from titles by the bracket that opens
        // their time.
        auto shown = visibleTexts();
        std::ranges::sort(shown, std::greater(), [](const auto& label) { return label.center.y; });
        std::vector<std::string> rows;
        for (const auto& label : shown) {
            if (label.text.starts_with('[')) rows.push_back(label.text);
        }
        return rows;
    }

    static int sceneCount() { return QXSceneManager::Instance()->layerControllerStackCount(); }

    QXDebug* debug = nullptr;
};

TEST_F(DebugConsoleTest, TakesEveryTouchUntilTheLabelClosesIt) {
    const auto counter = makeRef<TapCounter>();
    // The button lies under the console, at the spot tapped below. It must count nothing while the
    // console is open and one tap once it is closed.
    show(QVButton::Create()->init(Rect(0, 0, 320, 100)))->addTarget(counter, &TapCounter::tapped);
    debug->log(QXDebugTag::error, "broken");
    debug->log(QXDebugTag::trace, "fine");

    tapAndWait(debugLabel);
    EXPECT_EQ(sceneCount(), 2);
    // Only a weak reference is kept, so it shows whether closing really releases the console.
    const WeakRef console = scene().getUserObject();
    choose("Error log");
    EXPECT_THAT(logRows(), ElementsAre(MatchesRegex("\\[[0-9]+:[0-9]+:[0-9]+\\] broken\n")));
    tapAndWait({160, 50});
    EXPECT_EQ(counter->taps, 0);
    choose("Back");
    EXPECT_TRUE(shows("All log"));

    tapAndWait(debugLabel);
    EXPECT_EQ(sceneCount(), 1);
    EXPECT_TRUE(console.expired());
    tapAndWait({160, 50});
    EXPECT_EQ(counter->taps, 1);

    debug->setDebugLabel(false);
    tapAndWait(debugLabel);
    EXPECT_EQ(sceneCount(), 1);
}

TEST_F(DebugConsoleTest, CanBeClosedWhileItIsStillOpening) {
    touch.tap(debugLabel);
    advance(0.2);
    // The opening is still in progress after 0.2 seconds. This second call has to close the
    // console all the same, and the tap afterwards proves that it can be opened again.
    debug->onDebugController();
    advance(3);
    EXPECT_EQ(sceneCount(), 1);
    EXPECT_FALSE(shows("All log"));
    tapAndWait(debugLabel);
    EXPECT_TRUE(shows("All log"));
}

TEST_F(DebugConsoleTest, ListsTheNewestLineFirstAndCutsBetweenCharacters) {
    std::string longLine;
    // Each "가" takes 3 bytes, 2700 in all, more than the list or the detail page shows.
    for (int count = 0; count < 900; ++count) longLine += "가";
    debug->log("a tag of its own", "older");
    debug->log(QXDebugTag::trace, "%s", longLine.c_str());

    tapAndWait(debugLabel);
    choose("All log");
    ASSERT_THAT(logRows(), ElementsAre(EndsWith("가..."), EndsWith("older\n")));
    // The cut falls between characters, so the length may differ by a byte or so from 202 here and
    // from 2002 on the detail page.
    EXPECT_NEAR(logRows()[0].size(), 202, 1);

    tapAndWait(firstRow);
    EXPECT_TRUE(shows("Detail"));
    ASSERT_THAT(logRows(), ElementsAre(EndsWith("가...")));
    EXPECT_NEAR(logRows()[0].size(), 2002, 1);
}

TEST_F(DebugConsoleTest, RunsAnActionAndSaysSo) {
    int runs = 0;
    debug->enableAction("count", [&] { ++runs; });
    // An action without a function must be harmless to choose and must not announce that it ran.
    debug->enableAction("empty", nullptr);
    tapAndWait(debugLabel);
    choose("Action");
    choose("empty");
    EXPECT_FALSE(dialog());
    choose("count");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(dialog()->message, "On Debug Action : count");
}

TEST_F(DebugConsoleTest, StoresTypedValuesAndKeepsThemToTheirOwnRows) {
    // The 26 rows do not fit on one page, so the scrolling below brings in rows other than the
    // edited one.
    for (char letter = 'a'; letter <= 'z'; ++letter) debug->enableUserDebugValue({letter}, "hint");
    tapAndWait(debugLabel);
    choose("User debug Value");
    tapAndWait(firstRowControl);
    type("42\n");
    EXPECT_EQ(debug->getUserDebugValue("a"), Value("42"));

    for (int page = 0; page < 2; ++page) {
        scrollDown();
        // The text typed for "a" must not turn up in rows further down. After reopening the page
        // it is there exactly once.
        EXPECT_FALSE(shows("42"));
    }
    choose("Back");
    choose("User debug Value");
    EXPECT_THAT(texts(), Contains("42").Times(1));
}

TEST_F(DebugConsoleTest, ButtonsChangeTheLogSettings) {
    tapAndWait(debugLabel);
    scrollDown();
    choose("Log setting");
    EXPECT_TRUE(shows("Off"));
    tapAndWait(firstRowControl);
    EXPECT_TRUE(shows("On"));
    EXPECT_TRUE(QXUserDefaults::Instance()->boolForKey(QXDebug::saveLogKey));

    EXPECT_TRUE(shows("0"));
    for (int tap = 0; tap < 16; ++tap) {
        touch.tap(secondRowControl);
        // The first tap goes from 0 to 10 and each further one adds 1 up to 24. The sixteenth
        // wraps around to 10, as 15 % 15 is 0. The new text must show right after the tap, without
        // waiting.
        EXPECT_TRUE(shows(std::to_string(10 + tap % 15))) << tap;
    }
    advance(1);
    // After the quick series of taps the same page must still be open.
    EXPECT_TRUE(shows("Log setting"));
}

}  // namespace
}  // namespace qorvex
