#include "qorvex/formats/xml/XmlSaxHander.h"

#include "qorvex/formats/xml/QXXMLParser.h"

namespace qorvex {

bool XmlSaxHander::VisitEnter(const tinyxml2::XMLElement& element, const tinyxml2::XMLAttribute* /*firstAttribute*/) {
    QXXMLParser::startElement(parser_, element.Name(), nullptr);
    return true;
}

bool XmlSaxHander::VisitExit(const tinyxml2::XMLElement& element) {
    QXXMLParser::endElement(parser_, element.Name());
    return true;
}

bool XmlSaxHander::Visit(const tinyxml2::XMLText& text) {
    QXXMLParser::textHandler(parser_, text.Value(), 0);
    return true;
}

}  // namespace qorvex
