/*
 * Walks through the tutorial's pages with its arrows and its START button, and checks which of
 * them each page offers. Pages show their own index as text, so the visible texts tell where the
 * tutorial stands. START runs the completion callback, takes the tutorial away and records that it
 * was seen, which the first test confirms after a restart.
 */
#include "qorvex/ui/controls/QVButton.h"
#include "service/ui/screens/ZRCTutorialScrollLayer.h"
#include "service/ui/widgets/ZRCText.h"
#include "tests/support/ServiceTest.h"

namespace service {
namespace {

using testing::UnorderedElementsAre;

class TutorialTest : public support::ServiceTest {
protected:
    ZRCTutorialScrollLayer* showTutorial(int pageCount, Size size = {320, 480}) {
        auto* tutorial = ZRCTutorialScrollLayer::Create()->init({Vec2::ZERO, size});
        for (int index = 0; index < pageCount; ++index) {
            ZRCText* page = ZRCText::Create()->init(tutorial->getBounds());
            page->setText(std::to_string(index));
            page->setTextAlign(QXAlign::Center);
            tutorial->addPage(page);
        }
        return show(tutorial);
    }

    static QVScrollLayer* scrollLayerOf(const Node* tutorial) {
        for (Node* child : tutorial->getChildren()) {
            // Looks at direct children alone, and gives null if none scrolls.
            if (auto* scroll = kindCast<QVScrollLayer>(child)) return scroll;
        }
        return nullptr;
    }

    void turn(const std::string& arrow) {
        tapText(arrow);
        // Lets the scrolling to the next page end before the texts are read.
        advance(2);
    }
};

TEST_F(TutorialTest, TheArrowsLeadToStartWhichIsRemembered) {
    // The body runs twice: at first nothing is remembered, and after the restart at its end the
    // flag must be set. The return below keeps the second run from restarting again.
    EXPECT_EQ(ZRCTutorialScrollLayer::isTutorialLoaded(), restartCount() == 1);
    if (restartCount() == 1) return;

    auto* tutorial = showTutorial(3);
    int completions = 0;
    tutorial->blockTutorialComplate([&] { ++completions; });
    EXPECT_THAT(texts(), UnorderedElementsAre("0", "▶"));
    turn("▶");
    EXPECT_THAT(texts(), UnorderedElementsAre("1", "◀", "▶"));
    turn("◀");
    turn("▶");
    turn("▶");
    // Pages are 320 wide, so the third begins at -2 * 320 = -640.
    EXPECT_EQ(scrollLayerOf(tutorial)->getContainerOffset(), Vec2(-640, 0));
    EXPECT_THAT(texts(), UnorderedElementsAre("2", "◀", "START"));

    turn("START");
    EXPECT_EQ(completions, 1);
    EXPECT_THAT(texts(), testing::IsEmpty());
    restart();
}

TEST_F(TutorialTest, APageCountsFromAThirdAndPullingPastAnEndAddsNone) {
    struct PulledScrollLayer : QVScrollLayer {
        // Reports whatever offset the test sets, so exact positions can be tried without dragging.
        Vec2 getContainerOffset() const override { return offset; }
        Vec2 offset;
    };
    auto* tutorial = showTutorial(2);
    const auto scroll = makeRef<PulledScrollLayer>();
    scroll->init({0, 0, 300, 480});

    // With a width of 300, a third is 100: -90 stays on the first page and -100 reaches the
    // second. 150 is pulled past the start, and -450, one and a half pages on, would count as a
    // third page but is held to the second, the last.
    const std::pair<float, bool> cases[] = {{-90, false}, {-100, true}, {150, false}, {-450, true}};
    for (const auto& [offset, isLast] : cases) {
        SCOPED_TRACE(offset);
        scroll->offset.x = offset;
        tutorial->scrollLayerDidScroll(scroll);
        EXPECT_EQ(shows("START"), isLast);
        EXPECT_EQ(shows("◀"), isLast);
        EXPECT_EQ(shows("▶"), !isLast);
    }
}

TEST_F(TutorialTest, CoversTheScreenBeneathAndSurvivesACallbackThatRemovesIt) {
    QVButton* beneath = show(QVButton::Create()->init(Rect{0, 0, 320, 480}));
    auto* tutorial = showTutorial(1);
    touch.down({160, 300});
    EXPECT_FALSE(beneath->isHighlighted());
    touch.up();
    runFrames();

    tutorial->blockTutorialComplate([tutorial] { tutorial->removeFromParent(); });
    // The callback removes the tutorial while onStart is still running, so onStart must cope with
    // losing its place on the screen.
    tutorial->onStart();
    touch.down({160, 300});
    // The same touch now reaches the button, which shows that nothing covers it any more.
    EXPECT_TRUE(beneath->isHighlighted());
}

TEST_F(TutorialTest, CanBeLeftWithoutPagesOrACallback) {
    // Pages without width must not upset the page arithmetic, nor must removal before START.
    showTutorial(3, {0, 0})->removeFromParent();
    showTutorial(0);
    // With no pages START is offered at once, and no callback is set for it to run.
    tapText("START");
    EXPECT_TRUE(ZRCTutorialScrollLayer::isTutorialLoaded());
    EXPECT_FALSE(shows("START"));
}

}  // namespace
}  // namespace service
