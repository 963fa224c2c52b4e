/*
 * Turns numbers into text on the way in and parses the text on the way out. Each factory hands its
 * matching setter to `createWith`, which makes the object and applies the setter. All setters
 * overwrite the same text, and nothing records which type it came from. The getters parse anew on
 * each call, the integer ones through `longValue` and the real ones through `doubleValue`. The
 * free functions put a null check in front.
 */
#include "qorvex/foundation/values/QXNumber.h"

#include <cstdlib>

#include "qorvex/foundation/text/QXString.h"

namespace qorvex {

namespace {

// `T` is deduced from both arguments, so a setter whose parameter type differs from the value's
// does not compile.
template <class T>
QXNumber* createWith(void (QXNumber::*setter)(T), T value) {
    QXNumber* number = QXNumber::Create();
    (number->*setter)(value);
    return number;
}

}  // namespace

QXNumber* QXNumber::createWithChar(const char* text) {
    return createWith(&QXNumber::setChar, text);
}

QXNumber* QXNumber::createWithShort(short value) {
    return createWith(&QXNumber::setShort, value);
}

QXNumber* QXNumber::createWithUnsignedShort(unsigned short value) {
    return createWith(&QXNumber::setUnsignedShort, value);
}

QXNumber* QXNumber::createWithInt(int value) {
    return createWith(&QXNumber::setInt, value);
}

QXNumber* QXNumber::createWithUnsignedInt(unsigned value) {
    return createWith(&QXNumber::setUnsignedInt, value);
}

QXNumber* QXNumber::createWithLong(long value) {
    return createWith(&QXNumber::setLong, value);
}

QXNumber* QXNumber::createWithUnsignedLong(unsigned long value) {
    return createWith(&QXNumber::setUnsignedLong, value);
}

QXNumber* QXNumber::createWithLongLong(long long value) {
    return createWith(&QXNumber::setLongLong, value);
}

QXNumber* QXNumber::createWithUnsignedLongLong(unsigned long long value) {
    return createWith(&QXNumber::setUnsignedLongLong, value);
}

QXNumber* QXNumber::createWithInteger(long value) {
    return createWith(&QXNumber::setInteger, value);
}

QXNumber* QXNumber::createWithUnsignedInteger(unsigned long value) {
    return createWith(&QXNumber::setUnsignedInteger, value);
}

QXNumber* QXNumber::createWithFloat(float value) {
    return createWith(&QXNumber::setFloat, value);
}

QXNumber* QXNumber::createWithDouble(double value) {
    return createWith(&QXNumber::setDouble, value);
}

QXNumber* QXNumber::createWithBool(bool value) {
    return createWith(&QXNumber::setBool, value);
}

void QXNumber::setChar(const char* text) {
    // The text is kept as given, without a check that it is a number. A string cannot be assigned
    // from a null pointer, hence the test.
    text_ = text ? text : "";
}

void QXNumber::setShort(short value) {
    text_ = std::to_string(value);
}

void QXNumber::setUnsignedShort(unsigned short value) {
    text_ = std::to_string(value);
}

void QXNumber::setInt(int value) {
    text_ = std::to_string(value);
}

void QXNumber::setUnsignedInt(unsigned value) {
    text_ = std::to_string(value);
}

void QXNumber::setLong(long value) {
    text_ = std::to_string(value);
}

void QXNumber::setUnsignedLong(unsigned long value) {
    text_ = std::to_string(value);
}

void QXNumber::setLongLong(long long value) {
    text_ = std::to_string(value);
}

void QXNumber::setUnsignedLongLong(unsigned long long value) {
    text_ = std::to_string(value);
}

void QXNumber::setInteger(long value) {
    text_ = std::to_string(value);
}

void QXNumber::setUnsignedInteger(unsigned long value) {
    text_ = std::to_string(value);
}

void QXNumber::setFloat(float value) {
    // Anything finer than six decimals is lost here: 0.0000004 becomes "0.000000" and reads back
    // as 0.
    text_ = std::to_string(value);
}

void QXNumber::setDouble(double value) {
    text_ = std::to_string(value);
}

void QXNumber::setBool(bool value) {
    // Neither word has digits, so the numeric getters give 0 for both; `boolValue` is the one that
    // tells them apart.
    text_ = value ? "true" : "false";
}

int QXNumber::intValue() const {
    // Narrows after parsing: 4294967297 fits the long but comes out as 1.
    return static_cast<int>(longValue());
}

long QXNumber::longValue() const {
    // Parsing stops at the first character that is not a digit, so "3.750000" gives 3. A number
    // beyond the range of a long gives the nearest limit.
    return std::strtol(charValue(), nullptr, 10);
}

float QXNumber::floatValue() const {
    return static_cast<float>(doubleValue());
}

double QXNumber::doubleValue() const {
    return std::strtod(charValue(), nullptr);
}

bool QXNumber::boolValue() const {
    // Compares text, not value: `setInt(1)` and `setBool(true)` both pass.
    return text_ == "1" || text_ == "true";
}

QXString* QXNumber::stringValue() const {
    return QXString::create(text_);
}

QXNumber* QXNumber::clone() const {
    // Copies the text itself, so nothing is parsed or rounded again.
    return createWithChar(charValue());
}

int intValue(const QXNumber* number) {
    return number ? number->intValue() : 0;
}

long longValue(const QXNumber* number) {
    return number ? number->longValue() : 0;
}

float floatValue(const QXNumber* number) {
    return number ? number->floatValue() : 0;
}

bool boolValue(const QXNumber* number) {
    return number && number->boolValue();
}

}  // namespace qorvex
