/*
 * Keeps an instant and its local calendar fields in step. The init methods, the field setters and
 * the date arithmetic end in `initWithTimeIntervalSince1970`, which bounds the seconds, stores
 * them and derives the fields again. The setters work the other way round first: they change one
 * field and let `mktime` turn the set back into seconds. The getters only read the derived fields.
 */
#include "qorvex/foundation/values/QXDate.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/base/Clock.h"
#include "platform/engine/base/SaturatingCast.h"
#include "qorvex/foundation/text/QXStringUtils.h"

namespace qorvex {

namespace {

constexpr long referenceDate = 978307200;
constexpr long secondsPerHour = 3600;
constexpr long firstYear = 1900;

// A billion years either way: sums of such intervals cannot overflow, and their years fit an int.
constexpr long longestInterval = 1L << 55;

long bounded(long seconds) {
    return std::clamp(seconds, -longestInterval, longestInterval);
}

// Rounds down, so half a second before 1970 is -1, where a plain cast would give 0.
long currentSeconds() {
    return saturatingCast<long>(std::floor(Clock::now()));
}

}  // namespace

QXDate::QXDate() : seconds_(currentSeconds()) {
    _update();
}

double QXDate::timeNow() {
    return Clock::now() - referenceDate;
}

long QXDate::timeIntervalFromDateFormat(const std::string& format, const std::string& text) {
    // The zeroed fields leave `tm_isdst` at 0, which is why `mktime` takes the text as standard
    // time.
    if (text.empty()) return 0;
    std::tm fields{};
    strptime(text.c_str(), format.c_str(), &fields);
    return std::mktime(&fields);
}

QXDate* QXDate::initWithTimeIntervalSinceNow(long seconds) {
    return initWithTimeIntervalSince1970(seconds_ + bounded(seconds));
}

QXDate* QXDate::initWithTimeIntervalSinceReferenceDate(long seconds) {
    return initWithTimeIntervalSince1970(referenceDate + bounded(seconds));
}

QXDate* QXDate::initWithTimeIntervalSince1970(long seconds) {
    seconds_ = bounded(seconds);
    _update();
    return this;
}

void QXDate::setDateFormat(const std::string& format, const std::string& text) {
    if (!text.empty()) initWithTimeIntervalSince1970(timeIntervalFromDateFormat(format, text));
}

long QXDate::timeIntervalSinceReferenceDate() const {
    return seconds_ - referenceDate;
}

std::string QXDate::timeIntervalSince1970String() const {
    return std::to_string(seconds_);
}

long QXDate::timeIntervalSinceDate(const QXDate* other) const {
    // Both instants are bounded, so the difference cannot overflow. Null counts as no distance.
    return other ? seconds_ - other->seconds_ : 0;
}

long QXDate::timeIntervalSinceNow() const {
    return seconds_ - currentSeconds();
}

QXDate* QXDate::dateByAddingTimeInterval(long seconds) const {
    // The new object starts at the current time and is then set outright, so this date stays as it
    // is.
    return Create()->initWithTimeIntervalSince1970(seconds_ + bounded(seconds));
}

QXDate* QXDate::dateByAddingHour(int hours) const {
    // The constant is a long, so the product is too: 600000 hours make 2160000000 seconds, more
    // than an int holds.
    return dateByAddingTimeInterval(hours * secondsPerHour);
}

int QXDate::getYear() const {
    return static_cast<int>(fields_.tm_year + firstYear);
}

void QXDate::setYear(int year) {
    setField(&std::tm::tm_year, year - firstYear);
}

int QXDate::getMonth() const {
    return fields_.tm_mon + 1;
}

void QXDate::setMonth(int month) {
    // The carry depends on the other fields: on 31 January, month 2 means 31 February and lands on
    // 2 or 3 March. When several fields change, the order of the setters therefore matters.
    setField(&std::tm::tm_mon, month - 1L);
}

int QXDate::getWeek() const {
    return fields_.tm_wday;
}

int QXDate::getDay() const {
    return fields_.tm_mday;
}

void QXDate::setDay(int day) {
    setField(&std::tm::tm_mday, day);
}

int QXDate::getHour() const {
    return fields_.tm_hour;
}

void QXDate::setHour(int hour) {
    setField(&std::tm::tm_hour, hour);
}

int QXDate::getMinute() const {
    return fields_.tm_min;
}

void QXDate::setMinute(int minute) {
    setField(&std::tm::tm_min, minute);
}

int QXDate::getSecond() const {
    return fields_.tm_sec;
}

void QXDate::setSecond(int second) {
    setField(&std::tm::tm_sec, second);
}

int QXDate::compare(const QXDate* other) const {
    // Only the sign of the interval counts. Against null it is 0, so the dates compare as equal.
    const long interval = timeIntervalSinceDate(other);
    return (interval > 0) - (interval < 0);
}

std::string QXDate::getDescription() const {
    return QXStringUtils::format("<QXDate - %d/%d/%d %d:%d:%d>", getYear(), getMonth(), getDay(), getHour(),
                                 getMinute(), getSecond());
}

QXDate* QXDate::clone() const {
    return dateByAddingTimeInterval(0);
}

void QXDate::_update() {
    // `localtime_r` need not read the time zone setting itself, so without this a changed zone
    // could go unnoticed.
    tzset();
    const std::time_t instant = seconds_;
    localtime_r(&instant, &fields_);
}

void QXDate::setField(int std::tm::*field, long value) {
    fields_.*field = static_cast<int>(value);
    // The new date may lie on the other side of a change to or from daylight saving.
    fields_.tm_isdst = -1;
    // `mktime` accepts fields out of range, such as minute 75, and gives the instant they add up
    // to.
    initWithTimeIntervalSince1970(std::mktime(&fields_));
}

}  // namespace qorvex
