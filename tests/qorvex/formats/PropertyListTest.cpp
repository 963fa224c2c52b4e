/*
 * Writes property lists to a temporary file, reads them back as an array or a dictionary, and
 * compares the outcome as JSON text. The exact file text is checked too, because files that are
 * already stored must stay readable. Further tests cover writes that fail, broken or very deep
 * input, and the indented description. A test that rewrites the file compares or restores it
 * before it reads again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/base/AutoreleasePool.h"
#include "platform/engine/storage/FileUtils.h"
#include "qorvex/formats/json/QXJson.h"
#include "qorvex/formats/plist/QXPropertyListParser.h"
#include "qorvex/formats/plist/QXPropertyListSerialization.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/foundation/values/QXNull.h"
#include "qorvex/foundation/values/QXNumber.h"
#include "qorvex/foundation/values/QXValue.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TestProcess.h"

namespace qorvex {
namespace {

using Serialization = QXPropertyListSerialization;

class PropertyListTest : public testing::Test {
protected:
    std::string fileText() const { return FileUtils::getInstance()->readFile(path).value_or("missing"); }

    template <class Container>
    Ref* read() const {
        // The wanted kind is passed as the compiler's own name for the pointer type, so it has to
        // be spelled with the star: QXArray*, not QXArray.
        return Serialization::propertyListWithPath(path, typeid(Container*).name());
    }

    /// As JSON, in which only a text is quoted.
    template <class Container>
    std::string readAsJson() const {
        // A failed read becomes the text "null", so it can stand in the same tables as a good
        // result.
        const Ref* root = read<Container>();
        return root ? QXJson::stringFromJsonObject(root) : "null";
    }

    static QXArray* history() {
        auto* game = QXDictionary::Create();
        // The ampersand has to be escaped in the file and restored on reading.
        game->setObject("result_name", QXString::create("A&B"));
        game->setObject("result_date", QXNumber::createWithInt(7));
        return QXArray::create(game);
    }

    const std::string path = support::temporaryDirectory() / "list.plist";
};

TEST_F(PropertyListTest, WritesTheStoredFormatAndAFreshProcessReadsIt) {
    // The first pass writes and restarts; the second skips this block and reads with nothing left
    // in memory. The path must therefore name the same file in both processes.
    if (support::restartCount() == 0) {
        ASSERT_TRUE(Serialization::writePropertyList(history(), path));
        return support::restart();
    }
    // The number 7 is stored as a string element, so its kind is lost and it comes back as the
    // text "7".
    EXPECT_EQ(fileText(), R"(<?1.0?>
<plist>
    <array>
        <dict>
            <key>result_name</key>
            <string>A&amp;B</string>
            <key>result_date</key>
            <string>7</string>
        </dict>
    </array>
</plist>
)");
    EXPECT_EQ(readAsJson<QXArray>(), R"([{"result_name":"A&B","result_date":"7"}])");

    const std::string whole = fileText();
    // Half of the file leaves elements unclosed. The reader must give null then, not the part that
    // it could read.
    FileUtils::replaceFile(path, whole.substr(0, whole.size() / 2));
    EXPECT_EQ(read<QXArray>(), nullptr);
    FileUtils::replaceFile(path, whole);

    // Drained before counting, so that temporaries of the earlier reads do not hide a leak. Both
    // reads must then leave the count where it was.
    AutoreleasePool::drain();
    const size_t objects = Ref::liveCount();
    read<QXArray>();
    read<QXDictionary>();
    AutoreleasePool::drain();
    EXPECT_EQ(Ref::liveCount(), objects);
}

TEST_F(PropertyListTest, EmptyThingsSurviveAndUnwritableOnesAreLeftOut) {
    auto* numbered = QXDictionary::Create();
    // The key is 4294967296, one past the 32-bit range, so a key cut to 32 bits would show up as
    // 0. The shift needs a 64-bit long.
    numbered->setObject(1L << 32, QXValue::Create()->init(true));
    auto* root = QXDictionary::Create();
    // Date and null disappear together with their keys, whereas the empty text, the empty key and
    // the empty list must all come back.
    root->setObject("date", QXDate::Create());
    root->setObject("null", QXNull::null());
    root->setObject("text", QXString::create(""));
    root->setObject("", QXString::create(" <가> "));
    root->setObject("list", QXArray::create());
    root->setObject("numbered", numbered);

    ASSERT_TRUE(Serialization::writePropertyList(root, path));
    EXPECT_THAT(fileText(), testing::AllOf(testing::HasSubstr("<string></string>"), testing::HasSubstr("<array/>")));
    EXPECT_EQ(readAsJson<QXDictionary>(), R"({"text":"","":" <가> ","list":[],"numbered":{"4294967296":"true"}})");

    // Replaces the file just written with a bare root element.
    ASSERT_TRUE(createXMLFile(QXString::create(path)));
    EXPECT_EQ(fileText(), "<?1.0?>\n<plist/>\n");
}

TEST_F(PropertyListTest, AWriteThatCannotFinishFailsAndLeavesTheOldFile) {
    ASSERT_TRUE(Serialization::writePropertyList(history(), path));
    const std::string before = fileText();

    {
        // The disk is full just inside this block, so the file can be read normally afterwards.
        // Two games need more room than the one already stored, and a write straight over the old
        // file would have damaged it.
        const support::FullDisk full;
        EXPECT_FALSE(Serialization::writePropertyList(QXArray::create(history(), history()), path));
    }
    EXPECT_EQ(fileText(), before);
}

TEST_F(PropertyListTest, ReadsTheFirstContainerOfTheWantedKind) {
    std::string deep;
    // Unclosed arrays, 100000 deep: the reader has to give up with null instead of running out of
    // stack.
    for (int level = 0; level < 100000; ++level) deep += "<array>";
    // Each file is read once per kind, and a container nested in another counts: asked for an
    // array, the first file yields the list under "a". True and false become "1" and "0", dates
    // and data are left out, and a text of one blank becomes empty. Values outside a container are
    // ignored.
    const struct {
        std::string file, asArray, asDictionary;
    } cases[] = {
        {R"(<?xml version="1.0"?><!DOCTYPE plist><plist version="1.0"><dict><key>i</key><integer>1</integer>
            <key>d</key><date>2001</date><key>a</key><array><real>1.5</real><true/><false/><data>AA</data></array>
            <key>z</key><string> </string></dict></plist>)",
         R"(["1.5","1","0"])", R"({"i":"1","a":["1.5","1","0"],"z":""})"},
        {"<plist><array><dict><key>a</key><true/></dict><string>b</string></array></plist>", R"([{"a":"1"},"b"])",
         R"({"a":"1"})"},
        {"<plist><true/><dict><key>a</key><true/></dict><string>stray</string></plist>", "null", R"({"a":"1"})"},
        {"<plist><dict><key>a</key><string>1</string><key/><string>2</string><key></key><string>3</string></dict>"
         "</plist>",
         "null", R"({"a":"1","":"3"})"},
        {"<plist><array><dict><key>a</key><str", "null", "null"},
        {deep, "null", "null"},
        {"", "null", "null"},
    };
    EXPECT_EQ(read<QXArray>(), nullptr);
    for (const auto& [file, asArray, asDictionary] : cases) {
        FileUtils::replaceFile(path, file);
        // The deep file has 700000 characters, so a failure message shows just its start.
        EXPECT_EQ(readAsJson<QXArray>(), asArray) << file.substr(0, 80);
        EXPECT_EQ(readAsJson<QXDictionary>(), asDictionary) << file.substr(0, 80);
        EXPECT_EQ(read<QXString>(), nullptr);

        QXPropertyListParser parser;
        // Taking in the contents succeeds for broken XML as well and fails for an empty file. It
        // does not parse yet, so both roots are still null.
        EXPECT_EQ(parser.initWithContentsOfFile(QXString::create(path)), !file.empty());
        EXPECT_FALSE(parser.getRootArray() || parser.getRootDictionary());
    }
}

TEST_F(PropertyListTest, DescriptionEnclosesEachElementAndIndentsWithTabsAndBlanks) {
    auto* root = QXDictionary::Create();
    root->setObject("games", history());
    root->setObject("none", QXNull::null());
    EXPECT_EQ(Serialization::stringFromPropertyList(root),
              "{\n"
              "games =     (\n"
              "\t{\n"
              "\tresult_name = \"A&B\";\n"
              "\tresult_date = \"7\";\n"
              "\t};\n"
              "    );\n"
              "none = \"<null>\";\n"
              "};\n");
    // Each element of an array gets its own pair of parentheses, so two texts give two separate
    // blocks and not one list.
    EXPECT_EQ(Serialization::stringFromPropertyList(QXArray::create(QXString::create("a"), QXString::create("b"))),
              "(\n\"a\";\n);\n(\n\"b\";\n);\n");
}

}  // namespace
}  // namespace qorvex
