#include "qorvex/formats/xml/QXXMLDictionaryParser.h"

#include <utility>

#include "qorvex/formats/xml/XMLNode.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/text/QXString.h"

namespace qorvex {
namespace {

void attach(QXDictionary* child, const std::string& name, QXDictionary& parent) {
    Ref* earlier = parent.objectForKey(name);
    if (auto* siblings = kindCast<QXArray>(earlier)) {
        siblings->addObject(child);
    } else if (earlier) {
        parent.setObject(name, QXArray::create(earlier, child));
    } else {
        parent.setObject(name, child);
    }
}

void replaceLastChild(const std::string& name, Ref* replacement, QXDictionary& parent) {
    if (auto* siblings = kindCast<QXArray>(parent.objectForKey(name))) {
        siblings->replaceObjectAtIndex(siblings->count() - 1, replacement);
    } else {
        parent.setObject(name, replacement);
    }
}

bool holdsOnlyText(const QXDictionary& node) {
    return innerTextForNode(node) && !attributesForNode(node) && !childNodesForNode(node) &&
           !node.objectForKey(XMLNodeKey::comments);
}

}  // namespace

QXXMLDictionaryParser* QXXMLDictionaryParser::clone() const {
    auto* copy = Create();
    copy->options_ = options_;
    return copy;
}

QXDictionary* QXXMLDictionaryParser::dictionaryWithString(const QXString* text) {
    if (!text) return nullptr;
    QXXMLParser parser;
    parser.setDelegate(this);
    parser.parseWithXMLData(text->charValue(), text->stdValue().size());

    openNodes_.clear();
    text_.reset();
    return std::exchange(root_, nullptr);  // The pool holds every node.
}

void QXXMLDictionaryParser::parserDidStartElement(QXXMLParser*, QXString*, QXString*, QXString* name,
                                                  QXDictionary* attributes) {
    endText();

    auto* node = QXDictionary::Create();
    const QXXMLDictionaryNodeNameMode nameMode = options_.nodeNameMode;
    if (nameMode == QXXMLDictionaryNodeNameMode::Always ||
        (nameMode == QXXMLDictionaryNodeNameMode::RootOnly && !root_)) {
        node->setObject(XMLNodeKey::name, name);
    }
    if (count(attributes) > 0) storeAttributes(*node, *attributes);

    if (!root_) root_ = node;
    if (!openNodes_.empty()) attach(node, charValue(name), *openNodes_.back());
    openNodes_.emplace_back(node);
}

void QXXMLDictionaryParser::parserDidEndElement(QXXMLParser*, QXString*, QXString*, QXString* name) {
    endText();
    if (openNodes_.empty()) return;
    const RefPtr<QXDictionary> node = std::move(openNodes_.back());
    openNodes_.pop_back();
    if (!options_.collapseTextNodes || openNodes_.empty() || !holdsOnlyText(*node)) return;

    // Searching the parent for every child would make a long list slow.
    QXDictionary* parent = openNodes_.back();
    if (!name) name = nameForNode_inDictionary(node, parent);
    if (name) replaceLastChild(name->stdValue(), innerTextForNode(*node), *parent);
}

void QXXMLDictionaryParser::parserFoundCharacters(QXXMLParser*, QXString* text) {
    addText(text);
}

QXString* QXXMLDictionaryParser::addText(const QXString* text) {
    if (!text_) text_ = QXString::Create();
    text_->appendString(text);
    return text_;
}

void QXXMLDictionaryParser::endText() {
    const RefPtr<QXString> text = std::exchange(text_, nullptr);
    if (!text || text->stdValue().empty() || openNodes_.empty()) return;

    QXDictionary& node = *openNodes_.back();
    Ref* earlier = node.objectForKey(XMLNodeKey::text);
    if (auto* texts = kindCast<QXArray>(earlier)) texts->addObject(text);
    if (!earlier) node.setObject(XMLNodeKey::text, text);
}

QXString* QXXMLDictionaryParser::nameForNode_inDictionary(const QXDictionary* node, const QXDictionary* parent) const {
    if (!node) return nullptr;
    if (auto* name = kindCast<QXString>(node->objectForKey(XMLNodeKey::name))) return name;
    if (!parent) return nullptr;
    for (const DictElement& entry : *parent) {
        const auto* siblings = kindCast<QXArray>(entry.object.get());
        if (entry.object == node || (siblings && siblings->containsObject(node)))
            return QXString::create(entry.stringKey);
    }
    return nullptr;
}

void QXXMLDictionaryParser::storeAttributes(QXDictionary& node, QXDictionary& attributes) const {
    switch (options_.attributesMode) {
    case QXXMLDictionaryAttributesMode::Prefixed:
        for (const DictElement& entry : attributes) {
            node.setObject(XMLNodeKey::attributePrefix + entry.stringKey, entry.object);
        }
        break;
    case QXXMLDictionaryAttributesMode::Dictionary: node.setObject(XMLNodeKey::attributes, &attributes); break;
    case QXXMLDictionaryAttributesMode::Unprefixed: node.addEntriesFromDictionary(&attributes); break;
    case QXXMLDictionaryAttributesMode::Discard: break;
    }
}

}  // namespace qorvex
