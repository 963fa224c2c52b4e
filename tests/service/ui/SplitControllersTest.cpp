/*
 * Checks how split screens lay out their menu and content, and how their bars behave when another
 * split is nested inside. makeSplit() builds a split with two menu entries and push() places it in
 * a navigation stack, so that going back has somewhere to lead. Tests then act by taps or by
 * calling the handlers directly, let time pass for the animations, and compare frames and visible
 * texts.
 */
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/screens/navigation/QVNavigationBar.h"
#include "qorvex/ui/controls/QVButton.h"
#include "qorvex/ui/text/QVText.h"
#include "service/core/ZRCConfiguration.h"
#include "service/ui/containers/ZRCSplitDetailLayerController.h"
#include "service/ui/containers/ZRCSplitLayerController.h"
#include "tests/support/ServiceTest.h"
#include "tools/drive/Page.h"

namespace service {
namespace {

class SplitTest : public support::ServiceTest {
protected:
    static ZRCSplitLayerController* makeSplit(const std::string& title = "Outer") {
        auto* split = ZRCSplitLayerController::Create();
        split->setTitle(title);
        // This entry carries a list after its title and the next one has a title alone; both forms
        // must appear in the menu.
        split->getMenuItems()->addObject(QXArray::create(QXString::create("One"), QXArray::create()));
        split->getMenuItems()->addObject(QXArray::create(QXString::create("Two")));
        return split;
    }

    /// On top of another screen.
    void push(QVLayerController* screen) {
        stack = QVNavigationController::Create()->init(QVLayerController::Create());
        // The outer stack's own bar would take height from the split, and the expected frames
        // count on the full 480.
        stack->setNavigationBarHidden(true);
        stack->pushLayerController(screen, false);
        drive::showScreen(stack);
        advance(1);
    }

    // Stands in for a tapped back button: the handlers are called directly with it and recognise
    // it by its tag.
    static QVButton* backButton() {
        QVButton* button = QVButton::Create();
        button->setTag(100);
        return button;
    }

