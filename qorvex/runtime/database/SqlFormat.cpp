#include "qorvex/runtime/database/SqlFormat.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/foundation/values/QXNumber.h"

namespace qorvex {
namespace {

QXObject* readObject(va_list* list) {
    return va_arg(*list, QXObject*);
}

QXObject* readText(va_list* list) {
    return QXString::createWithUTF8String(va_arg(*list, const char*));
}

QXObject* readCharacter(va_list* list) {
    return QXString::createWithFormat("%c", va_arg(*list, int));
}

/// A number keeps every digit, which a real would not with `QXNumber`'s own six decimals.
template <class Number, class Passed = Number>
QXObject* readNumber(va_list* list) {
    std::array<char, 32> digits{};
    std::to_chars(digits.data(), &digits.back(), static_cast<Number>(va_arg(*list, Passed)));
    return QXNumber::createWithChar(digits.data());
}

struct Conversion {
    std::string_view letters;
    QXObject* (*read)(va_list*);
};

constexpr Conversion conversions[] = {
    {"@", readObject},
    {"s", readText},
    {"c", readCharacter},
    {"d", readNumber<int>},
    {"D", readNumber<int>},
    {"i", readNumber<int>},
    {"u", readNumber<unsigned>},
    {"U", readNumber<unsigned>},
    {"f", readNumber<double>},
    {"g", readNumber<double>},
    {"hi", readNumber<short, int>},
    {"hu", readNumber<unsigned short, unsigned>},
    {"ld", readNumber<long>},
    {"lu", readNumber<unsigned long>},
    {"lld", readNumber<long long>},
    {"llu", readNumber<unsigned long long>},
    {"qi", readNumber<long long>},
    {"qu", readNumber<unsigned long long>},
};

/// Takes what follows a percent sign off `rest`, and gives the one character that stands for it.
char convert(std::string_view& rest, va_list* list, QXArray& arguments) {
    const auto* conversion =
        std::ranges::find_if(conversions, [&](const auto& known) { return rest.starts_with(known.letters); });
    if (conversion != std::end(conversions)) {
        if (QXObject* value = conversion->read(list)) {
            arguments.addObject(value);
            rest.remove_prefix(conversion->letters.size());
            return '?';
        }
    }
    const char letter = rest.front();
    rest.remove_prefix(rest.starts_with("ll") ? 2 : 1);
    return letter;
}

}  // namespace

std::string replaceConversions(std::string_view format, va_list* list, QXArray& arguments) {
    std::string sql;
    while (!format.empty()) {
        const char byte = format.front();
        format.remove_prefix(1);
        if (byte != '%') {
            sql += byte;
        } else if (!format.empty()) {
            sql += convert(format, list, arguments);
        }
    }
    std::erase(sql, '\0');
    return sql;
}

}  // namespace qorvex
