/*
 * Round-trips record lists through a plist in the writable directory, then reads a hand-written
 * one, to pin which elements survive and in what form.
 */
#include <fstream>

#include "qorvex/runtime/QXConvertUtils.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using QXConvertUtilsTest = support::FrameworkTest;
using testing::ElementsAre;

TEST_F(QXConvertUtilsTest, RecordsComeBackAsTexts) {
    // The number 3 comes back as the text "3". The element that is no map still takes its place,
    // as an empty map.
    const ValueVector records{Value(ValueMap{{"title", Value("A")}, {"count", Value(3)}}), Value("no record")};
    ASSERT_TRUE(QXConvertUtils::writeToWritable(records, "list.plist", true));
    EXPECT_THAT(QXConvertUtils::createWithContentsOfWritable("list.plist"),
                ElementsAre(Value(ValueMap{{"title", Value("A")}, {"count", Value("3")}}), Value(ValueMap{})));

    // list.plist is a regular file by now, so it cannot act as a directory and the write must
    // report false.
    EXPECT_FALSE(QXConvertUtils::writeToWritable(records, "list.plist/inside", true));
    EXPECT_THAT(QXConvertUtils::createWithContentsOfWritable("missing.plist"), testing::IsEmpty());
}

TEST_F(QXConvertUtilsTest, ForeignElementsAreSkipped) {
    std::ofstream(dataDirectory() / "list.plist")
        << "<plist><array><string>loose</string>"
           "<dict><key>nested</key><array/><key>title</key><string>A</string></dict></array></plist>";
    EXPECT_THAT(QXConvertUtils::createWithContentsOfWritable("list.plist"),
                ElementsAre(Value(ValueMap{{"title", Value("A")}})));
}

}  // namespace
}  // namespace qorvex
