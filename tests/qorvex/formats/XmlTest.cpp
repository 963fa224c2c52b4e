/*
 * Covers the way from XML text to dictionaries and back: a parser reports elements and texts to a
 * delegate, a second one builds nested dictionaries, and a function writes a node as XML. Texts
 * that are not well formed must produce no events at all. The dictionaries use reserved keys such
 * as __name and __text, and the tests write them as JSON to compare them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "qorvex/formats/json/QXJson.h"
#include "qorvex/formats/xml/QXXMLDictionaryParser.h"
#include "qorvex/formats/xml/XMLNode.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/text/QXString.h"

namespace qorvex {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Runs the whole parse in its constructor, so the events are complete once the object exists. An
// opening tag is noted as "+a", a closing one as "-a", and text as it is.
class EventLog : public QXXMLParserDelegate {
public:
    explicit EventLog(const std::string& xml) {
        QXXMLParser parser;
        // The first run has no delegate and must cope with that; the second uses the same parser
        // again. Both return true for broken XML too, so a refusal shows itself by the missing
        // events.
        EXPECT_TRUE(parser.parseWithXMLData(xml.data(), xml.size()));
        parser.setDelegate(this);
        EXPECT_TRUE(parser.parseWithXMLData(xml.data(), xml.size()));
    }

    void parserDidStartElement(QXXMLParser*, QXString*, QXString*, QXString* name, QXDictionary* attributes) override {
        // The parser passes no attributes on, even for a tag that has some.
        EXPECT_EQ(attributes, nullptr);
        events.push_back("+" + name->stdValue());
    }
    void parserDidEndElement(QXXMLParser*, QXString*, QXString*, QXString* name) override {
        events.push_back("-" + name->stdValue());
    }
    void parserFoundCharacters(QXXMLParser*, QXString* text) override { events.push_back(text->stdValue()); }

    std::vector<std::string> events;
};

std::string treeOf(const char* xml, QXXMLDictionaryParser* parser = QXXMLDictionaryParser::Create()) {
    const QXDictionary* root = parser->dictionaryWithString(QXString::create(xml));
    return root ? QXJson::stringFromJsonObject(root) : "null";
}

TEST(XmlTest, ParserReportsElementsAndTextsOfAWellFormedDocumentOnly) {
    // The reference is decoded, the comment vanishes, and the single blank before <b/> is not
    // reported. CDATA arrives unchanged.
    EXPECT_THAT(EventLog("<!DOCTYPE a><a id='1'> x&amp; <!-- note --> <b/><![CDATA[<y>]]></a>").events,
                ElementsAre("+a", " x& ", "+b", "-b", "<y>", "-a"));
    // The missing end tag suppresses even the events for the elements before it.
    EXPECT_THAT(EventLog("<a><b/>").events, IsEmpty());
    EXPECT_THAT(EventLog("").events, IsEmpty());
}

TEST(XmlTest, ATagWithTooManyAttributesIsRefusedBeforeItStallsTheParser) {
    std::string attributes;
    // The values contain angle brackets and a double quote, so the end of a tag can be found only
    // by following the quotes.
    for (int number = 0; number < 1000; ++number) attributes += " a" + std::to_string(number) + "='>\"<'";
    const std::string crowded = "<c z=\"'\"" + attributes + "/>";
    // The root has exactly 1000 attributes and passes. The crowded tag has 1001, but inside a
    // comment or CDATA it is mere text and must not be counted.
    EXPECT_THAT(EventLog("<a" + attributes + "><!--" + crowded + "--><![CDATA[" + crowded + "]]></a>").events,
                ElementsAre("+a", crowded, "-a"));
    // Here the crowded tag is real. The lone apostrophes before it stand outside tags and must not
    // be taken for opening quotes, which would hide it.
    EXPECT_THAT(EventLog("<?a ' ?><a><!-- ' -->it's" + crowded + "</a>").events, IsEmpty());
}

TEST(XmlTest, ManyBrokenCharacterReferencesAreRefusedBeforeTheyStallTheParser) {
    std::string sound, broken;
    for (int number = 0; number < 1001; ++number) {
        sound += "&#65;&#x41;";
        broken += number % 2 == 0 ? "&#" : "&#x4z;";
    }
    // 65 and hexadecimal 41 are both the letter A, so 1001 pairs give 2002 letters: sound
    // references are not limited at this number, broken ones are.
    EXPECT_THAT(EventLog("<a>" + sound + "</a>").events, ElementsAre("+a", std::string(2002, 'A'), "-a"));
    EXPECT_THAT(EventLog("<a>" + broken + "</a>").events, IsEmpty());
}

TEST(XmlTest, ElementsBecomeNestedDictionaries) {
    // A leaf shrinks to its text, an empty element to {}, and repeated names are gathered in an
    // array. Text after the first child is dropped, as is everything after the first root.
    // Elements named like reserved keys are stored under those names.
    const struct {
        const char *xml, *tree;
    } cases[] = {
        {"<a>x</a>", R"({"__name":"a","__text":"x"})"},
        {"<r><i>1</i><i>2</i><i/><n>x</n></r>", R"({"__name":"r","i":["1","2",{}],"n":"x"})"},
        {"<r><p>kept<b>x</b>dropped</p></r>", R"({"__name":"r","p":{"__text":"kept","b":"x"}})"},
        {"stray<a/>stray<b>x</b>", R"({"__name":"a"})"},
        {"<r><p><__text/><__attributes>x</__attributes></p></r>",
         R"({"__name":"r","p":{"__text":{},"__attributes":"x"}})"},
        {"<a>", "null"},
    };
    auto* parser = QXXMLDictionaryParser::Create();
    // One parser serves every case, so nothing may be left over from the document before.
    for (const auto& [xml, tree] : cases) EXPECT_EQ(treeOf(xml, parser), tree) << xml;

    parser->setCollapseTextNodes(false);
    parser->setNodeNameMode(QXXMLDictionaryNodeNameMode::Always);
    // The clone has to carry both settings, or the leaf n would shrink to "x" again.
    EXPECT_EQ(treeOf("<r><n>x</n></r>", parser->clone()), R"({"__name":"r","n":{"__name":"n","__text":"x"}})");
}

TEST(XmlTest, AttributesFromAnotherSourceAreStoredByMode) {
    using enum QXXMLDictionaryAttributesMode;
    const struct {
        QXXMLDictionaryAttributesMode mode;
        const char* tree;
    } cases[] = {{Prefixed, R"({"__name":"e","_id":"7"})"},
                 {Dictionary, R"({"__name":"e","__attributes":{"id":"7"}})"},
                 {Unprefixed, R"({"__name":"e","id":"7"})"},
                 {Discard, R"({"__name":"e"})"}};
    auto* attributes = QXDictionary::Create();
    attributes->setObject("id", QXString::create("7"));
    for (const auto& [mode, tree] : cases) {
        auto* parser = QXXMLDictionaryParser::Create();
        parser->setAttributesMode(mode);
        // The parser itself delivers no attributes, so the start event is sent by hand with a
        // dictionary of them.
        parser->parserDidStartElement(nullptr, nullptr, nullptr, QXString::create("e"), attributes);
        // Parsing the empty text adds no events, so the root started by hand is what comes back.
        EXPECT_EQ(treeOf("", parser), tree);
    }
}

TEST(XmlTest, NodesAreWrittenBackEscaped) {
    auto* item = QXDictionary::Create();
    // The underscore marks an attribute: _id is written as id="..." and not as a child element.
    item->setObject("_id", QXString::create("\"7'"));
    auto* root = QXDictionary::Create();
    root->setObject("__text", QXString::create("a&b"));
    root->setObject("__name", QXString::create("ignored"));
    root->setObject("e", QXArray::create(item, QXDictionary::Create(), QXString::create("<x>")));
    root->setObject("__comments", QXArray::create(QXString::create("note")));

    // Comments come first, then the children, then the text, whatever order they were set in. The
    // name given by the caller replaces __name, and an array becomes one element per entry.
    EXPECT_EQ(XMLStringForNode_withNodeName(root, QXString::create("p"))->stdValue(),
              "<p><!--note-->\n<e id=\"&quot;7&apos;\"/>\n<e/>\n<e>&lt;x&gt;</e>\na&amp;b</p>");
    // The item sits inside the array under "e", so the search for its name has to look into arrays
    // as well.
    EXPECT_STREQ(charValue(QXXMLDictionaryParser::Create()->nameForNode_inDictionary(item, root)), "e");
}

}  // namespace
}  // namespace qorvex
