/*
 * Drives a table whose rows are groups that unfold into sub-rows, by tapping it and reading back
 * states, notices and pixels. The fixture is also the table's delegate, so each change or
 * unfolding lands in one list in the order it happened. States are compared as short strings, with
 * the group's digit first.
 */
#include "qorvex/foundation/collections/QXDictionary.h"
#include "tests/support/FrameworkTest.h"
#include "tools/drive/SampleChecklist.h"

namespace qorvex {
namespace {

using testing::ElementsAre;

class NestedTableTest : public support::FrameworkTest, public drive::SampleChecklist {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        table = QVNestedTable::Create()->init({0, 0, 320, 480});
        table->setDelegate(this);
        show(table);
    }

    // Gives null for a row that is scrolled out of view or past the last one. The helpers below
    // use the result unchecked, so their row must be in view.
    QVNestedTableGroupCell* group(unsigned long row) {
        return kindCast<QVNestedTableGroupCell>(
            table->getMainTable()->cellForRowAtIndexPath(QXIndexPath::Create()->init(0, row)));
    }

    void tapArrow(unsigned long row) {
        // Measured from the cell's top edge, because an expanded group is taller: 25 below the top
        // is the middle of the 50 high heading in either case.
        const Vec2 top = group(row)->convertToWorldSpace({0, group(row)->getHeight()});
        touch.tap(top + Vec2(295, -25));
    }

    static std::string stateOf(const QVNestedTableSelectableCell* cell) {
        return std::to_string(static_cast<int>(cell->getSelectableCellState()));
    }

    /// The group's state, and those of the sub-rows that it shows.
    std::string marks(unsigned long row) {
        // In "2 010" the group is partly checked and only its middle sub-row is checked. State 0
        // is unchecked, 1 checked, 2 partly checked; a collapsed group gives its own digit alone.
        std::string states = stateOf(group(row));
        if (!group(row)->isExpanded()) return states;
        states += ' ';
        for (const auto& cell : group(row)->getSubTable()->visibleCells()) {
            states += stateOf(kindCast<QVNestedTableSubCell>(cell.get()));
        }
        return states;
    }

    void note(const QVNestedTableSelectableCell* cell) {
        // Text and state are read before the reload below, which may give the cell to another row.
        heard.push_back(cell->getItemTextLayer()->getText().append("=").append(stateOf(cell)));
        if (reloadsAtEveryChange) table->reloadData();
    }
    void mainTable_itemDidChange(QVTableLayer*, QVNestedTableGroupCell* item) override { note(item); }
    void item_subItemDidChange(QVNestedTableGroupCell*, QVNestedTableSelectableCell* sub) override { note(sub); }
    void nestedTableItemWillExpand(QVNestedTableGroupCell*, QXIndexPath*) override { heard.emplace_back("expand"); }
    void nestedTableItemWillCollapse(QVNestedTableGroupCell*, QXIndexPath*) override { heard.emplace_back("collapse"); }

