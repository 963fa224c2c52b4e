/*
 * Closes the community, or pops one of its screens, at awkward moments: with a menu or picker
 * open, in the middle of a slide, or amid random taps. Late answers and leftover touches then
 * reach a community that is gone, where they must show no text and use no closed object.
 */
#include <random>

#include "qorvex/runtime/QVApplication.h"
#include "qorvex/ui/overlays/QVActivityAction.h"
#include "tests/community/screens/SharedSetsTest.h"

namespace community {
namespace {

/// What these tests look for, the sanitizers report.
class ClosingTest : public SharedSetsTest {
protected:
    void closeCommunity(QXAnimated animated) {
        // Held weakly, to show after settling whether anything still keeps the closed community
        // alive. The root may be gone already, as random taps can close it.
        const WeakRef closing = root();
        if (root()) root()->dismissLayerControllerAnimated(animated);
        settle();
        EXPECT_TRUE(closing.expired());
    }

    void closeDialogsAndSheets() {
        while (dialog()) back();
        for (Node* child : Node::Children(QVApplication::Instance()->keyWindow()->getChildren())) {
            if (auto* sheet = kindCast<QVActivityAction>(child)) sheet->dismiss();
        }
        settle();
    }
};

TEST_F(ClosingTest, AnswersThatOutliveTheirScreenDoNothing) {
    drive::fillSampleCommunity();
    const struct {
        int value;
        std::vector<std::string> taps;
        std::function<void()> answer;
    } cases[] = {
        {ZRNMenuValue::upload, {"Tag", "+"}, [] {}},
        {ZRNMenuValue::upload, {"Location"}, [this] { pickPlace("37", "127"); }},
        {ZRNMenuValue::search, {"Location", "50km"}, [this] { pickPlace("37.5", "127"); }},
        {ZRNMenuValue::main, {"Year\n" + std::to_string(year())}, [this] { tap(std::to_string(year()) + " Year"); }},
        {ZRNMenuValue::myItems, {"Lunch menu", "Menu", "Edit", "Category : Restaurant"}, [] {}},
    };
    for (const auto& [value, taps, answer] : cases) {
        SCOPED_TRACE(taps.back());
        enter(value, drive::makeSet("Lunch"));
        for (const std::string& text : taps) tap(text);
        closeCommunity(true);
        answer();
        EXPECT_THAT(texts(), testing::IsEmpty());
    }

    enter(ZRNMenuValue::main);
    tap({266, 416});
    closeCommunity(false);
    tap({300, 220});
    EXPECT_THAT(texts(), testing::IsEmpty());
}

TEST_F(ClosingTest, AScreenPoppedWhileItSlidesInLeavesTheBarToTheList) {
    store(drive::makeSet("Lunch"));
    enter(ZRNMenuValue::myItems);
    tapText("Lunch");
    // tapText comes back before the slide has ended, so the pop meets the set's screen on its way
    // in.
    root()->popLayerController(true);
    settle();
    EXPECT_FALSE(shows("Menu"));
    EXPECT_TRUE(shows("MAIN"));
    tap(leftBarButton);
    EXPECT_FALSE(root());
}

TEST_F(ClosingTest, HastyTapsCanEndAtAnyMoment) {
    drive::fillSampleCommunity();
    // The fixed seed gives the same sequence of numbers on each run, so a failure can be repeated.
    std::mt19937 random(1);
    for (int round = 0; round < 24; ++round) {
        drive::signInAs("u1");
        // Walks through five menu values in a row from main: round 7 opens main + 2.
        enter(ZRNMenuValue::main + round % 5, drive::makeSet("Lunch", {"A", "B"}, {"food"}));
        for (int step = 0; step < 25; ++step) {
            const auto labels = visibleTexts();
            if (labels.empty()) break;
            touch.tap(random() % 8 == 0 ? leftBarButton : labels[random() % labels.size()].center);
            runFrames(static_cast<int>(random() % 20));
        }
        // Even rounds close with a slide, odd ones without.
        closeCommunity(round % 2 == 0);
        closeDialogsAndSheets();
    }
}

}  // namespace
}  // namespace community
