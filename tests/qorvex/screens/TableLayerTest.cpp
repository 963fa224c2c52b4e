/*
 * Drives a table in a 320 x 440 view through layout, scrolling and touches, and checks which rows,
 * headers and events result. RecordingList is both data source and witness: it answers the table's
 * questions and logs what the table reports. Tests that need other rows or heights change the list
 * before addTable() or reloadData(), because the table works from heights it has already read.
 * Positions are compared in world space, where y grows upwards, so 440 is the top of the view and
 * a tap at 430 lands ten points below it.
 */
#include <gmock/gmock.h>

#include <set>

#include "qorvex/screens/scrolling/QVRefreshControl.h"
#include "qorvex/screens/scrolling/QVScrollKnob.h"
#include "tests/support/FrameworkTest.h"
#include "tools/drive/SampleList.h"

namespace qorvex {
namespace {

using testing::ElementsAre;

// Events name the row first and the section second, the reverse of path(): path(0, 1) is logged as
// "[1,0]".
class RecordingList : public drive::SampleList {
public:
    float tableLayerHeightForRowAtIndexPath(QVTableLayer*, QXIndexPath*) override {
        ++heightCalls;
        return rowHeight;
    }
    void tableLayerWillDisplayCellForRowAtIndexPath(QVTableLayer*, QVTableLayerCell* cell, QXIndexPath*) override {
        // A reused cell keeps its id, so the size of this set is the number of different cells
        // shown, however many rows they served.
        cellIds.insert(cell->getObjectId());
        // The hook is emptied before it runs, so a reload from inside it can display cells without
        // calling it again.
        if (const auto hook = std::exchange(onDisplay, nullptr)) hook();
    }
    void tableLayerDidSelectRowAtIndexPath(QVTableLayer*, QXIndexPath* path) override {
        events.push_back(path->getDescription().insert(0, "select "));
        if (onSelect) onSelect();
    }
    void tableLayerDidDeselectRowAtIndexPath(QVTableLayer*, QXIndexPath* path) override {
        events.push_back(path->getDescription().insert(0, "deselect "));
    }
    void tableLayerMoveRowAtIndexPathToIndexPath(QVTableLayer*, QXIndexPath* from, QXIndexPath* to) override {
        events.push_back(from->getDescription().append(" to ").append(to->getDescription()));
    }
    void refresh(Ref*) { events.emplace_back("refresh"); }

    int heightCalls = 0;
    std::set<uint32_t> cellIds;
    std::vector<std::string> events;
    std::function<void()> onDisplay;
    std::function<void()> onSelect;
};

QXIndexPath* path(long section, long row) {
    return QXIndexPath::Create()->init(section, row);
}

class TableLayerTest : public support::FrameworkTest {
protected:
    // The pointer is stored before show() runs, so a callback that fires while the table is being
    // shown can already use it.
    void addTable() { show(table = list->makeTable({0, 0, 320, 440})); }
    // The distance counts from the resting place at the top, not from the present offset, so
    // repeated calls don't add up.
    void scrollDown(float distance) { table->setContentOffset({0, table->topDestinationOffset() + distance}); }
    std::pair<int, int> shownRows() const {
        const auto keys = table->indexPathsForVisibleRows();
        return {keys.front(), keys.back()};
    }
    float topInView(const QVLayer* layer) const { return layer->convertToWorldSpace({0, layer->getHeight()}).y; }

