/*
 * Covers the ordered dictionary, whose keys are either texts or integers: the order of its keys,
 * how it treats the null sentinel, merging and storage in a file. withKeys() stores under each key
 * a string with the same text, and keysOf() lists the keys as texts in the dictionary's order, so
 * most checks compare plain lists. Merging is tried on the hard cases too, where the source is the
 * target or is owned by it.
 */
#include "platform/engine/base/AutoreleasePool.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/foundation/values/QXNull.h"
#include "qorvex/foundation/values/QXValue.h"
#include "tests/support/EngineTest.h"

namespace qorvex {
namespace {

using testing::ElementsAre;

QXDictionary* withKeys(std::initializer_list<std::string> keys) {
    QXDictionary* dictionary = QXDictionary::Create();
    for (const auto& key : keys) dictionary->setObject(key, QXString::create(key));
    return dictionary;
}

std::vector<std::string> keysOf(const QXDictionary* dictionary) {
    // Integer keys come out as text as well, because each key is read with asString().
    std::vector<std::string> keys;
    for (const Value& key : valueVectorFromArray(allKeys(dictionary))) keys.push_back(key.asString());
    return keys;
}

TEST(QXDictionaryTest, MovesAKeyLastOnlyWhenItsObjectChanges) {
    QXDictionary* dictionary = withKeys({"a", "b", ""});
    // Storing the object that is already there keeps the key's place. Storing another one counts
    // as a new entry at the end, so "a" moves behind the empty key, which is a valid key like the
    // others.
    dictionary->setObject("a", dictionary->objectForKey("a"));
    EXPECT_THAT(keysOf(dictionary), ElementsAre("a", "b", ""));
    dictionary->setObject("a", dictionary->objectForKey("b"));
    EXPECT_THAT(keysOf(dictionary), ElementsAre("b", "", "a"));

    // "a" and "b" now share one object, so looking up the keys for it finds both and only the
    // empty key is left.
    dictionary->removeObjectsForKeys(dictionary->allKeysForObject(dictionary->objectForKey("b")));
    EXPECT_THAT(keysOf(dictionary), ElementsAre(""));
    dictionary->removeAllObjects();
    EXPECT_EQ(dictionary->allKeys(), nullptr);
    // An emptied dictionary has no key list, but it remembers that its keys were texts.
    EXPECT_EQ(dictionary->getDictionaryType(), QXDictionary::KeyKind::String);
}

TEST(QXDictionaryTest, KeepsLongKeysAndWideIntegersApart) {
    // The two keys differ only after 5000 equal characters, so a key cut to a fixed length would
    // merge them.
    const std::string longKey(5000, 'k');
    EXPECT_THAT(keysOf(withKeys({longKey + "1", longKey + "2"})), ElementsAre(longKey + "1", longKey + "2"));

    QXDictionary* numbered = QXDictionary::Create();
    numbered->setObject(5, QXValue::Create()->init(1));
    // 2^32 + 5 has the same low 32 bits as 5. The entries stay apart, as the two values below
    // show, although both keys are listed as "5". The text key that follows is ignored, because
    // the dictionary already has integer keys.
    numbered->setObject((1L << 32) + 5, QXValue::Create()->init(2));
    numbered->setObject("wrong kind", QXValue::Create());
    EXPECT_THAT(keysOf(numbered), ElementsAre("5", "5"));
    EXPECT_THAT(valueVectorFromArray(numbered->clone()->allValues()), ElementsAre(Value(1), Value(2)));
}

TEST(QXDictionaryTest, HidesTheSentinelOnlyUnderTextKeys) {
    QXDictionary* named = QXDictionary::Create();
    QXDictionary* numbered = QXDictionary::Create();
    named->setObject("a", QXNull::null());
    numbered->setObject(0, QXNull::null());
    // Under a text key the sentinel reads as null, or as an empty value; under an integer key it
    // comes back as itself.
    EXPECT_EQ(named->objectForKey("a"), nullptr);
    EXPECT_TRUE(named->valueForKey("a")->asValue().isNone());
    EXPECT_EQ(numbered->objectForKey(0), QXNull::null());

    QXDictionary* merged = QXDictionary::Create();
    merged->addEntriesFromDictionary(named);
    merged->addEntriesFromDictionary(numbered);
    // Adding entries leaves out those that hold the sentinel, while setDictionary() takes them
    // over.
    EXPECT_EQ(merged->count(), 0);
    merged->setDictionary(named);
    EXPECT_EQ(merged->count(), 1);
}

TEST(QXDictionaryTest, MergesClonesEvenFromItselfOrItsOwnValue) {
    const RefPtr<QXDictionary> dictionary = withKeys({"a"});
    dictionary->setObject("inner", withKeys({"inner", "z"}));
    // With the pool empty, the dictionary is the only owner of its values.
    AutoreleasePool::drain();

    // Holding the old object keeps its memory in use, so a clone cannot land at the same address
    // and look like the original.
    const RefPtr<Ref> original = dictionary->objectForKey("a");
    dictionary->setDictionary(dictionary);
    EXPECT_NE(dictionary->objectForKey("a"), original);
    AutoreleasePool::drain();

    // The source is the value under "inner", and it has a key "inner" too. The merge thus replaces
    // the entry that owns its own source, which must stay alive until "z" has been copied. The key
    // "a" remains, since setDictionary() does not clear the target first.
    dictionary->setDictionary(kindCast<QXDictionary>(dictionary->objectForKey("inner")));
    EXPECT_THAT(keysOf(dictionary), ElementsAre("a", "inner", "z"));
}

using QXDictionaryFileTest = support::EngineTest;

TEST_F(QXDictionaryFileTest, ReadsBackWhatItWroteByEitherRoad) {
    EXPECT_EQ(QXDictionary::createWithContentsOfWritableFileName("theme.plist"), nullptr);
    // The keys are written out of alphabetical order to show that the file keeps the order of
    // insertion.
    ASSERT_TRUE(withKeys({"b", "a"})->writeToWritableFileName("theme.plist", true));
    EXPECT_THAT(keysOf(QXDictionary::createWithContentsOfWritableFileName("theme.plist")), ElementsAre("b", "a"));

    QXDictionary* boxed = QXDictionary::Create();
    boxed->setObject("list", QXArray::createWithObject(QXValue::Create()->init(7)));
    const std::string path = dataDirectory() / "boxed.plist";
    ASSERT_TRUE(boxed->writeToFile(path.c_str()));
    const ValueMap readBack = valueMapFromDictionary(QXDictionary::createWithContentsOfFile(path));
    // The number 7 comes back as the text "7": numbers do not keep their type through the file.
    EXPECT_EQ(readBack, (ValueMap{{"list", Value(ValueVector{Value("7")})}}));
}

}  // namespace
}  // namespace qorvex
