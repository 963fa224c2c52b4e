/*
 * Checks how a grid places cells of different heights in columns, and which cells it keeps, reuses
 * and reports as it scrolls. The fixture is the grid's data source and delegate at once: load()
 * stores the heights before it reloads, and the grid calls back for counts, heights and cells.
 * Frames count down from zero at the top, so a cell's y is minus the distance to its bottom edge.
 */
#include "qorvex/foundation/collections/QXSet.h"
#include "qorvex/foundation/values/QXIndexPath.h"
#include "qorvex/screens/grid/QVQuiltLayer.h"
#include "qorvex/screens/grid/QVQuiltLayerCell.h"
#include "qorvex/ui/images/QVImageLayer.h"
#include "qorvex/ui/text/QVText.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A grid of 320 x 400 at the window's origin, with one cell for each of `heights`.
class QVQuiltLayerTest : public support::FrameworkTest, public QVQuiltLayerDataSource, public QVQuiltLayerDelegate {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        grid = show(QVQuiltLayer::Create()->init({0, 0, 320, 400}));
        grid->setDataSource(this);
        grid->delegate = this;
    }

    long quiltLayerNumberOfCells(QVQuiltLayer*) override { return std::ssize(heights); }
    long quiltLayerNumberOfColumns(QVQuiltLayer*) override { return columns; }
    float quiltLayerHeightForCellAtIndexPath(QVQuiltLayer*, QXIndexPath* path) override {
        // at() throws if the grid asks for a row that a reload has already taken away.
        return heights.at(path->row);
    }

    QVQuiltLayerCell* quiltLayerCellAtIndexPath(QVQuiltLayer*, QXIndexPath*) override {
        // Emptied before it runs, because the hook reloads the grid and so leads back into this
        // method.
        if (const auto hook = std::exchange(onNextCell, nullptr)) hook();
        if (QVQuiltLayerCell* cell = grid->dequeueReusableCellWithReuseIdentifier("")) return cell;
        ++cellsMade;
        return QVQuiltLayerCell::Create()->init("");
    }

    void quiltLayerDidSelectCellAtIndexPath(QVQuiltLayer*, QXIndexPath* path) override {
        taps.push_back(path->row);
        if (onTap) onTap();
    }

    void load(std::vector<float> cellHeights) {
        heights = std::move(cellHeights);
        grid->reloadData();
    }

    QVQuiltLayerCell* cell(size_t row) { return grid->cellAtIndexPath(QXIndexPath::Create()->init(0, row)); }

    std::vector<size_t> shownRows() {
        std::vector<size_t> rows;
        for (size_t row = 0; row < heights.size(); ++row) {
            if (cell(row)) rows.push_back(row);
        }
        return rows;
    }

    QVQuiltLayer* grid = nullptr;
    std::vector<float> heights;
    long columns = 2;
    int cellsMade = 0;
    std::vector<unsigned long> taps;
    std::function<void()> onNextCell;
    std::function<void()> onTap;
};

TEST_F(QVQuiltLayerTest, TapReportsTheRowUnlessItMovesOrHitsAnUnselectedLayer) {
    load(std::vector(4, grid->cellHeight({720, 1280})));
    EXPECT_EQ(grid->getContainerSize(), Size(320, 568));
    EXPECT_FLOAT_EQ(cell(3)->getFrame().maxY(), -284);

    QVLayer* badge = QVLayer::Create()->init({0, 0, 160, 50});
    cell(0)->addChild(badge);
    // The badge covers the lowest 50 points of cell 0, from 116 to 166 in the window, so the tap
    // at 130 hits it and goes unreported. The later tap at 300 hits the same cell above the badge
    // and counts.
    cell(0)->getUnselectedLayers().emplace_back(badge);
    touch.tap({80, 130});
    touch.drag({200, 300}, {220, 300});
    EXPECT_THAT(taps, IsEmpty());

    touch.tap({240, 50});
    onTap = [&] { grid->removeFromParent(); };
    touch.tap({80, 300});
    EXPECT_THAT(taps, ElementsAre(3, 0));
}

TEST_F(QVQuiltLayerTest, WithoutADelegateItHasMarginsOfTenAndMakesRoomForAHeader) {
    grid->delegate = nullptr;
    load(std::vector(5, 0.0f));
    // Three margins of 10 leave 290 points, 145 for each column, and a height of 0 becomes 50.
    // Three rows with their margins need 190 points, so the container takes the view's 400
    // instead.
    EXPECT_EQ(cell(1)->getFrame(), Rect(165, -60, 145, 50));
    EXPECT_EQ(cell(4)->getFrame(), Rect(10, -180, 145, 50));
    EXPECT_EQ(grid->getContainerSize().height, 400);

    QVLayer* header = QVLayer::Create()->init({0, 0, 320, 30});
    grid->setQuiltHeaderLayer(header);
    grid->setContentSize({320, 100});
    EXPECT_EQ(header->getPositionY(), -30);
    EXPECT_EQ(cell(1)->getPositionY(), -90);
    // The view is now only 100 high, so the content decides: 190 for the cells and 30 for the
    // header.
    EXPECT_EQ(grid->getContainerSize().height, 220);
}

