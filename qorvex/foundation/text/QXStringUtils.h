#pragma once

#include <cstdarg>
#include <string>

#include "platform/engine/base/Value.h"
#include "qorvex/foundation/QXObject.h"
#include "qorvex/foundation/values/QXRange.h"

namespace qorvex {

/// Operations on UTF-8 text. Any thread may use them.
class QXStringUtils : public QXObject {
    QX_CLASS(QXStringUtils, QXObject)
    QX_SINGLETON(QXStringUtils)

public:
    /// The result is cut to 102,399 bytes, so long texts are joined with `+` instead.
    [[gnu::format(printf, 1, 2)]] static std::string format(const char* format, ...);
    [[gnu::format(printf, 1, 0)]] static std::string formatAndValist(const char* format, va_list arguments);

    /// The texts between the separators, without the empty ones. Only the separator's low byte counts.
    static ValueVector split(const std::string& text, unsigned short separator);
    /// What is put in is not searched again. An empty `from` changes nothing.
    static std::string replace(const std::string& text, const std::string& from, const std::string& to);
    /// Puts `to` in place of the bytes of `range`, and of as many bytes at each `from` that then starts before the
    /// range's end.
    static std::string replaceRange(const std::string& text, const std::string& from, const std::string& to,
                                    const QXRange& range);

    /// In characters.
    static unsigned length(const std::string& text);
    /// In characters; empty when the range reaches beyond the text.
    static std::string substringWithRange(const std::string& text, const QXRange& range);
    /// Whether the range, in characters, lies within the text. One that does not is reported to `QXException`.
    static bool checkRange(const std::string& text, const QXRange& range);

    /// Up to the first NUL of each.
    static bool isEqual(const std::string& first, const std::string& second);
    static bool hasPrefix(const std::string& text, const std::string& prefix);
    static bool hasSuffix(const std::string& text, const std::string& suffix);

    /// ASCII letters only, whatever the locale.
    static std::string lowercase(const std::string& text);
    static std::string uppercase(const std::string& text);

    /// "-1234567" becomes "-1,234,567". Every byte counts as a digit, a decimal point too.
    static std::string commaDecimal(const std::string& text);
    /// `commaDecimal` that takes a sign for a digit as well.
    static std::string groupThousands(const std::string& text);

    /// A rough height of the text wrapped to `width` points, at a font size in design units.
    static int layerHeight(const std::string& text, float width, float fontSize);
};

// NOLINTBEGIN(bugprone-reserved-identifier): these are public names of the framework.
char _up_char_(char byte);
char _low_char_(char byte);

/// `length` characters from character `start`. Negative values count from the end, and a length of `INT_MAX` takes
/// the rest. A byte that UTF-8 never uses makes the result empty.
std::string __utf8_substr2(const std::string& text, int start, int length);
// NOLINTEND(bugprone-reserved-identifier)

}  // namespace qorvex
