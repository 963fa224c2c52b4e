#pragma once

#include <string>

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

class QXString;

/// A number held as its decimal text. Reals have six decimals, and booleans are "true" and "false".
class QXNumber : public QXObject, public Clonable {
    QX_CLASS(QXNumber, QXObject)

public:
    static QXNumber* createWithChar(const char* text);
    static QXNumber* createWithShort(short value);
    static QXNumber* createWithUnsignedShort(unsigned short value);
    static QXNumber* createWithInt(int value);
    static QXNumber* createWithUnsignedInt(unsigned value);
    static QXNumber* createWithLong(long value);
    static QXNumber* createWithUnsignedLong(unsigned long value);
    static QXNumber* createWithLongLong(long long value);
    static QXNumber* createWithUnsignedLongLong(unsigned long long value);
    static QXNumber* createWithInteger(long value);
    static QXNumber* createWithUnsignedInteger(unsigned long value);
    static QXNumber* createWithFloat(float value);
    static QXNumber* createWithDouble(double value);
    static QXNumber* createWithBool(bool value);

    void setChar(const char* text);
    void setShort(short value);
    void setUnsignedShort(unsigned short value);
    void setInt(int value);
    void setUnsignedInt(unsigned value);
    void setLong(long value);
    void setUnsignedLong(unsigned long value);
    void setLongLong(long long value);
    void setUnsignedLongLong(unsigned long long value);
    void setInteger(long value);
    void setUnsignedInteger(unsigned long value);
    void setFloat(float value);
    void setDouble(double value);
    void setBool(bool value);

    const char* charValue() const { return text_.c_str(); }
    int intValue() const;
    long longValue() const;
    float floatValue() const;
    double doubleValue() const;
    /// True for the texts "1" and "true" only, so 2 and 1.0 are false.
    bool boolValue() const;
    virtual QXString* stringValue() const;

    std::string getDescription() const override { return text_; }
    QXNumber* clone() const override;

private:
    std::string text_;
};

// For a number that may be null, which reads as 0 or false.
int intValue(const QXNumber* number);
long longValue(const QXNumber* number);
float floatValue(const QXNumber* number);
bool boolValue(const QXNumber* number);

}  // namespace qorvex
