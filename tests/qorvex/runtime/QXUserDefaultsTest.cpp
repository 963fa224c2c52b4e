/*
 * Writes items of many kinds through QXUserDefaults and reads them back in a new process, after a
 * failed save, and from text that cannot be parsed. Structured values are kept as text under the
 * same keys as plain strings, so tests plant or inspect the raw form with setStringForKey and
 * stringForKey. The last test works without the fixture.
 */
#include <fstream>
#include <sstream>

#include "platform/engine/storage/FileUtils.h"
#include "platform/engine/storage/Settings.h"
#include "platform/engine/storage/UserDefault.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/runtime/QXUserDefaults.h"
#include "tests/support/FrameworkTest.h"
#include "tests/support/FullDisk.h"

namespace qorvex {
namespace {

class QXUserDefaultsTest : public support::FrameworkTest {
protected:
    // Reads the whole file into memory. Inserting into a temporary stringstream returns the
    // stringstream itself, so str() can be called on the result. A file that cannot be opened
    // yields an empty string.
    static std::string contentsOf(const std::string& path) {
        return (std::stringstream() << std::ifstream(path).rdbuf()).str();
    }

    QXUserDefaults& defaults = *QXUserDefaults::Instance();
};

TEST_F(QXUserDefaultsTest, EveryKindOutlastsTheProcess) {
    // A quotation mark and a non-ASCII letter, nested in a map within a list, would expose faulty
    // escaping on the way to text and back.
    const Value list(ValueVector{Value(ValueMap{{"name", Value("가\"")}})});
    if (restartCount() == 0) {
        EXPECT_FALSE(defaults.isFileExist());
        defaults.setIntegerForKey("integer", -7);
        defaults.setDoubleForKey("double", 0.1);
        defaults.setValue("value", list);
        defaults.setColorForKey("color", QXColor::Create()->init(1, 2, 3, 4));
        defaults.setSecretValueForKey("secret", Value("open sesame"));
        defaults.setSecretValueForKey("flag", Value(true));
        defaults.synchronize();
        return restart();
    }
    EXPECT_TRUE(defaults.isFileExist());
    EXPECT_EQ(defaults.integerForKey("integer"), -7);
    EXPECT_EQ(defaults.doubleForKey("double"), 0.1);
    EXPECT_EQ(defaults.valueForKey("value"), list);
    EXPECT_EQ(defaults.colorForKey("color")->getColorString(), "{1,2,3,4}");
    EXPECT_EQ(defaults.secretValueForKey("secret"), Value("open sesame"));
    // Secrets are kept as text, so the boolean true comes back as the string "true".
    EXPECT_EQ(defaults.secretValueForKey("flag"), Value("true"));

    // The key name may stand in the file as it is, but the secret value must not be readable
    // there.
    EXPECT_THAT(contentsOf(defaults.getXMLFilePath()),
                testing::AllOf(testing::HasSubstr("secret"), testing::Not(testing::HasSubstr("sesame"))));
}

TEST_F(QXUserDefaultsTest, ASaveOnAFullDiskFailsAndTheNextWithRoomWritesEveryChange) {
    defaults.setIntegerForKey("first", 1);
    ASSERT_TRUE(defaults.synchronize());
    const std::string before = contentsOf(defaults.getXMLFilePath());
    {
        // The disk counts as full until the end of this block, so the later save has room again.
        const support::FullDisk full;
        defaults.setIntegerForKey("first", 2);
        EXPECT_FALSE(defaults.synchronize());
    }
    // A failed save must leave the previous file whole, neither emptied nor half written.
    EXPECT_EQ(contentsOf(defaults.getXMLFilePath()), before);

    defaults.setIntegerForKey("second", 3);
    EXPECT_TRUE(defaults.synchronize());
    // Reading the file again makes the checks below see what was saved, not what was still in
    // memory. The value 2 set during the failed save has to be there too.
    UserDefault::getInstance()->reload();
    EXPECT_EQ(defaults.integerForKey("first"), 2);
    EXPECT_EQ(defaults.integerForKey("second"), 3);
}

TEST_F(QXUserDefaultsTest, OnlyWhatCanBeEncodedReplacesAnItem) {
    // Each write meets an item that holds "old". A bare number, a string object and a null object
    // leave it alone, while empty containers are encoded. An empty value, a null color, an empty
    // secret and a removal clear it, so null means something different to setObject than to
    // setColorForKey.
    const struct {
        std::function<void()> write;
        const char* stored;
    } cases[] = {
        {[&] { defaults.setValue("key", Value(5)); }, "old"},
        {[&] { defaults.setObject("key", QXString::create("text")); }, "old"},
        {[&] { defaults.setObject("key", nullptr); }, "old"},
        {[&] { defaults.setObject("key", QXArray::create()); }, "[]"},
        {[&] { defaults.setObject("key", QXDictionary::Create()); }, "{}"},
        {[&] { defaults.setValue("key", Value()); }, ""},
        {[&] { defaults.setColorForKey("key", nullptr); }, ""},
        {[&] { defaults.setSecretValueForKey("key", Value("")); }, ""},
        {[&] { defaults.removeObjectForKey("key"); }, ""},
    };
    for (const auto& row : cases) {
        defaults.setStringForKey("key", "old");
        row.write();
        // Taking the address of row gives the case number only because row is a reference into the
        // array, not a copy.
        EXPECT_EQ(defaults.stringForKey("key"), row.stored) << "case " << &row - cases;
    }
}

TEST_F(QXUserDefaultsTest, MissingAndMalformedItemsReadAsNothing) {
    for (const char* stored : {"", "{broken"}) {
        defaults.setStringForKey("key", stored);
        EXPECT_EQ(defaults.objectForKey("key"), nullptr);
        EXPECT_EQ(defaults.colorForKey("key"), nullptr);
        EXPECT_TRUE(defaults.valueForKey("key").isNone());
        EXPECT_EQ(defaults.secretValueForKey("key"), Value(""));
    }
}

TEST(QXUserDefaultsWithoutJavaTest, SecretThatCannotBeEncryptedLeavesTheOldItem) {
    // No fixture prepares this test, so the directory has to be set before the first use of the
    // user defaults.
    FileUtils::getInstance()->setWritablePath(support::temporaryDirectory());
    auto& defaults = *QXUserDefaults::Instance();
    defaults.setStringForKey("secret", "old");

    for (const char* fallbackKey : {"", "01234567890123456789012345678901"}) {
        Settings::set("user_defaults.fallback_key", Value(fallbackKey));
        EXPECT_EQ(userDefailtsSecretKey(), fallbackKey);
        defaults.setSecretValueForKey("secret", Value("new"));
        EXPECT_EQ(defaults.stringForKey("secret"), "old");
    }

    // A stored device id takes precedence over the fallback key, which is still set from the loop
    // above. The key is then derived from the id and has 32 hexadecimal digits.
    defaults.setStringForKey("qx.device.uuid", "abc");
    EXPECT_EQ(userDefailtsSecretKey(), "9098b617171e5464c43a69093fed6963");
}

}  // namespace
}  // namespace qorvex
