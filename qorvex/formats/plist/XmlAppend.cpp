#include "qorvex/formats/plist/XmlAppend.h"

#include <tinyxml2.h>

#include <algorithm>
#include <string>

#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/foundation/values/LeafText.h"
#include "qorvex/foundation/values/QXNull.h"

namespace qorvex {
namespace {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

constexpr int deepestIndent = 12;

XMLElement& addChild(const char* name, XMLElement& parent, XMLDocument& document) {
    XMLElement* child = document.NewElement(name);
    parent.InsertEndChild(child);
    return *child;
}

void appendElement(const Ref* object, XMLElement& parent, XMLDocument& document) {
    if (const auto text = leafText(object)) {
        addChild("string", parent, document).SetText(text->c_str());
    } else if (const auto* array = kindCast<QXArray>(object)) {
        XMLElement& element = addChild("array", parent, document);
        for (const Ref* item : *array) appendElement(item, element, document);
    } else if (const auto* dictionary = kindCast<QXDictionary>(object)) {
        XMLElement& element = addChild("dict", parent, document);
        for (const DictElement& entry : *dictionary) {
            addChild("key", element, document).SetText(dictionary->textOfKey(entry).c_str());
            appendElement(entry.object, element, document);
        }
    }
}

/// Four columns to a level, with a tab for every eight.
std::string indentation(int level) {
    level = std::clamp(level, 0, deepestIndent);
    return std::string(level / 2, '\t') + (level % 2 == 1 ? "    " : "");
}

void appendDescription(const Ref* object, int level, std::string& description) {
    const std::string indent = indentation(level);
    if (!object || isKindOf<QXNull>(object)) {
        description += "\"<null>\";\n";
    } else if (const auto text = leafText(object)) {
        description += '"' + *text + "\";\n";
    } else if (const auto* array = kindCast<QXArray>(object)) {
        for (const Ref* item : *array) {
            description += indent + "(\n";
            appendDescription(item, level + 1, description);
            description += indent + ");\n";
        }
    } else if (const auto* dictionary = kindCast<QXDictionary>(object)) {
        description += indent + "{\n";
        for (const DictElement& entry : *dictionary) {
            description += indent + dictionary->textOfKey(entry) + " = ";
            appendDescription(entry.object, level + 1, description);
        }
        description += indent + "};\n";
    }
}

}  // namespace

void xmlAppend(const Ref* object, QXString* accumulator, int level, XMLElement* parent, XMLDocument* document) {
    if (parent && document) {
        appendElement(object, *parent, *document);
    } else if (accumulator) {
        std::string description;
        appendDescription(object, level, description);
        accumulator->appendString(QXString::create(std::move(description)));
    }
}

}  // namespace qorvex
