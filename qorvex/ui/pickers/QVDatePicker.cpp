/*
 * Keeps one row index for each of five date fields and turns them into a date and back. A build
 * fills the texts, sets the indexes from the scroll-to date and makes a new picker layer, which
 * then asks this object for its columns, rows and labels. A selection changes one index, fits the
 * day to the month, stores the resulting date and sends the event. The indexes of fields that the
 * mode hides are kept as well, and they still count in the date and in the range check.
 */
#include "qorvex/ui/pickers/QVDatePicker.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <span>
#include <utility>

#include "platform/engine/app/Application.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/ui/text/QVText.h"

namespace qorvex {
namespace {

// The year list holds 1970 to 2050, which is 81 rows; the column shows the first 80 of them while
// the maximum lies in 2049.
constexpr int firstYear = 1970;
constexpr int lastListedYear = 2050;
constexpr int defaultLastYear = 2049;

constexpr int rowTextTag = 100;
constexpr float rowFontSize = 18;
constexpr Color outOfRangeColor{255, 0, 0};

struct Unit {
    // Row r stands for firstValue + r, so year row 54 is 2024 and minute row 0 is minute 0.
    int firstValue;
    /// 0 for the days, which depend on the month.
    int count;
    // Shorter numbers are padded with zeros: day 5 reads 05, but month 5 reads 5.
    int minimumDigits;
    const char* korean;
    const char* english;
};

/// In the order of the fields.
constexpr Unit units[] = {
    {firstYear, lastListedYear - firstYear + 1, 1, "년", " year"},
    {1, 12, 1, "월", " month"},
    {1, 0, 2, "일", " day"},
    {0, 24, 2, "시", " hour"},
    {0, 60, 2, "분", " minute"},
};

// Sunday comes first, to match the 0 to 6 of weekday::c_encoding.
constexpr const char* weekDayNames[] = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};

/// 0 for what is no month.
int daysInMonth(int year, int month) {
    constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > std::ssize(lengths)) return 0;
    const bool isLeapYear = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return lengths[month - 1] + (month == 2 && isLeapYear);
}

/// All fields at once: set one by one on today's date, they could carry over into the next month on the way.
QXDate* localDate(int year, int month, int day, int hour, int minute, int second) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // Lets mktime work out whether summer time applies on that date; a fixed 0 could shift summer
    // dates by an hour.
    fields.tm_isdst = -1;
    return QXDate::Create()->initWithTimeIntervalSince1970(std::mktime(&fields));
}

}  // namespace

QVDatePicker::QVDatePicker() : minimumDate_(localDate(firstYear, 1, 1, 0, 0, 0)) {
    const bool isKorean = Application::getCurrentLanguage() == Language::Korean;
    for (int field = Year; field < FieldCount; ++field) {
        wheels_[field].suffix = isKorean ? units[field].korean : units[field].english;
    }
}

QVDatePicker::~QVDatePicker() {
    removePickerLayer();
}

QVDatePicker* QVDatePicker::init(const Rect& frame) {
    return init(frame, datePickerMode_);
}

QVDatePicker* QVDatePicker::init(const Rect& frame, QVDatePickerMode mode) {
    Super::init(frame);
    datePickerMode_ = mode;
    return this;
}

void QVDatePicker::setDatePickerMode(QVDatePickerMode mode) {
    // Until the layer has been added only the mode is stored, and layerDidAdd builds the wheels
    // with it.
    if (std::exchange(datePickerMode_, mode) != mode && didAdd()) reloadLayersAndData();
}

void QVDatePicker::setTextColor(QXColor* color) {
    textColor_ = color;
}

void QVDatePicker::setTextFont(QXFont* font) {
    textFont_ = font;
}

void QVDatePicker::layerDidAdd() {
    Super::layerDidAdd();
    reloadLayersAndData();
}

void QVDatePicker::reloadLayersAndData() {
    const RefPtr self(this);  // the targets hear of every column, and may remove this picker or build it anew
    // The days have a count of 0, so their list is only emptied here; getNowDate refills it below
    // for the right month.
    for (const Field field : {Year, Month, Day, Hour, Minute}) fillWheel(field, units[field].count);
    if (!maximumDate_) maximumDate_ = localDate(defaultLastYear, 12, 31, 23, 59, 59);
    const std::vector<long> startRows = getNowDate(scrollToDate_);

    removePickerLayer();
    // The local reference keeps this picker usable for the whole loop even if a target starts
    // another build, which replaces pickerLayer_ and takes the delegate away from this one.
    const RefPtr picker = QVPickerLayer::Create()->init(getBounds());
    pickerLayer_ = picker;
    picker->setDelegate(this);
    picker->setDataSource(this);
    picker->setTouchDepth(getTouchDepth());
    addChild(picker);
    for (long component = 0; component < std::ssize(startRows); ++component) {
        picker->selectRowInComponent(startRows[component], component, false);
    }
}

