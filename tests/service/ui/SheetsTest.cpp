/*
 * Opens action and date sheets, taps their rows and buttons, and checks what is reported and when
 * the sheet is destroyed. makeSheet() and the date test write each callback into the answers
 * vector, so a doubled or wrong answer shows up there. present() opens a sheet and hands back a
 * weak reference, which expires once nothing owns the sheet any more.
 */
#include "qorvex/ui/pickers/QVDatePicker.h"
#include "service/ui/sheets/ZRCDatePickerLayer.h"
#include "service/ui/sheets/ZRCSelectActivityAction.h"
#include "tests/support/ServiceTest.h"

namespace service {
namespace {

using testing::ElementsAre;
using Style = ZRCSelectActivityActionStyle;

class SheetsTest : public support::ServiceTest {
protected:
    static ZRCSelectActivityAction::Items makeItems(int count) {
        ZRCSelectActivityAction::Items items;
        for (int index = 0; index < count; ++index) {
            // The title is the index, so "1" is the second item.
            items.emplace_back(ZRCSelectActivityActionData::Create()->init(ValueMap{{"title", Value(index)}}));
        }
        return items;
    }

    ZRCSelectActivityAction* makeSheet(Style style, int count) {
        return ZRCSelectActivityAction::Create()->init(
            style, makeItems(count), [this](auto*, auto* item) { answers.push_back(item->getTitle().asString()); },
            [this](QXError*) { answers.emplace_back("failed"); });
    }

    WeakRef<QVActivityAction> present(QVActivityAction* sheet) {
        sheet->show();
        // Lets the opening animation finish before a test taps.
        advance(0.3);
        return sheet;
    }

    std::vector<std::string> answers;
};

TEST_F(SheetsTest, ARowIsReportedOnceAndClosesTheSheet) {
    const auto sheet = present(makeSheet(Style::Table, 5));
    tapText("1");
    // The sheet is still closing; this tap must add no second answer.
    tapText("1");
    advance(0.35);
    EXPECT_THAT(answers, ElementsAre("1"));
    EXPECT_TRUE(sheet.expired());
}

TEST_F(SheetsTest, WithoutACallbackOnlyTheDoneButtonCloses) {
    const auto sheet = present(ZRCSelectActivityAction::Create()->init(Style::Table, makeItems(2), {}, {}));
    tapText("1");
    // A point beside the panel, which must not dismiss the sheet either.
    touch.tap({5, 5});
    advance(0.5);
    EXPECT_FALSE(sheet.expired());
    tapText("Cancel");
    advance(0.35);
    EXPECT_TRUE(sheet.expired());
}

TEST_F(SheetsTest, ButtonsShareThePanelsWidth) {
    ZRCSelectActivityAction* sheet = makeSheet(Style::Buttons, 4);
    sheet->setTitle("Title");
    sheet->setDescriptionString("Description");
    sheet->setText("Text");
    present(sheet);
    // No done title is among the texts, so this style shows no such button.
    EXPECT_THAT(texts(), testing::UnorderedElementsAre("Title", "Description", "Text", "0", "1", "2", "3"));

    // The panel is 260 x 300, from (30, 90) on; this is just inside the third button.
    touch.tap({30 + 2 * 65 + 2, 92});
    EXPECT_THAT(answers, ElementsAre("2"));
}

TEST_F(SheetsTest, TheCallbackMayRemoveTheSheet) {
    for (const Style style : {Style::Table, Style::Buttons}) {
        // The sheet may be destroyed inside its own tap handling, which must not touch it
        // afterwards. No time passes before the check below.
        const auto remove = [](ZRCSelectActivityAction* sender, auto*) { sender->removeFromParent(); };
        const auto sheet = present(ZRCSelectActivityAction::Create()->init(style, makeItems(2), remove, {}));
        tapText("1");
        EXPECT_TRUE(sheet.expired());
    }
}

TEST_F(SheetsTest, TheBodyGrowsWithTheItemsAndTheDoneTitleFollowsTheLanguage) {
    // The height is 60 plus 40 for each row, kept between 180 and 260: four rows give 220, none is
    // raised to 180, and nine would need 420 but stop at 260.
    for (const auto& [count, height] : {std::pair{0, 180}, {3, 180}, {4, 220}, {5, 260}, {9, 260}}) {
        EXPECT_EQ(makeSheet(Style::Table, count)->getContainerHeight(), height) << count;
    }
    EXPECT_EQ(makeSheet(Style::Buttons, 1)->getDoneButtonTitle(), "Done");
    setLanguage("ko");
    EXPECT_EQ(makeSheet(Style::Table, 1)->getDoneButtonTitle(), "닫기");
    // In the same language this style gets another title than the table.
    EXPECT_EQ(makeSheet(Style{2}, 1)->getDoneButtonTitle(), "확인");
}

TEST_F(SheetsTest, TheDateSheetAnswersOnceThroughEitherButton) {
    const auto onDate = [this](ZRCDatePickerLayer* sheet) {
        answers.emplace_back(sheet->getDatePicker()->getDate() ? "date" : "no date");
    };
    // Cancelling passes a null error, which tells it from a failure.
    const auto onCancel = [this](QXError* error) { answers.emplace_back(error ? "error" : "cancelled"); };
    // The right button confirms and the left one cancels; each is tapped twice but may answer
    // once.
    for (const float x : {300.0f, 20.0f}) {
        const auto sheet = present(ZRCDatePickerLayer::Create()->init(onDate, onCancel));
        touch.tap({x, 220});
        touch.tap({x, 220});
        advance(0.35);
        EXPECT_TRUE(sheet.expired());
    }
    EXPECT_THAT(answers, ElementsAre("date", "cancelled"));
}

}  // namespace
}  // namespace service
