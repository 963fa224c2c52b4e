/*
 * Covers the small value classes, mostly through round trips: a value is written as text, hashed
 * or cloned and must come back equal. Several tests pass an object to itself or change it after
 * cloning, to show that copies are independent.
 */
#include <gmock/gmock.h>

#include <climits>

#include "qorvex/foundation/values/QXAttributed.h"
#include "qorvex/foundation/values/QXData.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/foundation/values/QXIndexPath.h"
#include "qorvex/foundation/values/QXInvocation.h"
#include "qorvex/foundation/values/QXNumber.h"
#include "qorvex/foundation/values/QXRange.h"
#include "qorvex/foundation/values/QXValue.h"
#include "qorvex/runtime/QXTheme.h"

namespace qorvex {
namespace {

TEST(QXNumberTest, WritesTheTrueValue) {
    // Read as signed, this number and the next would print as -1.
    EXPECT_STREQ(QXNumber::createWithUnsignedInt(UINT_MAX)->charValue(), "4294967295");
    EXPECT_STREQ(QXNumber::createWithUnsignedInteger(ULONG_MAX)->charValue(), "18446744073709551615");
    EXPECT_EQ(QXNumber::createWithLong(LONG_MIN)->clone()->longValue(), LONG_MIN);
    EXPECT_STREQ(QXNumber::createWithFloat(0.5F)->charValue(), "0.500000");
    // boolValue() is not the truth test of C++: true and the integer 1 pass, while 2 and the
    // double 1 do not.
    EXPECT_TRUE(boolValue(QXNumber::createWithBool(true)) && boolValue(QXNumber::createWithInt(1)));
    EXPECT_FALSE(boolValue(QXNumber::createWithInt(2)) || boolValue(QXNumber::createWithDouble(1)));
}

TEST(QXValueTest, ClonesEveryKind) {
    using enum QXValue::Type;
    // 3000000000 exceeds the largest int, 2147483647, so it has to stay unsigned. Kinds without an
    // enumerator of their own report Other, but their value must survive the clone just the same.
    const std::pair<Value, QXValue::Type> cases[] = {
        {Value(uint8_t{1}), Byte},
        {Value(1.5F), Float},
        {Value("12"), String},
        {Value(3000000000U), Other},
        {Value(ValueMap{{"a", Value(1)}}), Other},
        {Value(ValueVector{Value(true)}), Other},
    };
    for (const auto& [value, type] : cases) {
        const QXValue* copy = QXValue::Create()->init(value)->clone();
        EXPECT_EQ(copy->asValue(), value);
        EXPECT_EQ(copy->getType(), type) << value;
    }
}

TEST(QXIndexPathTest, SurvivesItsHashAndItsText) {
    const QXIndexPath* path = QXIndexPath::Create()->init(2, 5);
    // The first number is multiplied by 1000000 and the second added, so the second must stay
    // below 1000000 to be recovered. The text form puts the second number first.
    EXPECT_EQ(path->hash(), 2000005U);
    EXPECT_EQ(path->getDescription(), "[5,2]");
    EXPECT_TRUE(path->isEqual(QXIndexPathFromHash(2000005)) && path->isEqual(QXIndexPathFromString("[5,2]")));
    EXPECT_EQ(QXIndexPathFromString("7")->row, QXRange::notFound);
}

TEST(QXDataTest, TakesItsOwnBytes) {
    const std::string bytes = std::string(100, 'a') + '\0';
    QXData* data = QXData::Create()->init(bytes.data(), bytes.size());
    // The source is also the destination in both calls, so the bytes must not be released or
    // overwritten before they are copied. The trailing zero shows that the length is not taken
    // from a terminator.
    data->init(data)->appendData(data);
    EXPECT_EQ(data->view(), bytes + bytes);
}

TEST(QXInvocationTest, CallsOnlyWhileItHasATarget) {
    struct Target : Ref {
        void take(Ref* argument) { taken.push_back(argument); }
        std::vector<Ref*> taken;
    } target;
    QXInvocation invocation;
    // The cast forgets the class of the target, so selector and target have to be set as a
    // matching pair. The invocation serves as its own argument simply because it is a Ref at hand.
    invocation.init(&target, static_cast<QXInvocation::Selector>(&Target::take))->setArgument(&invocation);
    invocation.invoke();
    invocation.setTarget(nullptr);
    invocation.invoke();
    EXPECT_THAT(target.taken, testing::ElementsAre(&invocation));
}

TEST(QXFontTest, ACloneKeepsOnlyNameAndSize) {
    // The clone does not take over "own.ttf" and falls back to this path, which lives in a shared
    // instance. Autoresizing returns to true likewise.
    QXTheme::Instance()->setSystemFontFilePath("system.ttf");
    QXFont* font = QXFont::Create()->initWithBold(20);
    font->setAutoresize(false);
    font->setFontFilePath("own.ttf");
    const QXFont* copy = font->clone();
    EXPECT_EQ(std::tuple(copy->getFontName(), copy->getFontSize(), copy->getAutoresize(), copy->getFontFilePath()),
              std::tuple("Arial Rounded MT Bold", 20, true, "system.ttf"));
}

TEST(QXAttributedTest, ReadingAMissingNameAddsIt) {
    QXAttributed* bag = QXAttributed::Create();
    bag->addAttribute("size", Value(3));
    // The lookup itself stores an empty value under "colour", which is why the clone below has two
    // entries.
    EXPECT_TRUE(bag->objectForAttribute("colour").isNone());
    // Hands the object its own attributes, which must survive the assignment.
    bag->setAttributes(bag->getAttributes());
    const QXAttributed* copy = bag->clone();
    bag->removeAttribute("colour");
    EXPECT_EQ(bag->getAttributes().size(), 1U);
    EXPECT_EQ(copy->getAttributes(), (ValueMap{{"colour", Value()}, {"size", Value(3)}}));
}

}  // namespace
}  // namespace qorvex
