/*
 * Turns codes and numbers into display text and makes simple checks on form input. Names come from
 * small constant tables that are searched by `nameOf`, and prices combine a grouped amount with a
 * symbol from the same kind of table. Nothing is stored between calls; the wordings and the
 * current currency follow the engine's language at the time of the call.
 */
#include "service/core/text/ZRCStringUtils.h"

#include <string_view>
#include <utility>

#include "platform/engine/app/Application.h"
#include "qorvex/foundation/text/QXStringUtils.h"

namespace service {
namespace {

template <class Key>
using Name = std::pair<Key, const char*>;

// Code 0 is an entry of its own, the whole country, so a region code left at 0 gets a name and not
// the empty text.
constexpr Name<int> regions[] = {
    {0, "전국"},  {10, "서울"}, {20, "강원"}, {30, "대전"}, {31, "충남"}, {33, "세종"}, {36, "충북"},
    {40, "인천"}, {41, "경기"}, {50, "광주"}, {51, "전남"}, {56, "전북"}, {60, "부산"}, {62, "경남"},
    {68, "울산"}, {69, "제주"}, {70, "대구"}, {71, "경북"}, {99, "기타"},
};
constexpr Name<std::string_view> genders[] = {{"male", "남성"}, {"female", "여성"}};
constexpr Name<std::string_view> countries[] = {{"CN", "중국"}, {"KR", "한국"}, {"JP", "일본"}, {"US", "미국"}};
constexpr Name<std::string_view> currencies[] = {{"USD", "$"}, {"KRW", "원"}};

constexpr int lowestHeight = 140;
constexpr int greatestHeight = 195;
constexpr int heightStep = 5;
constexpr size_t shortestEmail = 4;

// Searches from the front and stops at the first equal key. The match is exact, so callers that
// accept either case convert to upper case first, as the country and currency lookups do.
std::string nameOf(const auto& wanted, const auto& names) {
    for (const auto& [key, name] : names) {
        if (key == wanted) return name;
    }
    return {};
}

bool isWithin(float value, int low, int high) {
    return static_cast<float>(low) <= value && value <= static_cast<float>(high);
}

}  // namespace

bool ZRCStringUtils::isKorean() {
    return Application::getCurrentLanguage() == Language::Korean;
}

std::string ZRCStringUtils::getRegionalName(int regionCode) {
    return nameOf(regionCode, regions);
}

std::string ZRCStringUtils::getGenderName(const Value& gender) {
    return nameOf(gender.asString(), genders);
}

std::string ZRCStringUtils::countryNameFromCode(const std::string& code) {
    return nameOf(QXStringUtils::uppercase(code), countries);
}

std::string ZRCStringUtils::getHeightRangeString(float centimetres) {
    for (int low = lowestHeight; low < greatestHeight; low += heightStep) {
        const int high = low + heightStep;
        // Both ends count and the ranges are tried upwards, so 145 matches 140 to 145 before 145
        // to 150 is reached. The last range is 190 to 195; 139.9 and 195.1 match none.
        if (isWithin(centimetres, low, high)) return QXStringUtils::format("%dcm ~ %dcm", low, high);
    }
    return {};
}

std::string ZRCStringUtils::getWeightRangeString(float kilograms) {
    return isWithin(kilograms, 40, 45) ? "40 ~ 45" : "";
}

std::string ZRCStringUtils::commaString(const Value& number) {
    return QXStringUtils::commaDecimal(std::to_string(number.asInt()));
}

std::string ZRCStringUtils::currentCurrencyCode() {
    // The empty code finds no symbol, so outside Korean the one-argument `currencyPriceString`
    // gives the bare amount.
    return isKorean() ? "KRW" : "";
}

std::string ZRCStringUtils::currencyString(const std::string& code) {
    return nameOf(QXStringUtils::uppercase(code), currencies);
}

std::string ZRCStringUtils::currentCurrencyString() {
    return currencyString(currentCurrencyCode());
}

std::string ZRCStringUtils::currencyPriceString(float price, const std::string& code) {
    // The price is rounded to a whole number before it is grouped: 1234.6 gives "$1,235" for "USD"
    // and "1,235원" for "KRW".
    const std::string amount = QXStringUtils::commaDecimal(QXStringUtils::format("%.0f", price));
    const std::string symbol = currencyString(code);
    return code == "USD" ? symbol + amount : amount + symbol;
}

std::string ZRCStringUtils::currencyPriceString(float price) {
    return currencyPriceString(price, currentCurrencyCode());
}

bool ZRCStringUtils::validationPassword(const std::string& text) {
    return !text.empty();
}

bool ZRCStringUtils::validationEmail(const std::string& text) {
    return text.size() >= shortestEmail && text.find('@') != std::string::npos;
}

std::string ZRCStringUtils::buttonDone() {
    return isKorean() ? "확인" : "Done";
}

std::string ZRCStringUtils::buttonCancel() {
    return isKorean() ? "취소" : "Cancel";
}

std::string ZRCStringUtils::buttonUpdate() {
    return isKorean() ? "업데이트" : "Update";
}

std::string ZRCStringUtils::buttonStart() {
    return isKorean() ? "시작" : "START";
}

}  // namespace service
