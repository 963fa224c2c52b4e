/*
 * Exercises the reference-counted array: changes in place, growth, cloning, comparison, shuffling,
 * sorting and storage in a file. Short texts stand for arrays: letters() turns each character into
 * one string element, and spell() joins the elements back, so an expected order can be written as
 * a word. Objects from the create functions are left to the autorelease pool, so a test that
 * counts live objects drains the pool before each count.
 */
#include "platform/engine/base/AutoreleasePool.h"
#include "platform/engine/base/Random.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/foundation/values/QXIndexPath.h"
#include "qorvex/foundation/values/QXNull.h"
#include "qorvex/foundation/values/QXNumber.h"
#include "tests/support/EngineTest.h"

namespace qorvex {
namespace {

QXArray* letters(std::string_view text) {
    QXArray* array = QXArray::create();
    for (const char letter : text) array->addObject(QXString::create(std::string(1, letter)));
    return array;
}

// The null separator puts nothing between the elements, and an empty array gives an empty text.
std::string spell(const QXArray* array) {
    return componentsJoinedByString(array, nullptr)->stdValue();
}

TEST(QXArrayTest, ChangesInPlaceAndIgnoresBadArguments) {
    // Each change starts from "xyz". fastRemoveObjectAtIndex(0) fills the gap with the last
    // element, hence "zy", not "yz". Several cases pass the array to itself, which must not lose
    // elements halfway. Indexes -1, 3 and 4 and a null object leave the array as it was.
    const struct {
        void (*change)(QXArray*);
        const char* expected;
    } cases[] = {
        {[](QXArray* a) { a->fastRemoveObjectAtIndex(0); }, "zy"},
        {[](QXArray* a) { a->replaceObjectAtIndex(1, QXString::create("w"), false); }, "xwz"},
        {[](QXArray* a) { a->insertObject(a->getLastObject(), 0); }, "zxyz"},
        {[](QXArray* a) { a->exchangeObject(a->getObjectAtIndex(0), a->getObjectAtIndex(1)); }, "yxz"},
        {[](QXArray* a) { a->reverseObjects(); }, "zyx"},
        {[](QXArray* a) { a->setArray(a); }, "xyz"},
        {[](QXArray* a) { a->initWithArray(a); }, "xyz"},
        {[](QXArray* a) { a->addObjectsFromArray(a); }, "xyzxyz"},
        {[](QXArray* a) { a->removeObjectsInArray(a); }, ""},
        {[](QXArray* a) { a->setObject(a->getLastObject(), 2); }, "xyz"},
        {[](QXArray* a) { a->insertObject(QXString::create("w"), 4); }, "xyz"},
        {[](QXArray* a) { a->setObject(nullptr, 0); }, "xyz"},
        {[](QXArray* a) { a->removeObjectAtIndex(-1); }, "xyz"},
        {[](QXArray* a) { a->swap(0, 3); }, "xyz"},
    };
    // The sentinel is made on first use and never goes, so it must not count as a leak.
    QXNull::null();
    for (const auto& [change, expected] : cases) {
        // Leftovers of the previous case go first; otherwise they would be in this count and be
        // missing from the one at the end.
        AutoreleasePool::drain();
        const size_t objectsBefore = Ref::liveCount();
        RefPtr<QXArray> array = letters("xyz");
        // After this drain the elements have no owner but the array. A change that released an
        // element too early would therefore destroy an object still in use.
        AutoreleasePool::drain();
        change(array);
        EXPECT_EQ(spell(array), expected);

        array.reset();
        // The joined text and any "w" still wait in the pool, so the count is comparable only
        // after this drain.
        AutoreleasePool::drain();
        EXPECT_EQ(Ref::liveCount(), objectsBefore) << expected;
    }
}

TEST(QXArrayTest, DoublesItsCapacityAndShrinksOnlyWhenAsked) {
    QXArray* array = letters("abcdefgh");
    // Eight elements leave a capacity of 14, and emptying the array keeps it. The explicit
    // reduction stops at 1 even though no element is left.
    EXPECT_EQ(array->capacity(), 14);
    array->removeAllObjects();
    EXPECT_EQ(array->capacity(), 14);
    array->reduceMemoryFootprint();
    EXPECT_EQ(array->capacity(), 1);
}

TEST(QXArrayTest, AnElementMayUseTheArrayWhileItDies) {
    struct Leaver : Ref {
        explicit Leaver(QXArray* home) : home(home) {}
        ~Leaver() override { home->removeLastObject(); }
        // A plain pointer, so the elements do not keep their own array alive.
        QXArray* home;
    };
    QXArray* array = QXArray::create();
    for (int added = 0; added < 3; ++added) array->addObject(makeRef<Leaver>(array));
    // One removal sets off a chain: the first element's destructor removes the last element, whose
    // destructor removes the one left, whose destructor calls removeLastObject() on an empty
    // array. All three must be gone when the call returns.
    array->removeObjectAtIndex(0);
    EXPECT_EQ(array->count(), 0);
}

TEST(QXArrayTest, ClonesDeeplyAndReadsTheSentinelAsNull) {
    QXString* text = QXString::create("a");
    const QXArray* copy =
        QXArray::create(text, QXObject::Create(), QXNumber::createWithInt(1), QXNull::null(), nullptr)->clone();
    // Changing the original text after the clone shows that the copy has a string of its own.
    text->setString("changed");
    EXPECT_STREQ(copy->componentsJoinedByString(QXString::create("-"))->charValue(), "a--");
    // Reading by index turns the sentinel into null, whereas getLastObject() hands out the
    // sentinel itself.
    EXPECT_EQ(copy->getObjectAtIndex(2), nullptr);
    EXPECT_EQ(copy->getLastObject(), QXNull::null());
}

TEST(QXArrayTest, EqualsEveryNonEmptyArrayThatStartsWithIt) {
    const QXArray* two = letters("xy");
    const QXArray* one = QXArray::createWithObject(two->getObjectAtIndex(0));
    // The comparison has a direction: "x" equals "xy" because its one element is the first of the
    // other, but not the other way round. Two separately made "xy" arrays differ, since their
    // strings are different objects, and an empty array does not even equal another empty one.
    EXPECT_TRUE(one->isEqualToArray(two));
    EXPECT_FALSE(two->isEqualToArray(one));
    EXPECT_FALSE(two->isEqualToArray(letters("xy")));
    EXPECT_TRUE(isEqualToArray(nullptr, one));
    EXPECT_FALSE(letters("")->isEqualToArray(letters("")));
}

TEST(QXArrayTest, ShufflesIntoEveryOrderEquallyOften) {
    // Four letters have 4! = 24 orders, so 24000 rounds should show each about 1000 times. The
    // fixed seed makes every run give the same counts.
    constexpr int orders = 24;
    constexpr double expected = 1000;
    seedRandom(1);
    std::map<std::string, int> seen;
    for (int round = 0; round < orders * expected; ++round) {
        QXArray* array = letters("abcd");
        array->shuffleObjects();
        ++seen[spell(array)];
        AutoreleasePool::drain();
    }

    // An order that never came up would have no entry in the map, and its share of the sum below,
    // 1000, would be missed. So the number of orders is checked first.
    ASSERT_EQ(std::ssize(seen), orders);
    double chiSquared = 0;
    // An order seen 1030 times adds 30 * 30 / 1000 = 0.9.
    for (const auto& [order, times] : seen) chiSquared += (times - expected) * (times - expected) / expected;
    // A fair shuffle passes 999 times in 1000; swapping with any position scores about 700.
    EXPECT_LT(chiSquared, 49.7);
}

TEST(QXArrayTest, SortsByATargetOrByTheElements) {
    struct Editor : Ref {
        int compare(Ref* first, Ref* second) { return kindCast<QXString>(first)->compare(kindCast<QXString>(second)); }
    } editor;
    // These are the 26 letters, each once, so the sorted result has no ties.
    QXArray* array = letters("thequickbrownfxjmpsvlazydg");
    array->sortUsingSelector(&Editor::compare, &editor);
    EXPECT_EQ(spell(array), "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(spell(letters("cab")->sortedArrayUsingFunction(nullptr, &Editor::compare, &editor)), "abc");

    // The section is the number of millions in the hash: 2000000 gives 2 and 1000009 gives 1. The
    // sorted copy ends with section 2, while the original keeps its order and still ends with
    // section 1.
    QXArray* paths = QXArray::create(QXIndexPathFromHash(2000000), QXIndexPathFromHash(1000009));
    EXPECT_EQ(kindCast<QXIndexPath>(paths->sortedArrayUsingSelector(&QXIndexPath::compare)->getLastObject())->section,
              2U);
    EXPECT_EQ(kindCast<QXIndexPath>(paths->getLastObject())->section, 1U);
    EXPECT_EQ(letters("")->sortedArrayUsingSelector(&QXString::compare), nullptr);
}

using QXArrayFileTest = support::EngineTest;

TEST_F(QXArrayFileTest, ReadsBackWhatItWrote) {
    const QXString* name = QXString::create("result.plist");
    // A file that is not there reads as null, not as an empty array.
    EXPECT_EQ(QXArray::createWithContentsOfWritableFileName(name), nullptr);

    QXDictionary* result = QXDictionary::Create();
    // The ampersand has to be escaped in a property list, so it shows whether writing and reading
    // agree on that.
    result->setObject("result_name", QXString::create("A&B"));
    ASSERT_TRUE(QXArray::createWithObject(result)->writeToWritableFileName(name, true));
    // The parent folder is not created on the way, so the write fails.
    EXPECT_FALSE(letters("a")->writeToWritableFileName(QXString::create("missing/result.plist"), true));

    const QXArray* history = QXArray::createWithContentsOfWritableFileName(name);
    ASSERT_EQ(count(history), 1);
    EXPECT_STREQ(
        charValue(kindCast<QXString>(kindCast<QXDictionary>(history->getLastObject())->objectForKey("result_name"))),
        "A&B");
}

}  // namespace
}  // namespace qorvex
