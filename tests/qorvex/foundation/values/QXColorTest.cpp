/*
 * Reads colours from text in braces, and checks that refused text returns null and leaves the
 * colour as it was.
 */
#include <gmock/gmock.h>

#include "qorvex/foundation/values/QXColor.h"

namespace qorvex {
namespace {

TEST(QXColorTest, ReadsItsTextForm) {
    // Parts lose their fraction and keep their low byte: 300 - 256 = 44, and -1 becomes 255. An
    // empty part or nan counts as 0.
    const struct {
        const char* text;
        Color expected;
    } cases[] = {
        {"{255,128,0,255}", {255, 128, 0, 255}}, {"x{ 10, 20 ,30,40 }y", {10, 20, 30, 40}}, {"{1,2,,}", {1, 2, 0, 0}},
        {"{300,-1,2.9,0}", {44, 255, 2, 0}},     {"{1e99,nan,-1e99,1}", {255, 0, 0, 1}},
    };
    for (const auto& [text, expected] : cases) {
        const QXColor* color = QXColorFromString(text);
        ASSERT_NE(color, nullptr) << text;
        EXPECT_EQ(color->getColor4B(), expected) << text;
    }
}

TEST(QXColorTest, MalformedTextChangesNothing) {
    QXColor* color = QXColor::Create()->initWithHex(0x3366CC);
    for (const char* text :
         {"", "{}", "{1,2,3}", "{1,2,3,4,}", "{,2,3,4}", "}1,2,3,4{", "{{1,2,3,4}", "1,2,3,4}", "{1,2,3,4"}) {
        EXPECT_EQ(color->init(text), nullptr) << text;
    }
    EXPECT_EQ(color->getColorString(), "{51,102,204,255}");
}

}  // namespace
}  // namespace qorvex