void QVDatePicker::removePickerLayer() {
    // The member is emptied first, so a nested call finds nothing left to remove.
    const RefPtr picker = std::exchange(pickerLayer_, nullptr);
    if (!picker) return;
    // A picker that is reporting a selection outlives its removal.
    picker->setDelegate(nullptr);
    picker->setDataSource(nullptr);
    picker->removeFromParent();
}

// Fields and columns

const std::vector<QVDatePicker::Column>& QVDatePicker::columns() const {
    static const std::vector<Column> none;
    // Indexed by the number of the mode. The fractions of each mode add up to 1, and Year, where
    // present, comes first, which getNowDate counts on.
    static const std::vector<Column> byMode[] = {
        {{Year, 0.3f}, {Month, 0.175f}, {Day, 0.175f}, {Hour, 0.175f}, {Minute, 0.175f}},
        {{Year, 0.4f}, {Month, 0.3f}, {Day, 0.3f}},
        {{Month, 0.34f}, {Day, 0.22f}, {Hour, 0.22f}, {Minute, 0.22f}},
        {{Hour, 0.5f}, {Minute, 0.5f}},
    };
    return datePickerMode_ >= 0 && datePickerMode_ < std::ssize(byMode) ? byMode[datePickerMode_] : none;
}

const QVDatePicker::Column* QVDatePicker::columnAt(long component) const {
    return component >= 0 && component < std::ssize(columns()) ? &columns()[component] : nullptr;
}

QVDatePicker::Fields QVDatePicker::fieldsOf(const QXDate& date) {
    return {date.getYear(), date.getMonth(), date.getDay(), date.getHour(), date.getMinute()};
}

QVDatePicker::Fields QVDatePicker::selectedFields() const {
    Fields fields;
    for (int field = Year; field < FieldCount; ++field) {
        fields[field] = units[field].firstValue + static_cast<int>(wheels_[field].index);
    }
    return fields;
}

QXDate* QVDatePicker::selectedDate() const {
    const auto [year, month, day, hour, minute] = selectedFields();
    return localDate(year, month, day, hour, minute, 0);
}

int QVDatePicker::lastYear() const {
    // A maximum in 2060 gives 2050 and one in 1960 gives 1970, so the year column has at least one
    // row and no more rows than there are texts.
    return maximumDate_ ? std::clamp(maximumDate_->getYear(), firstYear, lastListedYear) : defaultLastYear;
}

void QVDatePicker::fillWheel(Field field, int count) {
    Wheel& wheel = wheels_[field];
    const Unit& unit = units[field];
    wheel.texts.clear();
    for (int row = 0; row < count; ++row) {
        wheel.texts.push_back(
            QXStringUtils::format("%0*d%s", unit.minimumDigits, unit.firstValue + row, wheel.suffix.c_str()));
    }
}

int QVDatePicker::daysfromYear(int year, int month) {
    const int days = daysInMonth(year, month);
    if (days > 0) setDayArray(days);
    return days;
}

void QVDatePicker::fitDaysToMonth() {
    const Fields selected = selectedFields();
    // On going from 31 January to February 2023 the index 30 becomes min(30, 28 - 1) = 27, the
    // 28th. daysfromYear refills the day texts on the way.
    wheels_[Day].index = std::min(wheels_[Day].index, daysfromYear(selected[Year], selected[Month]) - 1L);
}

std::vector<long> QVDatePicker::getNowDate(const QXDate* date) {
    Fields fields = fieldsOf(date ? *date : *QXDate::Create());
    const bool showsYear = columnAt(0) && columnAt(0)->field == Year;
    // Without a year column the maximum does not limit the hidden year; only the end of the list
    // does.
    fields[Year] = std::clamp(fields[Year], firstYear, showsYear ? lastYear() : lastListedYear);
    for (int field = Year; field < FieldCount; ++field) wheels_[field].index = fields[field] - units[field].firstValue;
    // The clamp can change the length of the month: 29 February 2052 moves to 2050 or earlier, and
    // a year without that day ends on the 28th.
    fitDaysToMonth();
    date_ = selectedDate();

    std::vector<long> rows;
    for (const Column& column : columns()) rows.push_back(wheels_[column.field].index);
    return rows;
}

bool QVDatePicker::isOutOfRange(Field field, long row) const {
    // Only the fields down to this one are compared. With a minimum of 15 March 2024 and March
    // 2024 selected, February and day 14 are out of range, but the year 2024 is not. With 2025
    // selected, no month or day falls below the minimum.
    Fields shown = selectedFields();
    shown[field] = units[field].firstValue + static_cast<int>(row);
    const auto isBefore = [count = field + 1U](const Fields& first, const Fields& second) {
        return std::ranges::lexicographical_compare(std::span(first).first(count), std::span(second).first(count));
    };
    return (minimumDate_ && isBefore(shown, fieldsOf(*minimumDate_))) ||
           (maximumDate_ && isBefore(fieldsOf(*maximumDate_), shown));
}