    QVNavigationController* stack = nullptr;
};

TEST_F(SplitTest, TheDrawerOpensByItsButtonAndClosesByARowOrATapBesideIt) {
    auto* split = makeSplit();
    push(split);
    const QVTableLayer* table = split->getLeftTable();
    // The first point lies right of the 240 wide drawer, the second on a row inside it.
    for (const Vec2 closingTap : {Vec2(290, 200), Vec2(150, 380)}) {
        SCOPED_TRACE(closingTap.x);
        // Checked at the start of each round, so the second round also proves that the first tap
        // closed the drawer.
        EXPECT_EQ(table->getFrame(), Rect(-240, 0, 240, 436));
        EXPECT_FALSE(shows("One"));
        tapText("메뉴");
        advance(0.16);
        EXPECT_EQ(table->getPositionX(), 0);
        EXPECT_TRUE(shows("One") && shows("Two"));
        EXPECT_THAT(pixels({10, 375, 40, 20}), testing::Contains(testing::Ne(Color::WHITE))) << "the title is legible";
        touch.tap(closingTap);
        advance(0.13);
    }
    EXPECT_EQ(table->getPositionX(), -240);
}

// On the phone the menu is a drawer parked at x = -240, just out of sight; in wide mode it is a
// fixed column of 80 that leaves 320 - 80 = 240 for the content. A title bar takes 44 from the
// height, which gives 436 instead of 480. An empty menu rectangle stands for no table at all.
TEST_F(SplitTest, TheModeAndTheTwoFlagsDecideTheLayout) {
    const struct {
        ZRCScreenMode mode;
        bool isRoot;
        bool hasMenu;
        Rect content;
        Rect menu{};
    } cases[] = {
        {ZRCScreenMode::Phone, true, true, {0, 0, 320, 436}, {-240, 0, 240, 436}},
        {ZRCScreenMode::Phone, false, true, {0, 0, 320, 480}, {-240, 0, 240, 480}},
        {ZRCScreenMode::Phone, true, false, {0, 0, 320, 436}},
        {ZRCScreenMode::Wide, true, true, {80, 0, 240, 480}, {0, 0, 80, 436}},
        {ZRCScreenMode::Wide, true, false, {0, 0, 320, 480}},
    };
    for (const auto& expected : cases) {
        // The distance from the start of the array is the row's index.
        SCOPED_TRACE(&expected - cases);
        const bool isWide = expected.mode == ZRCScreenMode::Wide;
        // The configuration is shared, so the mode is set anew in each round, before the split is
        // built.
        ZRCConfiguration::Instance()->setScreenMode(expected.mode);
        auto* split = makeSplit("O");
        split->setRootLayer(expected.isRoot);
        split->setLeftNavigation(expected.hasMenu);
        push(split);
        // There is no drawer to open in these layouts, so the call must leave the frames as they
        // are.
        if (isWide || !expected.hasMenu) split->leftMenuButtonTapped(nullptr);
        // A row closes the drawer on the phone, but the fixed column must stay where it is.
        if (isWide && expected.hasMenu) tapText("One");
        advance(1);

        QVNavigationController* right = split->getRightNavigationController();
        EXPECT_EQ(right->getLayer()->getFrame(), expected.content);
        EXPECT_EQ(right->getNavigationBar()->isHidden(), isWide);
        EXPECT_EQ(split->getLeftTable() ? split->getLeftTable()->getFrame() : Rect(), expected.menu);
        EXPECT_EQ(shows("메뉴"), !isWide && expected.hasMenu);
        EXPECT_EQ(shows("O"), expected.isRoot && expected.hasMenu);
    }
}

TEST_F(SplitTest, TheOuterBarsMakeWayForANestedSplitAndComeBack) {
    auto* outer = makeSplit();
    push(outer);
    QVNavigationController* right = outer->getRightNavigationController();
    // Gives the right stack a second screen, so that the nested split is not the first thing above
    // its root.
    right->pushLayerController(QVLayerController::Create(), false);
    const Rect barFrame = right->getNavigationBar()->getFrame();

    // The nested split leaves in two ways, by its back button and by a replacement of the whole
    // stack; the outer bars must return after both.
    for (const bool pops : {true, false}) {
        SCOPED_TRACE(pops);
        auto* nested = makeSplit("Nested");
        right->pushLayerController(nested, false);
        advance(1);
        EXPECT_FALSE(shows("Outer"));
        const Rect raisedFrame = right->getNavigationBar()->getFrame();
        EXPECT_EQ(raisedFrame, Rect(0, 436, 320, 44));
        // The raised bar takes the top 44 points, and the nested split's own bar follows directly
        // below without a gap.
        EXPECT_EQ(nested->getRightNavigationController()->getNavigationBar()->getFrame().maxY(), raisedFrame.minY());

        // A screen over the nested split has the left bar again, which must not cover its back button.
        right->pushLayerController(QVLayerController::Create(), false);
        EXPECT_EQ(right->getNavigationBar()->getFrame(), barFrame);
        right->popLayerController(false);
        EXPECT_EQ(right->getNavigationBar()->getFrame(), raisedFrame);

        if (pops) {
            nested->buttonTapped(backButton());
        } else {
            right->setLayerControllers(QVLayerController::Create(), false);
        }
        advance(1);
        EXPECT_TRUE(shows("Outer") && shows("메뉴"));
        EXPECT_EQ(right->getNavigationBar()->getFrame(), barFrame);
    }

    const WeakRef shown(outer);
    // The tap lands on the outer split's home button, which is reachable again only because the
    // bars have come back.
    touch.tap({22, 458});
    EXPECT_TRUE(shown.expired()) << "the home button pops the split";
}

TEST_F(SplitTest, ASplitWithoutAMenuGivesANestedOneItsWholeHeight) {
    auto* outer = makeSplit();
    outer->setLeftNavigation(false);
    push(outer);
    QVNavigationController* right = outer->getRightNavigationController();
    auto* nested = makeSplit("Nested");
    right->pushLayerController(nested, false);
    // Without a menu the bar shrinks to nothing, so the nested split gets all of 320 x 480.
    EXPECT_EQ(right->getNavigationBar()->getHeight(), 0);
    EXPECT_EQ(nested->getRightNavigationController()->getLayerSize(), Size(320, 480));

    right->setLayerControllers(QVLayerController::Create(), false);
    // The bar returns at its usual height below the title bar: 401 + 35 = 436.
    EXPECT_EQ(right->getNavigationBar()->getFrame(), Rect(0, 401, 320, 35));
}

TEST_F(SplitTest, TheDetailSplitHasTwoTitlesAndFreesItsStack) {
    auto* split = ZRCSplitDetailLayerController::Create();
    // Titles given before the split is shown must be accepted, but they do not appear later: only
    // "T" is visible after push().
    split->setLeftTitle(QXString::create("Early"));
    split->setRightTitle(QXString::create("Early"));
    // The counts come from the section list, so a null table is accepted here.
    EXPECT_EQ(split->numberOfSectionsInTableLayer(nullptr), 0);
    split->getSections()->addObject(QXArray::create(QXString::create("a"), QXString::create("b")));
    EXPECT_EQ(split->tableLayerNumberOfRowsInSection(nullptr, 0), 2);
    split->setTitle("T");
    push(split);
    EXPECT_THAT(texts(), testing::ElementsAre("T"));

    split->setLeftTitle(QXString::create("L"));
    split->setRightTitle(QXString::create("R"));
    // The two side titles replace the common one, so "T" is gone.
    EXPECT_THAT(texts(), testing::UnorderedElementsAre("L", "R"));
    EXPECT_EQ(split->getRightNavigationController()->getLayer()->getFrame(), Rect(80, 0, 240, 480));

    // The weak reference shows whether the inner stack is really freed; a reference cycle with the
    // split would keep it alive.
    const WeakRef right(split->getRightNavigationController());
    split->buttonClicked(backButton());
    advance(1);
    EXPECT_TRUE(right.expired());
}

}  // namespace
}  // namespace service
