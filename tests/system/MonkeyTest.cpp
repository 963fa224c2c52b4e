/*
 * Checks the alarms of the drive tools and then lets a monkey loose on the app's pages. The first
 * tests bring about a blank screen, a screen that ignores touches and a hanging process, and
 * expect each to be reported; the visits then expect that play throws on none of their pages.
 */
#include <unistd.h>

#include <stdexcept>

#include "platform/engine/scene/Node.h"
#include "qorvex/runtime/QVApplication.h"
#include "tests/support/AppTest.h"
#include "tools/drive/ChildProcess.h"
#include "tools/drive/Monkey.h"
#include "tools/drive/Page.h"
#include "tools/drive/Watchdog.h"

namespace {

using drive::Monkey;
using testing::HasSubstr;
using testing::ThrowsMessage;

using MonkeyTest = support::AppTest;

TEST_F(MonkeyTest, NoticesABlankScreen) {
    Monkey monkey(*this, 1);
    // An empty patience keeps the test from waiting out the usual one.
    monkey.patience = {};
    drive::showNode(engine::Node::create());
    EXPECT_THAT([&] { monkey.play(1); }, ThrowsMessage<std::runtime_error>(HasSubstr("blank")));
}

TEST_F(MonkeyTest, NoticesAScreenThatTakesNoTouchesThoughItMoves) {
    Monkey monkey(*this, 1);
    monkey.patience = {};
    qorvex::QVApplication::Instance()->showIndicator();
    EXPECT_THAT([&] { monkey.play(50); }, ThrowsMessage<std::runtime_error>(HasSubstr("takes no touches")));
}

TEST(WatchdogTest, EndsAProcessThatHangs) {
    // The watchdog ends the whole process, so it runs in a child. pause returns after a handled
    // signal, hence the loop around it.
    const auto child = drive::ChildProcess::run(drive::ChildProcess::Output::Hidden, [] {
        const drive::Watchdog watchdog(std::chrono::milliseconds(1));
        while (true) pause();
        return 0;
    });
    EXPECT_NE(child.status, 0);
    EXPECT_THAT(child.output, HasSubstr("hangs"));
}

struct Visit {
    const char* name;
    const char* language;
    std::vector<const char*> pages;
    long eventsOnEach;
};

// PrintToStringParamName takes the test's name from this output, so a visit's name has to be
// unique and made of letters, digits or underscores.
std::ostream& operator<<(std::ostream& stream, const Visit& visit) {
    return stream << visit.name;
}

/// The long form, over every page and many seeds, is in scripts/soak.
class MonkeyVisitTest : public support::AppTest, public testing::WithParamInterface<Visit> {
protected:
    MonkeyVisitTest() { options.language = GetParam().language; }
};

TEST_P(MonkeyVisitTest, BreaksNothing) {
    Monkey monkey(*this, 1);
    for (const char* page : GetParam().pages) {
        SCOPED_TRACE(page);
        open(page);
        ASSERT_NO_THROW(monkey.play(GetParam().eventsOnEach));
    }
    // One monkey plays all pages of a visit and its count runs on: Lists has 3 pages of 70 events,
    // so 210.
    EXPECT_EQ(monkey.eventCount(), std::ssize(GetParam().pages) * GetParam().eventsOnEach);
}

const Visit visits[] = {
    {"SetUp", "en", {"setup-quick"}, 300},
    {"Lists", "ko", {"setup-penalty", "setup-input", "player-editor"}, 70},
    {"Game", "ko", {"board", "result", "history", "settings"}, 50},
    {"Community", "en", {"community", "community-edit", "entries-own"}, 60},
    {"Service", "ko", {"service-split", "form-cells", "faq"}, 60},
    {"Widgets", "en", {"widgets", "wheels", "navigation", "drawer"}, 60},
};

// The empty prefix leaves names such as MonkeyVisitTest.BreaksNothing/SetUp.
INSTANTIATE_TEST_SUITE_P(, MonkeyVisitTest, testing::ValuesIn(visits), testing::PrintToStringParamName());

}  // namespace
