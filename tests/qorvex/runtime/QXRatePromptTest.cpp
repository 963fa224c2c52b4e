/*
 * Replays application launches against a planted usage history to pin down when the rating dialog
 * appears. seedUse writes the history into the user defaults, and launchPrompts then counts one
 * more use and reports whether a dialog is showing. Choices such as declining or postponing are
 * remembered, so the order of calls within a test matters.
 */
#include "platform/engine/base/Clock.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXRatePrompt.h"
#include "qorvex/runtime/QXUserDefaults.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

constexpr double day = 86400;

class QXRatePromptTest : public support::FrameworkTest {
protected:
    // Sets the thresholds on every call, because after a restart the prompt is a new object. The
    // two frames give the dialog time to appear before it is looked for.
    bool launchPrompts() {
        auto* prompt = QXRatePrompt::Instance();
        prompt->setDaysUntilPrompt(7);
        prompt->setUsesUntilPrompt(5);
        prompt->setTimeBeforeReminding(2);
        prompt->appLaunched(true);
        runFrames(2);
        return dialog().has_value();
    }

    void seedUse(int count, double daysAgo) {
        // The stored version must match the running one. Otherwise the launch starts counting from
        // the beginning and the seeded count is lost.
        defaults.setStringForKey("kRatePromptCurrentVersion", app.getAppVersion());
        defaults.setIntegerForKey("kRatePromptUseCount", count);
        defaults.setDoubleForKey("kRatePromptFirstUseDate", Clock::now() - daysAgo * day);
    }

    int useCount() const { return defaults.integerForKey("kRatePromptUseCount"); }

    QXUserDefaults& defaults = *QXUserDefaults::Instance();
    QVApplication& app = *QVApplication::Instance();
};

TEST_F(QXRatePromptTest, NeedsBothTheDaysAndTheLaunches) {
    EXPECT_FALSE(launchPrompts());
    EXPECT_EQ(useCount(), 1);
    EXPECT_NEAR(defaults.doubleForKey("kRatePromptFirstUseDate"), Clock::now(), 2);

    // The launch itself adds a use. Seeding 3 gives 4 of the 5 needed, 9 gives enough uses but
    // 6.99 days fall short of 7, and 4 uses with exactly 7 days meet both limits.
    seedUse(3, 8);
    EXPECT_FALSE(launchPrompts());
    seedUse(9, 6.99);
    EXPECT_FALSE(launchPrompts());
    seedUse(4, 7);
    EXPECT_TRUE(launchPrompts());
}

TEST_F(QXRatePromptTest, RatingOpensTheStoreAndEndsThePrompts) {
    if (restartCount() > 0) {
        EXPECT_FALSE(launchPrompts());
        // Launches are still counted after rating: 4 seeded, one before the restart and one after
        // it.
        EXPECT_EQ(useCount(), 6);
        return;
    }
    seedUse(4, 8);
    ASSERT_TRUE(launchPrompts());
    const std::string title = "Rate " + app.getAppName();
    EXPECT_EQ(dialog()->title, title);
    EXPECT_THAT(dialog()->buttons, testing::ElementsAre("No, thanks", title));

    tapText(title);
    ASSERT_TRUE(runUntil([&] { return !opened().empty(); }));
    EXPECT_THAT(journal(), testing::Contains("openURL market://details?id=" + app.getAppBundleID()));
    restart();
}

TEST_F(QXRatePromptTest, DecliningLastsUntilTheNextVersion) {
    setLanguage("ko");
    seedUse(4, 8);
    ASSERT_TRUE(launchPrompts());
    tapText("평가하지 않겠습니다");
    ASSERT_TRUE(runUntil([] { return QXRatePrompt::Instance()->userHasDeclinedToRate(); }));
    EXPECT_FALSE(launchPrompts());

    // A different stored version makes this launch the first of a new one. The count restarts at
    // 1, which is too low for a prompt, but the earlier refusal no longer stands in the way.
    defaults.setStringForKey("kRatePromptCurrentVersion", "0.9");
    EXPECT_FALSE(launchPrompts());
    EXPECT_EQ(useCount(), 1);
    EXPECT_TRUE(QXRatePrompt::Instance()->ratingAlertIsAppropriate());
}

TEST_F(QXRatePromptTest, ReminderPostponesThePrompt) {
    seedUse(4, 8);
    // The dialog offers no such button, so the handler is called directly with the title it reacts
    // to.
    QXRatePrompt::Instance()->alertClickedButtonAtTitle(nullptr, "Remind me later");
    EXPECT_FALSE(launchPrompts());
    Clock::advance(2 * day);
    EXPECT_TRUE(launchPrompts());
}

TEST_F(QXRatePromptTest, DebugModePromptsWithoutCounting) {
    QXRatePrompt::Instance()->setDebug(true);
    EXPECT_TRUE(launchPrompts());
    EXPECT_EQ(useCount(), 0);
}

}  // namespace
}  // namespace qorvex
