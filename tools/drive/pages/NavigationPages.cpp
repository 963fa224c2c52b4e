/*
 * The navigation stack, drawer, split view and quilt grid are shown here with two sample
 * controllers. SampleScreen takes a number and a palette colour, and its four buttons push,
 * present, dismiss or open the drawer, with new SampleScreens as the targets, so nested containers
 * can be walked by hand. SampleGrid is both data source and delegate of its grid and refills
 * recycled tiles. The page functions assemble the containers and give the outermost one to
 * showScreen.
 */
#include <string>

#include "platform/engine/scene/ColorLayer.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/foundation/values/QXIndexPath.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/screens/grid/QVQuiltLayer.h"
#include "qorvex/screens/grid/QVQuiltLayerCell.h"
#include "qorvex/screens/navigation/QVNavigationBar.h"
#include "qorvex/screens/navigation/QVNavigationController.h"
#include "qorvex/screens/navigation/QVRevealSideLayerController.h"
#include "qorvex/screens/navigation/QVSplitLayerController.h"
#include "qorvex/ui/controls/QVButton.h"
#include "qorvex/ui/text/QVText.h"
#include "tools/drive/Page.h"

namespace drive {
namespace {

using namespace qorvex;

constexpr Color barColor{52, 58, 74};
constexpr Color palette[] = {{66, 133, 200}, {65, 168, 110}, {230, 140, 50}, {214, 84, 84}, {140, 100, 190}};

// The index wraps, so with five colours index 5 gives the first one again.
Color paletteColor(size_t index) {
    return palette[index % std::size(palette)];
}

/// A coloured screen with a button for each way to move on from it.
class SampleScreen : public QVLayerController {
    QX_CLASS(SampleScreen, QVLayerController)

public:
    void layerDidLoad() override {
        // Numbers start at 1 and the palette at 0, hence the subtraction; screen 6 has the colour
        // of screen 1.
        getLayer()->addChild(ColorLayer::create(paletteColor(number_ - 1), getLayerSize()));
        // The row serves as both place and tag, so the titles must stay in the order of the Tag
        // values.
        for (int row = 0; const char* title : {"Push", "Present", "Dismiss", "Menu"}) {
            const float height = 44 * QXDevice::baseScale;
            // y is a button's lower edge and grows upwards. At scale 1 and a height of 480 the
            // rows sit at 348, 304, 260 and 216, which leaves 88 free above the first.
            const float y = getLayerSize().height - height * static_cast<float>(row + 3);
            QVButton* button = QVButton::Create()->init(Rect(0, y, 120 * QXDevice::baseScale, height));
            button->setText(title);
            button->setTextColor(QXColor::Create()->init(Color::WHITE));
            button->setTag(row++);
            button->addTarget(this, &SampleScreen::buttonTapped);
            getLayer()->addChild(button);
        }
    }

    // Set on appearing and not on loading, since a screen loads once but can come to the front
    // again.
    void layerDidAppear(QXContext*) override { setNavigationBarTitle("Screen " + std::to_string(number_)); }

    void buttonTapped(Ref* sender) override {
        // This is null for a screen outside a navigation stack. Push then does nothing, with
        // void() giving both branches the same type, and Menu falls back to the screen itself.
        QVNavigationController* stack = getNavigationController();
        switch (tagOf<Tag>(sender)) {
        case Tag::Push: return stack ? stack->pushLayerController(Create(), true) : void();
        case Tag::Present: return presentLayerController(Create(), true);
        case Tag::Dismiss: return dismissLayerController();
        case Tag::Menu: return toggleMenu(stack ? stack : static_cast<QVLayerController*>(this));
        }
    }

    // Does nothing if the member has no drawer. It is static so that showDrawer can open the menu
    // without a SampleScreen at hand.
    static void toggleMenu(QVLayerController* member) {
        if (auto* drawer = member->getRevealSideLayerController()) {
            const float offset = 0.38f * drawer->getLayerSize().width;
            drawer->pushLayerControllerWithOffset(Create(), QVRevealSideDirectionLeft, offset, true);
        }
    }

private:
    enum class Tag { Push, Present, Dismiss, Menu };