// The wheels' data source and delegate

long QVDatePicker::numberOfComponentsInPickerLayer(QVPickerLayer*) {
    return std::ssize(columns());
}

long QVDatePicker::pickerLayerNumberOfRowsInComponent(QVPickerLayer*, long component) {
    const Column* column = columnAt(component);
    if (!column) return 0;
    if (column->field == Year) return lastYear() - firstYear + 1;
    if (column->field != Day) return units[column->field].count;
    const Fields selected = selectedFields();
    // Asking for the count also refills the day texts, so rows and texts agree.
    return daysfromYear(selected[Year], selected[Month]);
}

float QVDatePicker::pickerLayerWidthForComponent(QVPickerLayer*, long component) {
    const Column* column = columnAt(component);
    return column ? getWidth() * column->widthFraction : 0;
}

QVLayer* QVDatePicker::pickerLayerLayerForComponentInRect(QVPickerLayer*, long, const Rect& rect) {
    auto* layer = QVLayer::Create()->init({Vec2::ZERO, rect.size});
    auto* text = QVText::Create()->init(layer->getBounds());
    text->setTextAlign(QXAlign::Center);
    text->setFont(QXFont::Create()->init(rowFontSize));
    // The tag is how pickerLayerSetDataForLayerRowInComponent finds the label again.
    text->setTag(rowTextTag);
    layer->addChild(text);
    return layer;
}

void QVDatePicker::pickerLayerSetDataForLayerRowInComponent(QVPickerLayer*, QVLayer* layer, long row, long component) {
    auto* text = layer ? kindCast<QVText>(layer->getChildByTag(rowTextTag)) : nullptr;
    if (!text) return;
    const Column* column = columnAt(component);
    // A row past the end, such as row 30 when the list holds 28 days, is shown blank.
    const bool exists = column && row >= 0 && row < std::ssize(wheels_[column->field].texts);
    const Color marking = exists && isOutOfRange(column->field, row) ? outOfRangeColor : Color::BLACK;

    text->setText(exists ? wheels_[column->field].texts[row] : "");
    if (textFont_) text->setFont(textFont_);
    text->setTextColor(textColor_ ? textColor_.get() : QXColor::Create()->init(marking));
}

void QVDatePicker::pickerLayerDidSelectRowInComponent(QVPickerLayer* picker, long row, long component) {
    if (const Column* column = columnAt(component)) {
        // For the day column the count depends on the year and month already stored. It is at
        // least 1 for each column, so the upper bound does not fall below 0, as std::clamp
        // requires.
        wheels_[column->field].index = std::clamp(row, 0L, pickerLayerNumberOfRowsInComponent(picker, component) - 1);
        // A new year or month can be shorter, so the day is fitted before the wheels are reloaded.
        fitDaysToMonth();
    }
    if (pickerLayer_) pickerLayer_->reloadData();
    playTheDelegate();
}

void QVDatePicker::playTheDelegate() {
    // Stores the new date_ and, where the year column is shown, pulls the year back to a maximum
    // that was lowered since the build.
    getNowDate(selectedDate());
    for (long component = 0; pickerLayer_ && component < std::ssize(columns()); ++component) {
        pickerLayer_->reloadDataInComponent(component);
    }
    // Sent last, when date_ and the indexes agree, because a target may read the date or remove
    // this picker.
    sendActionsForControlEvents(QVControlEventValueChanged);
}

// Helpers for callers

std::string QVDatePicker::getWeekDayWithYear(const std::string& year, const std::string& month,
                                             const std::string& day) const {
    // The calendar repeats itself every 400 years.
    const int yearInCycle = Value(year).asInt() % 400;
    const int monthNumber = Value(month).asInt();
    const int dayNumber = Value(day).asInt();
    // daysInMonth gives 0 for month 13, so this one test turns away bad months as well as bad
    // days.
    if (dayNumber < 1 || dayNumber > daysInMonth(yearInCycle, monthNumber)) return "";
    // 400 years are 146097 days, exactly 20871 weeks, so 1 January 2024 can be looked up as 1
    // January 24: a Monday, index 1. The remainder also stays within the range of
    // std::chrono::year.
    const std::chrono::sys_days date = std::chrono::year(yearInCycle) / monthNumber / dayNumber;
    return weekDayNames[std::chrono::weekday(date).c_encoding()];
}

int QVDatePicker::findMinuteIndex(const Value& value) const {
    // Minutes start at 0, so a minute is its own row: 30 gives 30. The number is not checked
    // against the 60 rows.
    return value.asInt();
}

ValueVector QVDatePicker::ishave(ValueVector& values) const {
    values.clear();
    return {};
}

}  // namespace qorvex
