#pragma once

#include <tinyxml2.h>

namespace qorvex {

class QXXMLParser;

/// Walks a parsed document and reports its elements and texts to a parser's delegate.
class XmlSaxHander : public tinyxml2::XMLVisitor {
public:
    explicit XmlSaxHander(QXXMLParser* parser) : parser_(parser) {}

    bool VisitEnter(const tinyxml2::XMLElement& element, const tinyxml2::XMLAttribute* firstAttribute) override;
    bool VisitExit(const tinyxml2::XMLElement& element) override;
    bool Visit(const tinyxml2::XMLText& text) override;
    bool Visit(const tinyxml2::XMLUnknown&) override { return true; }

private:
    QXXMLParser* parser_;
};

}  // namespace qorvex
