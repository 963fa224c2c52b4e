/*
 * Checks the date picker's columns, its date and its limits, mostly through what is drawn.
 * makePicker() creates the picker and sets its start date without showing it, so a test can add
 * limits first and call show() afterwards. Rows count from 0: row 0 is 1970 in the year column,
 * January in the month column and the 1st in the day column. EventLog records the picker's control
 * events, and take() empties it between steps.
 */
#include "platform/engine/base/Clock.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/ui/pickers/QVDatePicker.h"
#include "qorvex/ui/text/QVText.h"
#include "tests/support/EventLog.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using testing::IsSupersetOf;

QXDate* date(const char* text) {
    QXDate* result = QXDate::Create();
    result->setDateFormat("%Y-%m-%d %H:%M", text);
    return result;
}

class QVDatePickerTest : public support::FrameworkTest {
protected:
    void makePicker(const char* start, QVDatePickerMode mode = QVDatePickerModeDate) {
        picker = events.listenTo(QVDatePicker::Create()->init({0, 0, 320, 200}, mode));
        picker->setScrollToDate(date(start));
    }

    void select(long component, long row) { picker->getPickerLayer()->selectRowInComponent(row, component, false); }
    long rows(long component) {
        return picker->getPickerLayer()->tableLayerForComponent(component)->numberOfRowsInSection(0);
    }
    std::string shownDate() { return picker->getDate()->getDescription(); }

    // The picker is 200 high, so the chosen row is centred at y = 100; texts within 1 of that line
    // belong to it.
    std::vector<std::string> middleRow() {
        std::vector<std::string> row;
        for (const auto& [text, center] : visibleTexts()) {
            if (std::abs(center.y - 100) < 1) row.push_back(text);
        }
        return row;
    }

    // Asks the picker for a cell and has it filled as the picker layer would, so a row can be
    // checked without scrolling to it. The text is the cell's child with tag 100.
    bool isRed(long component, long row) {
        QVLayer* layer = picker->pickerLayerLayerForComponentInRect(nullptr, component, {0, 0, 100, 40});
        picker->pickerLayerSetDataForLayerRowInComponent(nullptr, layer, row, component);
        return kindCast<QVText>(layer->getChildByTag(100))->getTextColor()->getColor4B() == Color{255, 0, 0};
    }

    support::EventLog events;
    QVDatePicker* picker = nullptr;
};

TEST_F(QVDatePickerTest, StartsAtItsDateWhateverDayItIsToday) {
    // Today is the 31st, a day February lacks, so mixing today's date into the start date would
    // show.
    Clock::set(static_cast<double>(date("2025-01-31 12:00")->timeIntervalSince1970()));
    makePicker("2024-02-10 09:05");
    show(picker);
    EXPECT_EQ(shownDate(), "<QXDate - 2024/2/10 9:5:0>");
    EXPECT_THAT(middleRow(), testing::ElementsAre("2024 year", "2 month", "10 day"));
    EXPECT_EQ(rows(0), 80);
    // 2024 is a leap year, so its February has 29 rows.
    EXPECT_EQ(rows(2), 29);
    // One event for each of the three columns as they take their first rows.
    EXPECT_EQ(events.take().size(), 3);
}

TEST_F(QVDatePickerTest, ANewModeStartsAgainInTheLanguageOfThePicker) {
    setLanguage("ko");
    makePicker("2024-02-10 09:05", QVDatePickerModeTime);
    show(picker);
    select(0, 20);
    EXPECT_EQ(shownDate(), "<QXDate - 2024/2/10 20:5:0>");
    events.take();

    picker->setDatePickerMode(QVDatePickerModeDateAndTime);
    // The hour is back at 09 from the start date; the 20 chosen in the former mode is not carried
    // over.
    EXPECT_THAT(middleRow(), testing::ElementsAre("2024년", "2월", "10일", "09시", "05분"));
    EXPECT_EQ(events.take().size(), 5);
    // 7 is none of the modes, which leaves the picker without columns and texts.
    picker->setDatePickerMode(static_cast<QVDatePickerMode>(7));
    EXPECT_THAT(texts(), testing::IsEmpty());
}