    RefPtr<RecordingList> list = makeRef<RecordingList>();
    QVTableLayer* table = nullptr;
};

TEST_F(TableLayerTest, ShowsOnlyTheRowsInViewAndReusesTheRest) {
    list->rowHeight = 44.5;
    addTable();
    // A height of 44.5 is laid out as 45, so 100 rows take 4500 points and the offset at the top
    // is 440 - 4500 = -4060.
    EXPECT_EQ(table->getContainerSize().height, 4500);
    EXPECT_EQ(table->getContainerOffset().y, -4060);
    EXPECT_EQ(shownRows(), std::pair(0, 9));
    EXPECT_EQ(table->cellForRowAtIndexPath(path(0, 0))->getFrame(), Rect(0, 4455, 320, 45));
    const auto* knob = kindCast<QVScrollKnob>(table->getChildren().back().get());
    EXPECT_EQ(knob->getKnobBody()->getPosition(), Vec2(2, 399));

    list->heightCalls = 0;
    // The view now covers 110 to 550 points from the top: row 2 spans 90 to 135 and row 12 starts
    // at 540. That is eleven rows at once, so eleven cells must be enough, and scrolling must not
    // ask for heights again.
    scrollDown(110);
    EXPECT_EQ(shownRows(), std::pair(2, 12));
    EXPECT_EQ(list->cellIds.size(), 11U);
    EXPECT_EQ(list->heightCalls, 0);

    list->rows = {200};
    // The distance from the top survives the reload: 200 rows are 9000 points high, the top is at
    // -8560, and 110 further down is -8450. The tap is then 120 points down, in row 2.
    table->reloadData();
    EXPECT_EQ(list->heightCalls, 200);
    EXPECT_EQ(table->getContainerOffset().y, -8450);
    touch.tap({100, 430});
    EXPECT_THAT(list->events, ElementsAre("select [2,0]"));
    EXPECT_EQ(table->indexPathForSelectedRow(), nullptr);
}

TEST_F(TableLayerTest, TheSearchFindsWhatAWalkOverEveryRowFinds) {
    list->rows = {0, 3, 0, 0, 12, 1, 0};
    list->headerHeight = 20.5;
    addTable();
    // The rectangles begin below the content and end above it, so some touch no row. Height zero
    // and the empty sections at both ends and in the middle are the edge cases for the search.
    for (float y = -60; y < table->getContainerSize().height + 60; y += 5.5) {
        for (const float height : {0.0f, 44.0f, 300.0f}) {
            const Rect rect(0, y, 320, height);
            std::vector<unsigned long> walked;
            for (long section = 0; section < table->numberOfSections(); ++section) {
                for (long row = 0; row < list->rows[section]; ++row) {
                    QXIndexPath* each = path(section, row);
                    if (table->rectForRowAtIndexPath(each).intersects(rect)) walked.push_back(each->hash());
                }
            }
            std::vector<unsigned long> found;
            for (const auto& each : table->indexPathsForRowsInRect(rect)) found.push_back(each->hash());
            ASSERT_EQ(found, walked) << rect;
        }
    }
    EXPECT_EQ(table->indexPathForLastRow(), nullptr);
}

TEST_F(TableLayerTest, AHeaderSticksUntilTheNextPushesItAway) {
    list->rows = {5, 5, 5, 5};
    list->rowHeight = 40;
    list->headerHeight = 30;
    addTable();
    auto* first = static_cast<QVTableLayerSectionHeader*>(table->headerViewForSection(0));
    // A section is 30 + 5 * 40 = 230 points high. At 215 only 15 points of it are left, so the
    // next header has pushed this one up by 15, to 455. At 240 the section is out of view and its
    // header leaves the container.
    scrollDown(100);
    EXPECT_EQ(topInView(first), 440);
    EXPECT_TRUE(first->isPinnedToViewport());
    scrollDown(215);
    EXPECT_EQ(topInView(first), 455);
    scrollDown(240);
    EXPECT_EQ(first->getParent(), nullptr);

    const size_t children = table->getContainer()->getChildrenCount();
    table->reloadLayout();
    table->beginUpdates();
    table->endUpdates();
    EXPECT_EQ(table->getContainer()->getChildrenCount(), children);
}

TEST_F(TableLayerTest, ADragScrollsAndIsNoTap) {
    addTable();
    touch.drag({100, 100}, {100, 300}, 1);
    EXPECT_GT(shownRows().first, 3);
    EXPECT_TRUE(list->events.empty());
}

TEST_F(TableLayerTest, AReloadUnderTheFingerNeverSelectsAnotherRow) {
    addTable();
    touch.down({100, 430});
    table->reloadData();
    touch.up();
    // Each() also passes on an empty list: the tap may be lost in the reload, but if it is
    // reported it must name the row that was touched.
    EXPECT_THAT(list->events, testing::Each("select [0,0]"));
}

TEST_F(TableLayerTest, CallbacksMayReloadOrRemoveTheTable) {
    runFrames();
    const size_t before = Ref::liveCount();
    list->onDisplay = [&] {
        list->rows = {2};
        table->reloadData();
    };
    addTable();
    EXPECT_EQ(shownRows(), std::pair(0, 1));

    // The table is removed while it is still reporting the tap. The remaining count of 1 is the
    // fixture's own reference, so the table must have released the list.
    list->onSelect = [&] { table->removeFromParent(); };
    touch.tap({100, 430});
    EXPECT_EQ(list->getReferenceCount(), 1U);
    EXPECT_LE(Ref::liveCount(), before + 4);  // the cache keeps the two skins
}

TEST_F(TableLayerTest, SelectionScrollsToTheRowAndOutlastsAReload) {
    addTable();
    table->selectRowAtIndexPathScrollPosition(path(0, 1), false, QVTableLayerScrollPosition::None);
    table->selectRowAtIndexPathScrollPosition(path(0, 50), false, QVTableLayerScrollPosition::Top);
    runFrames();
    table->reloadData();
    EXPECT_THAT(list->events, ElementsAre("select [1,0]", "deselect [1,0]", "select [50,0]"));
    EXPECT_TRUE(table->cellForRowAtIndexPath(path(0, 50))->getSelected());
    EXPECT_EQ(topInView(table->cellForRowAtIndexPath(path(0, 50))), 440);

    table->setMaintainContentOffsetAfterReload(false);
    // The 30 is how far the row's top lies below the top of the view: 440 - 30 = 410.
    table->reloadDataMaintainingVisibleIndexPathRelativeOffset(path(0, 20), 30);
    EXPECT_EQ(topInView(table->cellForRowAtIndexPath(path(0, 20))), 410);
}

TEST_F(TableLayerTest, ADraggedRowMakesRoomAndIsReportedWhereItLands) {
    addTable();
    const RefPtr dragged = table->cellForRowAtIndexPath(path(0, 1));
    table->__beginDraggingCellOffsetLocation(dragged, {10, 20}, {10, 370});
    // With rows of 44 these points lie over places 1, 3 and 4: 440 - 245 = 195, and 195 / 44 is
    // about 4.4. The rows passed on the way move up one place, row 2 to 396 and row 4 to 308.
    for (const float y : {370.0f, 290.0f, 245.0f}) {
        table->__updateDraggingCellOffsetLocation(dragged, {10, 20}, {10, y});
        runFrames();
    }
    EXPECT_EQ(topInView(table->cellForRowAtIndexPath(path(0, 2))), 396);
    EXPECT_EQ(topInView(table->cellForRowAtIndexPath(path(0, 4))), 308);

    table->__endDraggingCellOffsetLocation(dragged, {10, 20}, {10, 245});
    EXPECT_THAT(list->events, ElementsAre("[1,0] to [4,0]"));
    // The list logs the move without reordering anything, so row 2 returns to its own place at 440
    // - 2 * 44 = 352.
    EXPECT_EQ(topInView(table->cellForRowAtIndexPath(path(0, 2))), 352);
}

TEST_F(TableLayerTest, ARowDroppedOnAHeaderLandsOnTheFarSideOfIt) {
    list->rows = {3, 3};
    list->headerHeight = 30;
    addTable();
    const struct {
        QXIndexPath* from;
        float headerTop;
        const char* move;
    } cases[] = {{path(0, 0), 322, "[0,0] to [0,1]"}, {path(1, 2), 234, "[2,1] to [3,0]"}};
    const Vec2 grab(10, 20);
    // The second header spans 278 down to 248, so 260 is on it. A row from above lands first in
    // the section below and lifts the header by 44 to 322; a row from below lands last in the
    // section above and lowers it to 234.
    const Vec2 onSecondHeader(10, 260);
    for (const auto& [from, headerTop, move] : cases) {
        const RefPtr dragged = table->cellForRowAtIndexPath(from);
        table->__beginDraggingCellOffsetLocation(dragged, grab, onSecondHeader);
        // The second step repeats the point after the header has moved out from under it; the row
        // must stay put and not jump back.
        for (int step = 0; step < 2; ++step) table->__updateDraggingCellOffsetLocation(dragged, grab, onSecondHeader);
        EXPECT_EQ(topInView(table->headerViewForSection(1)), headerTop);
        table->__endDraggingCellOffsetLocation(dragged, grab, onSecondHeader);
        EXPECT_THAT(std::exchange(list->events, {}), ElementsAre(move));
        EXPECT_FALSE(table->__isDraggingCell());
    }
}

TEST_F(TableLayerTest, AFullPullRefreshesOnceAndHoldsTheTopOpen) {
    addTable();
    table->setRefreshControl(QVRefreshControl::Create());
    table->getRefreshControl()->addTarget(list, &RecordingList::refresh, QVControlEventValueChanged);

    touch.drag({100, 430}, {100, 330}, 1);
    advance(3);
    EXPECT_TRUE(list->events.empty());

    touch.drag({100, 430}, {100, 5}, 1);
    advance(3);
    EXPECT_THAT(list->events, ElementsAre("refresh"));
    EXPECT_EQ(table->getContainerInset().top, 44);
    EXPECT_EQ(topInView(table->cellForRowAtIndexPath(path(0, 0))), 396);

    table->getRefreshControl()->endRefreshing();
    advance(1);
    EXPECT_EQ(topInView(table->cellForRowAtIndexPath(path(0, 0))), 440);

    const WeakRef old(table->getRefreshControl());
    table->setRefreshControl(nullptr);
    EXPECT_TRUE(old.expired());
}

TEST_F(TableLayerTest, AFullPullWaitsForTheReleaseAndRefreshesOnlyOnceAtATime) {
    addTable();
    table->setRefreshControl(QVRefreshControl::Create());
    QVRefreshControl* control = table->getRefreshControl();
    control->addTarget(list, &RecordingList::refresh, QVControlEventValueChanged);

    touch.down({100, 430});
    // The last move is exactly at 5, as 410 - 27 * 15 = 5: a full pull with the finger still down.
    for (float y = 410; y >= 5; y -= 15) {
        touch.move({100, y});
        runFrames();
    }
    advance(1);
    EXPECT_TRUE(list->events.empty()) << "held";
    touch.up();
    advance(3);
    EXPECT_THAT(list->events, ElementsAre("refresh"));

    touch.drag({100, 430}, {100, 5}, 1);
    advance(3);
    EXPECT_THAT(list->events, ElementsAre("refresh")) << "while refreshing";
    control->endRefreshing();
    // Ending twice must count once, or the inset of 44 would be taken away twice and miss 0.
    control->endRefreshing();
    advance(1);
    EXPECT_EQ(table->getContainerInset().top, 0);

    touch.drag({100, 430}, {100, 5}, 1);
    advance(3);
    EXPECT_THAT(list->events, ElementsAre("refresh", "refresh"));
    control->endRefreshing();
    advance(1);

    // Starting from code opens the inset once and sends no event, so the count at the end stays at
    // 2.
    control->beginRefreshing();
    control->beginRefreshing();
    EXPECT_EQ(table->getContainerInset().top, 44);
    control->endRefreshing();
    control->setEnabled(false);
    advance(1);
    touch.drag({100, 430}, {100, 5}, 1);
    advance(3);
    EXPECT_EQ(list->events.size(), 2) << "disabled";
}

TEST_F(TableLayerTest, ARefreshStaysOpenAboveSectionHeadersToo) {
    list->headerHeight = 30;
    addTable();
    table->setRefreshControl(QVRefreshControl::Create());
    touch.drag({100, 430}, {100, 5}, 1);
    advance(5);
    EXPECT_NEAR(table->getContainerInset().top, 40, 4);
    // The pinned header rests below the space held open, not at the top edge of the view.
    EXPECT_EQ(topInView(table->headerViewForSection(0)), 440 - table->getContainerInset().top);
}

}  // namespace
}  // namespace qorvex
