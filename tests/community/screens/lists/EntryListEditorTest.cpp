/*
 * Drives the entry list editor by touch and typing, and checks the result in the set it was given
 * and not just on the screen. openEditor() builds a fresh set, keeps a reference to it in the
 * fixture and hands the same object to the editor, so edits can be read back even after the editor
 * is closed. Most steps go through helpers that tap and then settle; tests about interrupted
 * actions leave out the settling or call closeAtOnce(). The type passed to openEditor() decides
 * what can be edited and which buttons appear.
 */
#include "community/screens/lists/ZRNItemDetailListLayerController.h"
#include "service/core/ZRCConfiguration.h"
#include "tests/community/screens/lists/ListScreenTest.h"

namespace community {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;
using testing::SizeIs;
using Editor = ZRNItemDetailListLayerController;
using Type = Editor::Type;
using Texts = std::vector<std::string>;

class EntryListEditorTest : public ListScreenTest {
protected:
    // Replaces the fixture's set, so entries() afterwards reads the new one. The user code 1681
    // and the share code 482 are fixed because tests find buttons by these texts.
    Editor* openEditor(Type type, const Texts& entries) {
        set = drive::makeSet("Lunch", entries);
        set->setUserCode(Value("1681"));
        set->setShareCode(Value("482"));
        Editor* editor = present(Editor::Create()->init(type, set, keep()));
        settle();
        return editor;
    }

    void tapAndSettle(Vec2 point) {
        touch.tap(point);
        settle();
    }

    /// The rows of the row's menu, which is closed again.
    Texts menuOfRow(std::string_view number) {
        // Tries the four commands in a fixed order and keeps those on the screen. The result tells
        // which commands the menu offers, not the order in which it draws them. A row with no menu
        // gives an empty list. The last tap, near the bottom edge, closes the menu.
        tapAndSettle(buttonOfRow(number));
        Texts rows;
        for (const char* text : {"Edit", "Move up", "Move down", "Delete"}) {
            if (shows(text)) rows.emplace_back(text);
        }
        tapAndSettle({160, 5});
        return rows;
    }

    // The number is the label of a position, such as "1.", and not of an entry: after a move the
    // same number stands for another entry.
    void pickForRow(std::string_view number, std::string_view command) {
        tapAndSettle(buttonOfRow(number));
        pick(command);
    }

    // A failed ASSERT leaves this helper but not the test that called it, so later steps of that
    // test still run.
    void askToReset() {
        tapAndSettle(rightBarButton);
        pick("RESET");
        ASSERT_TRUE(dialog());
    }

    // Checks that the dialog is gone, so a button that leaves it open fails here.
    void answer(std::string_view button) {
        tapText(button);
        settle();
        ASSERT_FALSE(dialog());
    }

    // The titles of the first list. The second list has its own getter,
    // getSubInGameItemDataList().
    Texts entries() { return column(set->getInGameItemDataList()); }

