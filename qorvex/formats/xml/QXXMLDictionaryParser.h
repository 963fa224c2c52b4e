#pragma once

#include <cstdint>
#include <vector>

#include "qorvex/formats/xml/QXXMLParser.h"

namespace qorvex {

enum class QXXMLDictionaryAttributesMode : uint32_t { Prefixed = 0, Dictionary = 1, Unprefixed = 2, Discard = 3 };

/// Which nodes are told their own name.
enum class QXXMLDictionaryNodeNameMode : uint32_t { RootOnly = 0, Always = 1, Never = 2 };

/// Turns XML text into a tree of dictionaries, laid out as XMLNode.h describes. `QXXMLParser` reports no attributes,
/// so a node has some only when another source sends the events.
class QXXMLDictionaryParser : public QXObject, public Clonable, public QXXMLParserDelegate {
    QX_CLASS(QXXMLDictionaryParser, QXObject)

public:
    /// Not a shared instance: the caller owns a new one.
    static QXXMLDictionaryParser* getInstance() { return New(); }

    /// Whether a child that holds nothing but text is stored as that text.
    virtual bool getCollapseTextNodes() const { return options_.collapseTextNodes; }
    virtual void setCollapseTextNodes(bool collapse) { options_.collapseTextNodes = collapse; }

    // These three are only stored.
    virtual bool getTrimWhiteSpace() const { return options_.trimWhiteSpace; }
    virtual void setTrimWhiteSpace(bool trim) { options_.trimWhiteSpace = trim; }
    virtual bool getAlwaysUseArrays() const { return options_.alwaysUseArrays; }
    virtual void setAlwaysUseArrays(bool always) { options_.alwaysUseArrays = always; }
    virtual bool getPreserveComments() const { return options_.preserveComments; }
    virtual void setPreserveComments(bool preserve) { options_.preserveComments = preserve; }

    virtual QXXMLDictionaryAttributesMode getAttributesMode() const { return options_.attributesMode; }
    virtual void setAttributesMode(QXXMLDictionaryAttributesMode mode) { options_.attributesMode = mode; }
    virtual QXXMLDictionaryNodeNameMode getNodeNameMode() const { return options_.nodeNameMode; }
    virtual void setNodeNameMode(QXXMLDictionaryNodeNameMode mode) { options_.nodeNameMode = mode; }

    /// Has the same options, and no parse under way.
    QXXMLDictionaryParser* clone() const override;

    /// The root node, autoreleased; null when the text is malformed or holds no element.
    QXDictionary* dictionaryWithString(const QXString* text);

    void parserDidStartElement(QXXMLParser* parser, QXString* localName, QXString* namespaceURI, QXString* name,
                               QXDictionary* attributes) override;
    void parserDidEndElement(QXXMLParser* parser, QXString* localName, QXString* namespaceURI, QXString* name) override;
    void parserFoundCharacters(QXXMLParser* parser, QXString* text) override;

    /// Gives the text gathered since the last tag.
    QXString* addText(const QXString* text);
    /// Stores the gathered text in the open node. A node keeps only its first text.
    void endText();

    /// Null when the node neither knows its name nor stands in `parent`.
    QXString* nameForNode_inDictionary(const QXDictionary* node, const QXDictionary* parent) const;

private:
    struct Options {
        bool collapseTextNodes = true;
        bool trimWhiteSpace = true;
        bool alwaysUseArrays = false;
        bool preserveComments = false;
        QXXMLDictionaryAttributesMode attributesMode = QXXMLDictionaryAttributesMode::Prefixed;
        QXXMLDictionaryNodeNameMode nodeNameMode = QXXMLDictionaryNodeNameMode::RootOnly;
    };

    void storeAttributes(QXDictionary& node, QXDictionary& attributes) const;

    Options options_;
    RefPtr<QXDictionary> root_;
    /// Outermost first.
    std::vector<RefPtr<QXDictionary>> openNodes_;
    RefPtr<QXString> text_;
};

}  // namespace qorvex