    // Shared by all screens and never set back, so the numbers go on rising from page to page.
    static inline int screenCount_ = 0;
    int number_ = ++screenCount_;
};

/// Tiles of uneven heights in three columns; a tap marks the tile.
class SampleGrid : public QVLayerController, public QVQuiltLayerDataSource, public QVQuiltLayerDelegate {
    QX_CLASS(SampleGrid, QVLayerController)

public:
    void layerDidLoad() override {
        QVQuiltLayer* grid = QVQuiltLayer::Create()->init(getLayer()->getBounds());
        // Source and delegate must be in place before reloadData, which asks them for the tiles.
        grid->setDataSource(this);
        grid->delegate = this;
        getLayer()->addChild(ColorLayer::create(Color::WHITE));
        getLayer()->addChild(grid);
        grid->reloadData();
    }

    long quiltLayerNumberOfCells(QVQuiltLayer*) override { return 200; }
    long quiltLayerNumberOfColumns(QVQuiltLayer*) override { return 3; }
    float quiltLayerMarginType(QVQuiltLayer*, QVQuiltLayerCellMarginType) override { return 6 * QXDevice::baseScale; }

    float quiltLayerHeightForCellAtIndexPath(QVQuiltLayer*, QXIndexPath* path) override {
        // The remainder is taken before the addition, so heights run from 60 to 149: rows 0 to 3
        // give 60, 97, 134 and 81. The height depends on the row alone, so repeated questions get
        // the same answer.
        return static_cast<float>(60 + path->row * 37 % 90) * QXDevice::baseScale;
    }

    QVQuiltLayerCell* quiltLayerCellAtIndexPath(QVQuiltLayer* grid, QXIndexPath* path) override {
        // Null means that no tile is free for reuse. A new one gets the same identifier, so it can
        // be found here later, and a fill that is looked up by its tag.
        QVQuiltLayerCell* cell = grid->dequeueReusableCellWithReuseIdentifier("tile");
        if (!cell) {
            cell = QVQuiltLayerCell::Create()->init("tile");
            cell->addChild(ColorLayer::create(Color::WHITE), 0, fillTag);
        }
        Node* fill = cell->getChildByTag(fillTag);
        // Colour, size and text are set for new and reused tiles alike, as a reused one still
        // carries those of its former row. This also replaces a "Tapped" left by
        // quiltLayerDidSelectCellAtIndexPath.
        fill->setColor(paletteColor(path->row));
        fill->setContentSize({grid->cellWidth(), grid->heightForCellAtIndexPath(path)});
        cell->getTextLayer()->setText("Tile " + std::to_string(path->row));
        return cell;
    }

    void quiltLayerDidSelectCellAtIndexPath(QVQuiltLayer* grid, QXIndexPath* path) override {
        grid->cellAtIndexPath(path)->getTextLayer()->setText("Tapped");
    }

private:
    static constexpr int fillTag = 1;
};

QVNavigationController* makeStack() {
    QVNavigationController* stack = QVNavigationController::Create()->init(SampleScreen::Create());
    stack->getNavigationBar()->setBackgroundLayer(ColorLayer::create(barColor));
    return stack;
}

void showNavigation() {
    QVNavigationController* stack = makeStack();
    // A second screen is there from the start, so there is something to go back to.
    stack->pushLayerController(SampleScreen::Create(), false);
    showScreen(stack);
}
DRIVE_PAGE("navigation", showNavigation);

void showDrawer() {
    auto* drawer = QVRevealSideLayerController::Create()->init(makeStack());
    // The drawer is shown before its menu is opened, because toggleMenu animates and works out its
    // offset from the drawer's width.
    showScreen(drawer);
    SampleScreen::toggleMenu(drawer->getCenterController());
}
DRIVE_PAGE("drawer", showDrawer);

void showGrid() {
    showScreen(SampleGrid::Create());
}
DRIVE_PAGE("grid", showGrid);

void showSplit() {
    // The order in which the two arguments are evaluated is not fixed, so either half may get the
    // lower screen number.
    auto* split = QVSplitLayerController::Create()->init(SampleScreen::Create(), makeStack());
    split->setLeftSplitWidth(120 * QXDevice::baseScale);
    showScreen(split);
}
DRIVE_PAGE("split", showSplit);

}  // namespace
}  // namespace drive
