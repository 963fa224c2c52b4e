#pragma once

#include <string>
#include <vector>

#include "qorvex/formats/xml/QXXMLParser.h"

namespace qorvex {

class QXArray;

/// Builds containers from the events of a property list. Every leaf becomes a `QXString`: booleans read as "1" and
/// "0", and dates and data are left out. The root is the first container of the wanted kind, at any depth.
class QXPropertyListParser : public QXXMLParserDelegate {
public:
    /// Both give an autoreleased root or null, and ignore their first argument.
    static QXDictionary* dictionaryWithContentsOfFile(const QXDictionary* dictionary, const QXString* path);
    static QXArray* arrayWithContentsOfFile(const QXArray* array, const QXString* path);

    QXPropertyListParser() = default;
    QXPropertyListParser(const QXPropertyListParser&) = delete;
    QXPropertyListParser& operator=(const QXPropertyListParser&) = delete;
    ~QXPropertyListParser() override;

    /// False when the file is missing or empty. Called directly it wants no kind, and so takes no root.
    bool initWithContentsOfFile(const QXString* path);

    void parserDidStartElement(QXXMLParser* parser, QXString* localName, QXString* namespaceURI, QXString* name,
                               QXDictionary* attributes) override;
    void parserDidEndElement(QXXMLParser* parser, QXString* localName, QXString* namespaceURI, QXString* name) override;
    void parserFoundCharacters(QXXMLParser* parser, QXString* text) override;

    // No setter retains or releases. The XML parser is released when this object is destroyed.
    virtual QXXMLParser* getXMLParser() const { return xmlParser_; }
    virtual void setXMLParser(QXXMLParser* parser) { xmlParser_ = parser; }
    virtual QXDictionary* getRootDictionary() const { return rootDictionary_; }
    virtual void setRootDictionary(QXDictionary* dictionary) { rootDictionary_ = dictionary; }
    virtual QXArray* getRootArray() const { return rootArray_; }
    virtual void setRootArray(QXArray* array) { rootArray_ = array; }

private:
    enum class Element { Other, Key, Dictionary, Array, Scalar, True, False };

    /// One of the two is set. The autorelease pool holds it.
    struct OpenContainer {
        QXDictionary* dictionary = nullptr;
        QXArray* array = nullptr;
    };

    static Element elementNamed(const QXString* name);

    void openDictionary();
    void openArray();
    /// Drops an object that stands in no container.
    void store(Ref* object);

    QXXMLParser* xmlParser_ = nullptr;
    QXDictionary* rootDictionary_ = nullptr;
    QXArray* rootArray_ = nullptr;
    Element wantedRoot_ = Element::Other;

    std::vector<OpenContainer> openContainers_;
    /// The element that characters belong to.
    Element current_ = Element::Other;
    std::string key_;
    std::string value_;
};

}  // namespace qorvex