TEST_F(QVQuiltLayerTest, ColumnsAreComparedInWholePoints) {
    // Both columns count as 100 high, and the tie goes to the first. Compared with their
    // fractions, the second would be shorter and would get cell 2.
    load({100.7f, 100.2f, 10, 10});
    EXPECT_EQ(cell(2)->getFrame(), Rect(0, -110, 160, 10));
    EXPECT_EQ(cell(3)->getFrame(), Rect(160, -110, 160, 10));
}

TEST_F(QVQuiltLayerTest, ScrollingReusesCellsAndKeepsTheFirstScreenfulForAWhile) {
    columns = 1;
    load(std::vector(500, 100.0f));
    grid->setContainerOffset({0, -350});
    // The view covers 350 to 750, which is rows 3 to 7; rows 0 to 2 are kept although they are out
    // of sight. They are gone once the view has reached 5050.
    EXPECT_THAT(shownRows(), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));
    for (float y = -350; y >= -5050; y -= 50) grid->setContainerOffset({0, y});
    EXPECT_THAT(shownRows(), ElementsAre(50, 51, 52, 53, 54));
    EXPECT_LE(cellsMade, 10);

    grid->scrollToBottom(false);
    EXPECT_EQ(shownRows().back(), 499u);
    grid->scrollToTop(false);
    // Row 4 starts at 400, exactly on the lower edge, and counts as shown.
    EXPECT_THAT(shownRows(), ElementsAre(0, 1, 2, 3, 4));
}

TEST_F(QVQuiltLayerTest, PoolKeepsTenCellsAndClearsTheirSelection) {
    load(std::vector(400, 20.0f));
    for (const size_t row : shownRows()) cell(row)->setSelected(true);
    grid->setContainerOffset({0, -2000});
    // Two columns of 20-point cells fill the view with at least forty, so this jump frees far more
    // cells than the pool may keep.
    EXPECT_EQ(grid->reusableViewsWithReuseIdentifier("kQVQuiltLayerDefaultReusableIdentifier")->count(), 10);
    EXPECT_FALSE(grid->dequeueReusableCellWithReuseIdentifier("")->getSelected());
    EXPECT_EQ(grid->dequeueReusableCellWithReuseIdentifier("other"), nullptr);
}

TEST_F(QVQuiltLayerTest, ColumnThatScrolledOutWhollyComesBack) {
    load({3000, 100});
    // The second column ends at 100 and has no cell left between 1000 and 1400, so its return
    // can't depend on a neighbour still in view.
    grid->setContainerOffset({0, -1000});
    EXPECT_THAT(shownRows(), ElementsAre(0));
    grid->setContainerOffset({0, 0});
    EXPECT_THAT(shownRows(), ElementsAre(0, 1));
}

TEST_F(QVQuiltLayerTest, ColumnCountMayChangeBetweenReloads) {
    load(std::vector(10, 50.0f));
    // endUpdates() lays out with these five columns although the data source still answers two:
    // each is 320 / 5 = 64 wide, and cell 9 is the fifth in the second row.
    grid->setNumberOfColumms(5);
    grid->insertCellAtIndexPath(QXIndexPath::Create());
    EXPECT_EQ(grid->getRowsToInsert().size(), 1u);
    grid->endUpdates();
    EXPECT_EQ(cell(9)->getFrame(), Rect(256, -100, 64, 50));

    // No columns is treated as one, and asking about a column past the last gives 0.
    columns = 0;
    grid->reloadData();
    EXPECT_EQ(grid->numberOfCellsInColumn(0), 10);
    EXPECT_EQ(grid->numberOfCellsInColumn(1), 0);
}

TEST_F(QVQuiltLayerTest, DataSourceMayReloadWhileItIsAskedForACell) {
    // The inner load completes while the outer one is still fetching its ten cells. Two children
    // at the end show that the outer one added nothing of its own afterwards.
    onNextCell = [&] {
        columns = 1;
        load({50, 50});
    };
    load(std::vector(10, 50.0f));
    EXPECT_THAT(shownRows(), ElementsAre(0, 1));
    EXPECT_EQ(grid->getContainer()->getChildrenCount(), 2u);
}

TEST_F(QVQuiltLayerTest, CellInsetsItsPictureAndCaption) {
    load({100});
    cell(0)->setImageLayer(QVImageLayer::Create());
    QVText* caption = cell(0)->getTextLayer();
    cell(0)->setNeedsLayout();
    EXPECT_EQ(cell(0)->getImageLayer()->getFrame(), Rect(5, 5, 150, 90));
    EXPECT_EQ(caption->getFrame(), Rect(5, 5, 150, 20));
    EXPECT_EQ(static_cast<Node*>(caption->getUserData())->getContentSize(), Size(150, 20));
}

}  // namespace
}  // namespace qorvex
