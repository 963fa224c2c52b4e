#pragma once

#include <cstddef>

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

class QXDictionary;
class QXString;
class QXXMLParser;

/// Receives a document as events. Of an element, `QXXMLParser` gives only `name`: the other texts and the attributes
/// are null.
class QXXMLParserDelegate {
public:
    virtual ~QXXMLParserDelegate() = default;

    virtual void parserDidStartElement(QXXMLParser* /*parser*/, QXString* /*localName*/, QXString* /*namespaceURI*/,
                                       QXString* /*name*/, QXDictionary* /*attributes*/) {}
    virtual void parserDidEndElement(QXXMLParser* /*parser*/, QXString* /*localName*/, QXString* /*namespaceURI*/,
                                     QXString* /*name*/) {}
    /// White space in front of a tag is not reported.
    virtual void parserFoundCharacters(QXXMLParser* /*parser*/, QXString* /*text*/) {}
};

/// Turns an XML document into calls of its delegate, in document order. A malformed document gives no event at all.
class QXXMLParser : public QXObject {
    QX_CLASS(QXXMLParser, QXObject)

public:
    virtual QXXMLParserDelegate* getDelegate() const { return delegate_; }
    /// Not retained.
    virtual void setDelegate(QXXMLParserDelegate* delegate) { delegate_ = delegate; }

    /// True also for malformed or empty input.
    bool parseWithXMLData(const char* data, size_t length);

    /// False when the file is missing or empty. A relative path is looked for on the search paths.
    bool parseWithContentsOfFile(const QXString* path);

    /// Each hands one event to the delegate of `context`. `attributes` and `length` are not used.
    static void startElement(QXXMLParser* context, const char* name, const char** attributes);
    static void endElement(QXXMLParser* context, const char* name);
    static void textHandler(QXXMLParser* context, const char* text, int length);

private:
    QXXMLParserDelegate* delegate_ = nullptr;
};

}  // namespace qorvex
