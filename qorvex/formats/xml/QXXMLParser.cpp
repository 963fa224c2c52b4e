#include "qorvex/formats/xml/QXXMLParser.h"

#include <tinyxml2.h>

#include "platform/engine/storage/FileUtils.h"
#include "platform/engine/storage/XmlParsing.h"
#include "qorvex/formats/xml/XmlSaxHander.h"
#include "qorvex/foundation/text/QXString.h"

namespace qorvex {
namespace {

QXXMLParserDelegate* delegateOf(const QXXMLParser* parser) {
    return parser ? parser->getDelegate() : nullptr;
}

}  // namespace

bool QXXMLParser::parseWithXMLData(const char* data, size_t length) {
    tinyxml2::XMLDocument document;
    if (data) parseXml(document, {data, length});
    XmlSaxHander handler(this);
    return document.Accept(&handler);
}

bool QXXMLParser::parseWithContentsOfFile(const QXString* path) {
    const auto bytes = FileUtils::getInstance()->readFile(charValue(path));
    return bytes && !bytes->empty() && parseWithXMLData(bytes->data(), bytes->size());
}

void QXXMLParser::startElement(QXXMLParser* context, const char* name, const char** /*attributes*/) {
    if (auto* delegate = delegateOf(context)) {
        delegate->parserDidStartElement(context, nullptr, nullptr, QXString::create(name), nullptr);
    }
}

void QXXMLParser::endElement(QXXMLParser* context, const char* name) {
    if (auto* delegate = delegateOf(context)) {
        delegate->parserDidEndElement(context, nullptr, nullptr, QXString::create(name));
    }
}

void QXXMLParser::textHandler(QXXMLParser* context, const char* text, int /*length*/) {
    if (auto* delegate = delegateOf(context)) delegate->parserFoundCharacters(context, QXString::create(text));
}

}  // namespace qorvex
