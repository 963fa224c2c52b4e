/*
 * Checks QXDate against a clock and time zones that the tests set themselves.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "platform/engine/base/Clock.h"
#include "qorvex/foundation/values/QXDate.h"

namespace qorvex {
namespace {

QXDate* dateIn(const char* zone, long seconds) {
    // TZ belongs to the whole process, so a test sets its zone before it reads local fields.
    setenv("TZ", zone, 1);
    return QXDate::Create()->initWithTimeIntervalSince1970(seconds);
}

TEST(QXDateTest, FollowsTheClockAndCountsFrom2001) {
    EXPECT_EQ(dateIn("UTC0", 978307200)->getDescription(), "<QXDate - 2001/1/1 0:0:0>");
    Clock::set(978307260.5);
    EXPECT_EQ(QXDate::timeNow(), 60.5);
    const QXDate* later = QXDate::Create()->initWithTimeIntervalSinceNow(10)->dateByAddingHour(1);
    // 60.5 + 10 + 3600 would be 3670.5; the fraction is dropped.
    EXPECT_EQ(later->timeIntervalSinceReferenceDate(), 3670);
    EXPECT_EQ(later->timeIntervalSinceNow(), 3610);
    EXPECT_EQ(later->compare(QXDate::Create()), 1);
}

TEST(QXDateTest, ParsesLocalTimeAndCarriesOver) {
    QXDate* date = dateIn("KST-9", 0);
    date->setDateFormat("%Y-%m-%d %H", "2020-03-15 09");
    EXPECT_EQ(date->timeIntervalSince1970String(), "1584230400");
    EXPECT_EQ(date->getWeek(), 0);
    date->setMonth(13);
    EXPECT_EQ(date->getDescription(), "<QXDate - 2021/1/15 9:0:0>");
}

TEST(QXDateTest, ASetterKeepsTheTimeOfDayAcrossDaylightSaving) {
    // The start is in summer time. Keeping the offset instead of the local time would land at
    // 23:30 on January 14.
    QXDate* date = dateIn("EST5EDT,M3.2.0,M11.1.0", 1594787400);
    ASSERT_EQ(date->getDescription(), "<QXDate - 2020/7/15 0:30:0>");
    date->setMonth(1);
    EXPECT_EQ(date->getDescription(), "<QXDate - 2020/1/15 0:30:0>");
}

}  // namespace
}  // namespace qorvex
