#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

#include "platform/engine/base/Geometry.h"
#include "qorvex/foundation/QXObject.h"
#include "qorvex/foundation/values/QXRange.h"

namespace qorvex {

class QXArray;
class QXError;
class QXFont;

/// A UTF-8 text that containers can hold. Lengths and substrings count characters. A null text or string given as an
/// argument counts as "", every encoding argument is ignored, and formatted text is cut as `QXStringUtils` cuts it.
class QXString : public QXObject, public Clonable {
    QX_CLASS(QXString, QXObject)

public:
    static constexpr unsigned defaultCStringEncoding() { return 4; }

    static QXString* create(const char* text);
    static QXString* create(std::string text);
    static QXString* create(const QXString* other);
    static QXString* create(long value);
    /// `length` counts bytes, which are taken up to their first NUL. Null gives null.
    static QXString* create(const unsigned short* chars, unsigned long length);
    static QXString* createWithUTF8String(const char* text);
    [[gnu::format(printf, 1, 2)]] static QXString* createWithFormat(const char* format, ...);
    static QXString* createWithCapacity(unsigned long capacity);
    /// Null when the file cannot be read.
    static QXString* stringWithContentsOfFile(const QXString* path, unsigned encoding, QXError** error);

    using Super::init;
    virtual QXString* init(const char* text);
    [[gnu::format(printf, 2, 3)]] bool initWithFormat(const char* format, ...);
    [[gnu::format(printf, 2, 0)]] bool initWithFormatAndValist(const char* format, va_list arguments);
    bool initWithCapacity(unsigned long capacity);
    /// Takes exactly `length` bytes, NULs too. False for null.
    bool initWithCharacters_length(const void* chars, unsigned long length);
    /// Takes the bytes up to their first NUL. Null changes nothing.
    bool initWithData_length_encoding(const void* bytes, unsigned long length, unsigned encoding);
    /// False when the file cannot be read; `error` is never filled.
    bool initWithContentsOfFile_usedEncoding_error(const QXString* path, unsigned encoding, QXError** error);

    void setString(const char* text);
    QXString* appendString(const QXString* other);
    /// Appends at most 16,383 bytes, and no part of a character.
    [[gnu::format(printf, 2, 3)]] QXString* appendFormat(const char* format, ...);

    const char* charValue() const { return text_.c_str(); }
    const char* UTF8String() const { return charValue(); }
    const char* cStringUsingEncoding(unsigned /*encoding*/) const { return charValue(); }
    const char* fileSystemRepresentation() const;
    const std::string& stdValue() const { return text_; }
    int intValue() const;
    long longValue() const;
    float floatValue() const;
    double doubleValue() const;
    /// True for "1", "yes" and "true", in any case.
    bool boolValue() const;
    virtual QXString* stringValue() const;

    unsigned length() const;
    /// The byte at a byte position, sign-extended; 0 beyond the end.
    unsigned short characterAtIndex(unsigned long index) const;
    /// The byte at a byte position; empty beyond the end.
    std::string UTF8CharacterAtIndex(unsigned long index) const;
    unsigned hash() const;
    /// A rough measure that takes every character for a square.
    Size sizeWithFont(const QXFont* font, Size size) const;

    bool isEqualToString(const QXString* other) const;
    bool hasPrefix(const QXString* prefix) const;
    bool hasSuffix(const QXString* suffix) const;
    /// The location is in bytes, or `QXRange::notFound`; the length is in characters.
    QXRange rangeOfString(const QXString* needle) const;
    /// -1, 0 or 1, by bytes.
    int compare(const QXString* other) const;
    /// -1, 0 or 1, by `floatValue()`.
    int numericCompare(const QXString* other) const;

    /// The three give null when the range reaches beyond the text.
    QXString* substringWithRange(const QXRange& range) const;
    QXString* substringFromIndex(long index) const;
    QXString* substringToIndex(long index) const;
    /// The strings between the separators, without the empty ones.
    QXArray* split(unsigned short separator) const;
    QXString* replace(const QXString* from, const QXString* to) const;
    QXString* lowercaseString() const;
    QXString* uppercaseString() const;
    /// A comma before every third byte from the end, with no regard for a sign.
    QXString* commaDecimalString() const;
    /// The text escaped for use as a URL's query value.
    QXString* stringByAddingPercentEscapesUsingEncoding(unsigned encoding) const;

    /// These two map one byte to one wide character, and decode nothing.
    static std::string wStringToString(const std::wstring& wide);
    static std::wstring stringToWString(const std::string& text);
    /// These two convert by the C locale, into room for one unit more than the source has.
    static size_t charToWChar(wchar_t* destination, const char* source);
    static size_t wCharToChar(char* destination, const wchar_t* source);

    std::string getDescription() const override { return text_; }
    QXString* clone() const override;

private:
    std::string text_;
};

// For a string that may be null. It reads as "", but is equal to nothing.
const char* charValue(const QXString* string);
int intValue(const QXString* string);
bool boolValue(const QXString* string);
unsigned length(const QXString* string);
bool isEqualToString(const QXString* string, const QXString* other);
QXString* substringWithRange(const QXString* string, const QXRange& range);

char up_char(char byte);
char low_char(char byte);

}  // namespace qorvex