TEST_F(QVDatePickerTest, DraggingToAShorterMonthLowersTheDay) {
    makePicker("2023-01-31 12:00");
    show(picker);
    events.take();
    // Dragging up in the middle column brings the next month, February, to the centre; the three
    // seconds that follow let it settle.
    touch.drag({170, 80}, {170, 125}, 2);
    advance(3);
    EXPECT_EQ(shownDate(), "<QXDate - 2023/2/28 12:0:0>");
    EXPECT_THAT(middleRow(), testing::ElementsAre("2023 year", "2 month", "28 day"));
    // The day falls from 31 to 28 along with the month, but one event is sent for both.
    EXPECT_THAT(events.take(), testing::ElementsAre(QVControlEventValueChanged));

    select(1, 2);
    // The longer month brings back the rows after 28 but does not restore the 31 from the start.
    EXPECT_THAT(middleRow(), testing::ElementsAre("2023 year", "3 month", "28 day"));
    EXPECT_THAT(texts(), IsSupersetOf({"30 day"}));
}

TEST_F(QVDatePickerTest, MarksTheRowsBeyondItsLimits) {
    makePicker("2020-03-20 12:00");
    picker->setMinimumDate(date("2020-03-15 12:00"));
    picker->setMaximumDate(date("2020-06-10 12:00"));
    show(picker);
    // Year row 49 is 2019 and row 50 is 2020. In the month column, rows 1 and 6 are February and
    // July, outside March to June. Day rows 13 and 14 are the 14th and 15th, judged in the
    // selected month, March.
    const struct {
        long component, row;
        bool isRed;
    } cases[] = {{0, 49, true}, {0, 50, false}, {1, 1, true},  {1, 5, false},
                 {1, 6, true},  {2, 13, true},  {2, 14, false}};
    for (const auto& [component, row, red] : cases) EXPECT_EQ(isRed(component, row), red) << component << " " << row;

    // In June the upper limit decides instead: row 9 is the 10th, still allowed, and row 10 the
    // 11th.
    select(1, 5);
    EXPECT_FALSE(isRed(2, 9));
    EXPECT_TRUE(isRed(2, 10));
    picker->setMinimumDate(nullptr);
    EXPECT_FALSE(isRed(0, 0));
    picker->setTextColor(QXColor::Create()->init(Color::BLACK));
    // A text colour set by the caller replaces the red mark, even beyond the limit.
    EXPECT_FALSE(isRed(2, 10));
}

TEST_F(QVDatePickerTest, YearsBeyondTheListAreClamped) {
    // 1960 becomes 1970, which is no leap year, so the 29th also drops to the 28th. 2100 stops at
    // 2050 although the maximum allows more, and a maximum before the list still leaves 1970.
    const struct {
        const char *start, *maximum, *shown;
    } cases[] = {{"1960-02-29 12:00", "2030-01-01 12:00", "<QXDate - 1970/2/28 12:0:0>"},
                 {"2100-01-05 12:00", "2200-01-01 12:00", "<QXDate - 2050/1/5 12:0:0>"},
                 {"2024-01-05 12:00", "1900-01-01 12:00", "<QXDate - 1970/1/5 12:0:0>"}};
    for (const auto& [start, maximum, shown] : cases) {
        makePicker(start);
        picker->setMaximumDate(date(maximum));
        show(picker);
        EXPECT_EQ(shownDate(), shown);
    }
}

TEST_F(QVDatePickerTest, KnowsTheCalendar) {
    picker = QVDatePicker::Create();
    EXPECT_EQ(picker->daysfromYear(2000, 2), 29);
    // A century is a leap year only if 400 divides it, so 2000 has the 29th and 2100 does not.
    EXPECT_EQ(picker->daysfromYear(2100, 2), 28);
    EXPECT_EQ(picker->daysfromYear(2024, 13), 0);
    EXPECT_EQ(picker->getWeekDayWithYear("2024", "3", "1"), "周五");
    // Texts as the columns show them work too: the unit and the leading zero are ignored.
    EXPECT_EQ(picker->getWeekDayWithYear("2000 year", "1 month", "02 day"), "周日");
    // A day that the month does not have gives an empty text.
    EXPECT_EQ(picker->getWeekDayWithYear("2023", "2", "29"), "");
}

}  // namespace
}  // namespace qorvex
