#pragma once

#include <string>

#include "platform/engine/base/Value.h"
#include "qorvex/foundation/QXObject.h"
#include "service/Namespace.h"

namespace service {

/// The wording of forms and prices. What has no wording gives the empty text.
class ZRCStringUtils : public QXObject {
    QX_CLASS(ZRCStringUtils, QXObject)

public:
    /// Whether the engine's language is Korean. Every other language counts as English.
    static bool isKorean();

    // In Korean, whatever the language.
    static std::string getRegionalName(int regionCode);
    static std::string getGenderName(const Value& gender);
    static std::string countryNameFromCode(const std::string& code);

    /// Steps of 5 from 140 to 195. A height on a boundary belongs to the lower range.
    static std::string getHeightRangeString(float centimetres);
    /// Knows 40 to 45 only.
    static std::string getWeightRangeString(float kilograms);

    /// The value as an integer, with thousands separators.
    static std::string commaString(const Value& number);

    /// Only Korean has one.
    static std::string currentCurrencyCode();
    static std::string currencyString(const std::string& code);
    static std::string currentCurrencyString();
    /// Without decimals. The symbol follows the amount, unless the code is exactly "USD".
    static std::string currencyPriceString(float price, const std::string& code);
    static std::string currencyPriceString(float price);

    /// Any text that is not empty.
    static bool validationPassword(const std::string& text);
    /// Four bytes or more, one of them "@".
    static bool validationEmail(const std::string& text);

    static std::string buttonDone();
    static std::string buttonCancel();
    static std::string buttonUpdate();
    static std::string buttonStart();
};

}  // namespace service
