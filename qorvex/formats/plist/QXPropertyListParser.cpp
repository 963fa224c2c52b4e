#include "qorvex/formats/plist/QXPropertyListParser.h"

#include <string_view>
#include <utility>

#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/text/QXString.h"

namespace qorvex {

QXDictionary* QXPropertyListParser::dictionaryWithContentsOfFile(const QXDictionary*, const QXString* path) {
    QXPropertyListParser parser;
    parser.wantedRoot_ = Element::Dictionary;
    parser.initWithContentsOfFile(path);
    return parser.getRootDictionary();
}

QXArray* QXPropertyListParser::arrayWithContentsOfFile(const QXArray*, const QXString* path) {
    QXPropertyListParser parser;
    parser.wantedRoot_ = Element::Array;
    parser.initWithContentsOfFile(path);
    return parser.getRootArray();
}

QXPropertyListParser::~QXPropertyListParser() {
    if (xmlParser_) xmlParser_->release();
}

bool QXPropertyListParser::initWithContentsOfFile(const QXString* path) {
    if (!xmlParser_) xmlParser_ = QXXMLParser::New();
    xmlParser_->setDelegate(this);
    return xmlParser_->parseWithContentsOfFile(path);
}

void QXPropertyListParser::parserDidStartElement(QXXMLParser*, QXString*, QXString*, QXString* name, QXDictionary*) {
    current_ = elementNamed(name);
    switch (current_) {
    case Element::Key: return key_.clear();
    case Element::Dictionary: return openDictionary();
    case Element::Array: return openArray();
    default: return;
    }
}

void QXPropertyListParser::parserDidEndElement(QXXMLParser*, QXString*, QXString*, QXString* name) {
    current_ = Element::Other;
    switch (elementNamed(name)) {
    case Element::Scalar: return store(QXString::create(std::exchange(value_, {})));
    case Element::True: return store(QXString::create("1"));
    case Element::False: return store(QXString::create("0"));
    case Element::Dictionary:
    case Element::Array:
        if (!openContainers_.empty()) openContainers_.pop_back();
        return;
    default: return;
    }
}

void QXPropertyListParser::parserFoundCharacters(QXXMLParser*, QXString* text) {
    if (!text) return;
    if (current_ == Element::Key) key_ = text->stdValue();
    if (current_ == Element::Scalar) value_ += text->stdValue();
}

QXPropertyListParser::Element QXPropertyListParser::elementNamed(const QXString* name) {
    const std::string_view text = name ? std::string_view(name->stdValue()) : "";
    if (text == "key") return Element::Key;
    if (text == "string" || text == "integer" || text == "real") return Element::Scalar;
    if (text == "dict") return Element::Dictionary;
    if (text == "array") return Element::Array;
    if (text == "true") return Element::True;
    if (text == "false") return Element::False;
    return Element::Other;
}

void QXPropertyListParser::openDictionary() {
    auto* dictionary = QXDictionary::Create();
    if (wantedRoot_ == Element::Dictionary && !rootDictionary_) rootDictionary_ = dictionary;
    store(dictionary);
    openContainers_.push_back({.dictionary = dictionary});
}

void QXPropertyListParser::openArray() {
    auto* array = QXArray::create();
    if (wantedRoot_ == Element::Array && !rootArray_) rootArray_ = array;
    store(array);
    openContainers_.push_back({.array = array});
}

void QXPropertyListParser::store(Ref* object) {
    if (openContainers_.empty()) return;
    const auto [dictionary, array] = openContainers_.back();
    if (dictionary) dictionary->setObject(key_, object);
    if (array) array->addObject(object);
}

}  // namespace qorvex