    RefPtr<ZRNItemData> set;
};

TEST_F(EntryListEditorTest, TypedTextGoesIntoTheSetAndOutlastsAReload) {
    openEditor(Type::Owner, {"A", "B"});
    // Typing adds to the end of the tapped field: "Lunch" becomes "Lunch!" and "B" becomes "Bee".
    // The "+" then comes while B's field is still being edited, so its text must reach the set
    // before the rows are rebuilt. The new third entry is blank and shows the prompt "Enter an
    // item".
    tapText("Lunch");
    type("!");
    tapText("B");
    type("ee");
    pick("+");
    EXPECT_EQ(set->getTitle().asString(), "Lunch!");
    EXPECT_THAT(entries(), ElementsAre("A", "Bee", ""));
    EXPECT_THAT(texts(), IsSupersetOf({"Bee", "3.", "Enter an item"}));
}

TEST_F(EntryListEditorTest, TheRowMenuOffersWhatTheRowCanDoAndDoesIt) {
    openEditor(Type::Owner, {"A", "B", "C"});
    // The first row has nothing above it and the last nothing below it, so each lacks one of the
    // two moves.
    EXPECT_THAT(menuOfRow("1."), ElementsAre("Edit", "Move down", "Delete"));
    EXPECT_THAT(menuOfRow("3."), ElementsAre("Edit", "Move up", "Delete"));

    // From A, B, C the first command gives B, A, C, and the second, which acts on the new third
    // row, gives B, C, A.
    pickForRow("1.", "Move down");
    pickForRow("3.", "Move up");
    EXPECT_THAT(entries(), ElementsAre("B", "C", "A"));
    pickForRow("3.", "Edit");
    type("x");
    EXPECT_THAT(entries(), ElementsAre("B", "C", "Ax"));

    // Taps "Delete" twice with no settle() between. Only B may go: a second deletion would take C
    // too.
    tapAndSettle(buttonOfRow("1."));
    tapText("Delete");
    pick("Delete");
    EXPECT_THAT(entries(), ElementsAre("C", "Ax")) << "a double tap deletes one";
    // Removes C, leaving Ax alone. A single row can move neither way but can still be deleted.
    pickForRow("1.", "Delete");
    EXPECT_THAT(menuOfRow("1."), ElementsAre("Edit", "Delete"));
}

TEST_F(EntryListEditorTest, ResetAsksFirstAndLeavesOneBlankEntry) {
    Editor* editor = openEditor(Type::Owner, {"A", "B"});
    // Fills the second list as well, so the test can tell that a reset empties it while the first
    // list keeps one blank entry.
    set->setSubGameItemList(set->getGameItemList());
    askToReset();
    answer("Cancel");
    EXPECT_THAT(entries(), ElementsAre("A", "B"));

    askToReset();
    answer("RESET");
    // Runs until the list holds one empty text, which is not the same as an empty list.
    EXPECT_TRUE(runUntil([&] { return entries() == Texts{""}; }));
    EXPECT_THAT(set->getSubGameItemList(), IsEmpty());
    EXPECT_THAT(rowsOf(editor), ElementsAre("1."));
}

TEST_F(EntryListEditorTest, AnAnswerOrTypingAfterClosingChangesNothing) {
    openEditor(Type::Owner, {"A"});
    askToReset();
    // The editor is freed while its dialog is still up, so the answer arrives with no editor left
    // to act on it.
    closeAtOnce();
    answer("RESET");
    EXPECT_THAT(entries(), ElementsAre("A"));

    openEditor(Type::Owner, {"A"});
    tapText("A");
    // Frees the editor while the field for A has the typing; the "x" must not reach the set.
    closeAtOnce();
    type("x");
    EXPECT_THAT(entries(), ElementsAre("A"));
}

TEST_F(EntryListEditorTest, APoppedEditorsMenuButtonIsHarmless) {
    // A plain screen at the bottom gives the editor something to be popped back to.
    present(QVLayerController::Create());
    // Pops the editor before its slide has begun, while it is under way and after it has ended.
    // The tap that follows lands where its menu button was.
    for (const double seconds : {0.0, 0.1, 1.0}) {
        stack.lock()->pushLayerController(Editor::Create()->init(Type::Owner, nullptr, nullptr), true);
        advance(seconds);
        stack.lock()->popLayerController(true);
        settle();
        tapAndSettle(rightBarButton);
        EXPECT_FALSE(shows("RESET"));
    }
}

TEST_F(EntryListEditorTest, WhatHasScrolledUnderTheBarLeavesItsTapsAlone) {
    // First the header's buttons lie under the bar, and then the first row's.
    for (const float distance : {42.0f, 132.0f}) {
        // Twenty rows make the list long enough to scroll by either distance. Heights count from
        // the bottom, so dragging to a greater y moves the rows up under the bar.
        openEditor(Type::Owner, Texts(20, "A"));
        touch.drag({20, 100}, {20, 100 + distance}, 4);
        settle();
        EXPECT_FALSE(shows("Share"));
        tapAndSettle(rightBarButton);
        EXPECT_TRUE(shows("RESET")) << distance;
        closeAtOnce();
    }
}

TEST_F(EntryListEditorTest, AListStopsGrowingAtAHundred) {
    // A list of 99 grows to 100 without a message. At 100 the entry is refused with the message,
    // and a list that already has 101 keeps them all and gets the same message. The message is
    // thus expected just where the size does not change.
    for (const auto& [count, expected] : {std::pair<size_t, size_t>{99, 100}, {100, 100}, {101, 101}}) {
        QVTableLayer* table = openEditor(Type::Owner, Texts(count, "A"))->getTableLayer();
        table->scrollToRowAtIndexPathAtScrollPosition(table->indexPathForLastRow(), QVTableLayerScrollPosition::Top,
                                                      false);
        pick("+");
        EXPECT_THAT(entries(), SizeIs(expected));
        EXPECT_EQ(shows("A list can hold up to 100 entries."), count == expected);
        // The dialog is there only when the entry was refused.
        if (dialog()) answer("OK");
        closeAtOnce();
    }
}

TEST_F(EntryListEditorTest, AReusedRowWithoutAColorHasAWhiteStrip) {
    Editor* editor = openEditor(Type::Viewing, {"A"});
    // The order matters: each text that should give white follows one that gave a colour, so a
    // strip left over from the previous row would be seen. The fourth number has no effect, as 0
    // and 255 both give a solid colour, and two numbers are too few.
    const std::pair<const char*, Color> cases[] = {
        {"{200,10,20,0}", {200, 10, 20}}, {"", Color::WHITE}, {"{1,2,3,255}", {1, 2, 3}}, {"{1,2}", Color::WHITE}};
    for (const auto& [text, color] : cases) {
        // Changes the colour inside the set's own map; updateData() then makes the editor fill its
        // row again.
        set->getGameItemList()[0].editMap()["color"] = Value(text);
        editor->updateData();
        EXPECT_EQ(pixel({2, centerOf("1.").y}), color) << text;
    }
}

TEST_F(EntryListEditorTest, OnlyTheOwnerCanEdit) {
    const std::pair<Type, Texts> cases[] = {{Type::OtherUser, {"1681", "Followers", "Share"}},
                                            {Type::Viewing, {"Use", "482"}}};
    for (const auto& [editorType, labels] : cases) {
        openEditor(editorType, {"A"});
        EXPECT_THAT(texts(), AllOf(IsSupersetOf(labels), Not(Contains("+"))));
        // Typing after a tap on the title or the entry must leave both texts as they were.
        for (const char* field : {"Lunch", "A"}) {
            tapText(field);
            type("x");
            EXPECT_TRUE(shows(field));
        }
        EXPECT_THAT(menuOfRow("1."), IsEmpty());
        closeAtOnce();
    }
    // With the type cast from 7 the editor lists no rows, although the set has an entry.
    EXPECT_THAT(rowsOf(openEditor(static_cast<Type>(7), {"A"})), IsEmpty());
}

TEST_F(EntryListEditorTest, TheCodeButtonSharesACard) {
    openEditor(Type::Viewing, {"A"});
    tapText("482");
    // Gives the card time to be drawn, written to the data directory and opened as a file.
    advance(2);
    EXPECT_THAT(opened(), ElementsAre((dataDirectory() / "result_screenshot.jpg").string()));
    tapAndSettle({80, 416});
    EXPECT_THAT(handedBack, IsEmpty()) << "the tap only closes the card";
    pick("Use");
    EXPECT_THAT(handedBack, ElementsAre(set));
}

TEST_F(EntryListEditorTest, WithTwoListsEditsGoToTheSelectedOne) {
    ZRCConfiguration::Instance()->prepareService(504);
    // Opened without entries, the first list gets one blank row, while the second, "Prizes", stays
    // empty until "+" is tapped.
    Editor* editor = openEditor(Type::Owner, {});
    EXPECT_THAT(rowsOf(editor), ElementsAre("1."));
    EXPECT_FALSE(shows("Share"));

    pick("Prizes");
    EXPECT_THAT(rowsOf(editor), IsEmpty());
    pick("+");
    tapText("Enter an item");
    type("Cake");
    // The typed text must be in the second list alone; the first still holds its one blank entry.
    EXPECT_THAT(column(set->getSubInGameItemDataList()), ElementsAre("Cake"));
    EXPECT_THAT(entries(), ElementsAre(""));

    // With two lists, "Share" is no longer on the screen itself but in the menu of the bar button.
    // It opens a further menu in place of the first, so "RESET" is gone, and picking "List" closes
    // that one.
    tapAndSettle(rightBarButton);
    EXPECT_TRUE(shows("Load by code"));
    pick("Share");
    EXPECT_THAT(texts(), AllOf(IsSupersetOf({"Share code", "List"}), Not(Contains("RESET"))));
    pick("List");
    EXPECT_FALSE(shows("List"));
}

}  // namespace
}  // namespace community
