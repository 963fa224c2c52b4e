#pragma once

#include <ctime>
#include <string>

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// An instant in whole seconds with its local calendar fields. A new date holds the current time. The reference date
/// is the start of 2001, UTC. The setters carry over: day 32 of January is 1 February.
class QXDate : public QXObject, public Clonable {
    QX_CLASS(QXDate, QXObject)

public:
    QXDate();

    /// Seconds since the reference date, with their fraction.
    static double timeNow();
    /// Seconds since 1970 of a local standard time in a `strptime` format; 0 for an empty text.
    static long timeIntervalFromDateFormat(const std::string& format, const std::string& text);

    /// Moves the date from where it stands, which for a new date is now.
    virtual QXDate* initWithTimeIntervalSinceNow(long seconds);
    virtual QXDate* initWithTimeIntervalSinceReferenceDate(long seconds);
    virtual QXDate* initWithTimeIntervalSince1970(long seconds);
    /// Reads `text` as `timeIntervalFromDateFormat` does; an empty text changes nothing.
    void setDateFormat(const std::string& format, const std::string& text);

    long timeIntervalSinceReferenceDate() const;
    long timeIntervalSince1970() const { return seconds_; }
    std::string timeIntervalSince1970String() const;
    long timeIntervalSinceDate(const QXDate* other) const;
    long timeIntervalSinceNow() const;

    QXDate* dateByAddingTimeInterval(long seconds) const;
    QXDate* dateByAddingHour(int hours) const;

    virtual int getYear() const;
    virtual void setYear(int year);
    /// 1 to 12.
    virtual int getMonth() const;
    virtual void setMonth(int month);
    /// The day of the week; Sunday is 0.
    virtual int getWeek() const;
    virtual int getDay() const;
    virtual void setDay(int day);
    virtual int getHour() const;
    virtual void setHour(int hour);
    virtual int getMinute() const;
    virtual void setMinute(int minute);
    virtual int getSecond() const;
    virtual void setSecond(int second);

    /// 1 when this date is the later one, -1 when the earlier, else 0.
    int compare(const QXDate* other) const;

    std::string getDescription() const override;
    QXDate* clone() const override;

    /// Derives the calendar fields from the instant again, as after a change of time zone.
    void _update();

private:
    void setField(int std::tm::*field, long value);

    long seconds_ = 0;
    std::tm fields_{};
};

}  // namespace qorvex
