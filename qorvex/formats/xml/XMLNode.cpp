#include "qorvex/formats/xml/XMLNode.h"

#include <string>
#include <vector>

#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/text/QXString.h"

namespace qorvex {
namespace {

std::string encoded(const std::string& text) {
    std::string result;
    for (const char character : text) {
        switch (character) {
        case '&': result += "&amp;"; break;
        case '<': result += "&lt;"; break;
        case '>': result += "&gt;"; break;
        case '"': result += "&quot;"; break;
        case '\'': result += "&apos;"; break;
        default: result += character;
        }
    }
    return result;
}

std::string encodedDescription(const Ref* object) {
    const auto* described = kindCast<QXObject>(object);
    return described ? encoded(described->getDescription()) : "";
}

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    if (!text.empty()) text.pop_back();
    return text;
}

bool isAttributeKey(const std::string& key) {
    return key.starts_with(XMLNodeKey::attributePrefix) && key != XMLNodeKey::name && key != XMLNodeKey::text &&
           key != XMLNodeKey::comments;
}

QXDictionary* unlessEmpty(QXDictionary* dictionary) {
    return count(dictionary) > 0 ? dictionary : nullptr;
}

std::string xmlText(const Ref* node, const std::string& name);

std::string attributeText(const QXDictionary& node) {
    std::string text;
    if (const QXDictionary* attributes = attributesForNode(node)) {
        for (const DictElement& entry : *attributes) {
            text += ' ' + encoded(entry.stringKey) + "=\"" + encodedDescription(entry.object) + '"';
        }
    }
    return text;
}

std::string contentText(const QXDictionary& node) {
    std::vector<std::string> parts;
    if (const auto* comments = kindCast<QXArray>(node.objectForKey(XMLNodeKey::comments))) {
        for (const Ref* comment : *comments) parts.push_back("<!--" + encodedDescription(comment) + "-->");
    }
    if (const QXDictionary* children = childNodesForNode(node)) {
        for (const DictElement& child : *children) parts.push_back(xmlText(child.object, child.stringKey));
    }
    if (const QXString* text = innerTextForNode(node)) parts.push_back(encoded(text->stdValue()));
    return joinedLines(parts);
}

std::string xmlText(const Ref* node, const std::string& name) {
    if (const auto* array = kindCast<QXArray>(node)) {
        std::vector<std::string> elements;
        for (const Ref* element : *array) elements.push_back(xmlText(element, name));
        return joinedLines(elements);
    }
    const std::string endTag = "</" + name + '>';
    if (const auto* dictionary = kindCast<QXDictionary>(node)) {
        const std::string content = contentText(*dictionary);
        return '<' + name + attributeText(*dictionary) + (content.empty() ? "/>" : '>' + content + endTag);
    }
    return '<' + name + '>' + encodedDescription(node) + endTag;
}

}  // namespace

QXDictionary* attributesForNode(const QXDictionary& node) {
    if (Ref* gathered = node.objectForKey(XMLNodeKey::attributes)) return unlessEmpty(kindCast<QXDictionary>(gathered));

    auto* attributes = QXDictionary::Create();
    for (const DictElement& entry : node) {
        if (isAttributeKey(entry.stringKey)) attributes->setObject(entry.stringKey.substr(1), entry.object);
    }
    return unlessEmpty(attributes);
}

QXDictionary* childNodesForNode(const QXDictionary& node) {
    auto* children = QXDictionary::Create();
    for (const DictElement& entry : node) {
        if (!entry.stringKey.starts_with(XMLNodeKey::attributePrefix))
            children->setObject(entry.stringKey, entry.object);
    }
    return unlessEmpty(children);
}

QXString* innerTextForNode(const QXDictionary& node) {
    Ref* text = node.objectForKey(XMLNodeKey::text);
    if (const auto* texts = kindCast<QXArray>(text)) return texts->componentsJoinedByString(QXString::create("\n"));
    return kindCast<QXString>(text);
}

QXString* XMLEncodedString(const QXString* text) {
    return QXString::create(encoded(charValue(text)));
}

QXString* XMLStringForNode_withNodeName(const Ref* node, const QXString* name) {
    return QXString::create(xmlText(node, charValue(name)));
}

}  // namespace qorvex
