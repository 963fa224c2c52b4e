/*
 * Checks texts and number formats for the app's language and for form fields, mostly at the values
 * where an answer changes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/app/Application.h"
#include "service/core/text/ZRCLocalString.h"
#include "service/core/text/ZRCStringUtils.h"

namespace service {
namespace {

TEST(ServiceTextsTest, FollowTheLanguageFromCallToCall) {
    Application::setCurrentLanguageCode("ko");
    EXPECT_EQ(ZRCLocalString::download(), "다운로드");
    EXPECT_EQ(ZRCStringUtils::buttonStart(), "시작");
    EXPECT_EQ(ZRCStringUtils::currencyPriceString(1234.4f), "1,234원");

    // Japanese has no texts of its own here and gets the English ones, and the price loses its
    // currency sign.
    Application::setCurrentLanguageCode("ja");
    EXPECT_EQ(ZRCLocalString::download(), "Download");
    EXPECT_EQ(ZRCStringUtils::buttonStart(), "START");
    EXPECT_EQ(ZRCStringUtils::currencyPriceString(1234.4f), "1,234");
}

TEST(ServiceTextsTest, FormWordingHoldsAtItsEdges) {
    // The upper end of a range belongs to it: a height of 145 gives 140 to 145, not the next step.
    // A height of 139.9, a weight of 50 and NaN give an empty text. Letter case matters: "Male"
    // has no name, and "USD" puts the sign in front while "usd" puts it behind.
    const std::pair<std::string, const char*> cases[] = {
        {ZRCStringUtils::getRegionalName(99), "기타"},
        {ZRCStringUtils::getRegionalName(11), ""},
        {ZRCStringUtils::countryNameFromCode("kr"), "한국"},
        {ZRCStringUtils::getGenderName(Value("female")), "여성"},
        {ZRCStringUtils::getGenderName(Value("Male")), ""},
        {ZRCStringUtils::getHeightRangeString(139.9f), ""},
        {ZRCStringUtils::getHeightRangeString(145), "140cm ~ 145cm"},
        {ZRCStringUtils::getHeightRangeString(195), "190cm ~ 195cm"},
        {ZRCStringUtils::getHeightRangeString(NAN), ""},
        {ZRCStringUtils::getWeightRangeString(45), "40 ~ 45"},
        {ZRCStringUtils::getWeightRangeString(50), ""},
        {ZRCStringUtils::commaString(Value("-1234567")), "-1,234,567"},
        {ZRCStringUtils::currencyPriceString(1234.4f, "USD"), "$1,234"},
        {ZRCStringUtils::currencyPriceString(1234.4f, "usd"), "1,234$"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);

    EXPECT_TRUE(ZRCStringUtils::validationEmail("@abc"));
    EXPECT_FALSE(ZRCStringUtils::validationEmail("a@b"));
    EXPECT_FALSE(ZRCStringUtils::validationEmail("abcd"));
}

}  // namespace
}  // namespace service