    QVNestedTable* table = nullptr;
    std::vector<std::string> heard;
    bool reloadsAtEveryChange = false;
};

TEST_F(NestedTableTest, TheArrowExpandsAndCollapsesAndTogglesNothing) {
    tapArrow(1);
    EXPECT_EQ(group(1)->getHeight(), 171);
    EXPECT_EQ(marks(1), "0 000");
    EXPECT_THAT(texts(), testing::IsSupersetOf({"1.0", "1.1", "1.2"}));
    tapArrow(1);
    EXPECT_EQ(group(1)->getHeight(), 50);
    EXPECT_FALSE(shows("1.0"));
    tapArrow(4);
    EXPECT_EQ(group(4)->getHeight(), 51);
    EXPECT_THAT(heard, ElementsAre("expand", "collapse", "expand"));
}

TEST_F(NestedTableTest, TheGroupsMarkFollowsItsSubRows) {
    tapArrow(0);
    // A tap gives one notice for the sub-row and a second only if the group's own state changes.
    // Checking 0.1 after 0.0 leaves the group at 2, so one notice; checking 0.2 then moves it from
    // 2 to 1, so two.
    const struct {
        const char *tap, *marks;
        size_t notices;
    } steps[] = {{"0.0", "2 100", 2}, {"0.1", "2 110", 1}, {"0.2", "1 111", 2},
                 {"0.1", "2 101", 2}, {"0.0", "2 001", 1}, {"0.2", "0 000", 2}};
    for (const auto& [tap, expected, notices] : steps) {
        heard.clear();
        tapText(tap);
        EXPECT_EQ(marks(0), expected);
        EXPECT_EQ(heard.size(), notices) << expected;
    }
}

TEST_F(NestedTableTest, MarksOutlastScrollingAndReloads) {
    tapArrow(0);
    tapText("0.1");
    // Offset zero is the far end of the content, so the first row leaves the view.
    table->getMainTable()->setContentOffset(Vec2::ZERO);
    ASSERT_EQ(group(0), nullptr);
    table->getMainTable()->scrollToTop(false);
    EXPECT_EQ(marks(0), "2 010");

    heard.clear();
    // Tapping a partly checked group checks all of it. Even 0.1, which was checked already, is
    // reported, and the group itself comes last.
    tapText("Group 0");
    EXPECT_THAT(heard, ElementsAre("0.0=1", "0.1=1", "0.2=1", "Group 0=1"));
    // Passing true also collapses the groups, while their marks stay; a plain reload leaves them
    // expanded.
    table->reloadData(true);
    EXPECT_EQ(marks(0), "1");
    tapText("Group 0");
    tapArrow(0);
    EXPECT_EQ(marks(0), "0 000");
}

TEST_F(NestedTableTest, ReusedRowsBringNothingFromAnotherGroup) {
    for (const unsigned long row : {2, 1, 0}) tapArrow(row);
    // Groups 0 and 1 become fully checked and group 2 stays untouched, so a mark carried over in a
    // reused cell would show up as a 1 in group 2.
    tapText("Group 0");
    tapText("Group 1");
    // Each reload hands the rows out in another order.
    for (int reload = 0; reload < 2; ++reload) {
        table->getMainTable()->setContentOffset(Vec2::ZERO);
        table->getMainTable()->scrollToTop(false);
        table->reloadData();
        EXPECT_EQ(marks(2), "0 000");
    }

    table->reloadData(true);
    // Groups 0 and 1 are left out because they are checked already and a tap would uncheck them.
    // The first notice must carry the group's own number, such as "5.0=1" for group 5.
    for (const char number : {'2', '3', '5', '6', '7', '8'}) {
        heard.clear();
        tapText(std::string("Group ") + number);
        ASSERT_EQ(heard.size(), 4);
        EXPECT_EQ(heard.front(), std::string(1, number).append(".0=1"));
    }
}

TEST_F(NestedTableTest, HoldsTheCountsThatItIsHanded) {
    // The weak reference does not keep the dictionary alive, so once frames have run, only the
    // table's hold can.
    const WeakRef counts(QXDictionary::Create());
    table->setSubItemsAmt(counts.lock());
    runFrames();
    ASSERT_FALSE(counts.expired());
    table->reloadData();
    EXPECT_EQ(table->getSubItemsAmt(), counts.lock());
    // The reload must write its counts into the very dictionary it was handed.
    EXPECT_GT(counts.lock()->count(), 0);
    table->setSubItemsAmt(QXDictionary::Create());
    runFrames();
    EXPECT_TRUE(counts.expired());
}

TEST_F(NestedTableTest, TheDelegateMayReloadFromAChangeNotice) {
    tapArrow(0);
    reloadsAtEveryChange = true;
    tapText("0.1");
    EXPECT_EQ(marks(0), "2 010");
    tapText("Group 0");
    EXPECT_EQ(marks(0), "1 111");
    // Stops at the first row out of view, where group gives null.
    for (unsigned long row = 1; group(row); ++row) EXPECT_EQ(marks(row), "0") << row;
}

TEST_F(NestedTableTest, TheThreeStatesLookDifferent) {
    tapText("Group 0");
    tapArrow(1);
    tapText("1.0");
    // Heights count from the bottom of a 480 high table. Group 0 covers 480 to 430; group 1,
    // expanded to 171, covers 430 to 259 with its heading on top; group 2 starts at 259. The three
    // points thus hit a checked, a partly checked and an unchecked heading.
    const Color checked = pixel({248, 460});
    const Color half = pixel({248, 409});
    const Color unchecked = pixel({255, 234});
    EXPECT_EQ(checked, (Color{248, 74, 72}));
    EXPECT_NE(half, checked);
    EXPECT_GT(half.r, half.g + 50);
    EXPECT_EQ(unchecked, Color::WHITE);
}

}  // namespace
}  // namespace qorvex
