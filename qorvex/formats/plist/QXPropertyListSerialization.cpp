#include "qorvex/formats/plist/QXPropertyListSerialization.h"

#include <tinyxml2.h>

#include "platform/engine/storage/FileUtils.h"
#include "qorvex/formats/plist/QXPropertyListParser.h"
#include "qorvex/formats/plist/XmlAppend.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/text/QXString.h"

namespace qorvex {
namespace {

// Stored files start with "<?1.0?>", so it stays.
constexpr char declaration[] = "1.0";

/// The copy lacks every entry whose value cannot be copied.
const Ref* copyOf(const Ref* object) {
    const auto* clonable = dynamic_cast<const Clonable*>(object);
    return clonable ? dynamic_cast<const Ref*>(clonable->clone()) : nullptr;
}

}  // namespace

bool QXPropertyListSerialization::writePropertyList(const Ref* object, const std::string& path, QXError** /*error*/) {
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration(declaration));
    tinyxml2::XMLElement* root = document.NewElement("plist");
    document.InsertEndChild(root);
    xmlAppend(copyOf(object), nullptr, 0, root, &document);

    // Printed in memory, because the library's own saving reports success on a full device.
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    return FileUtils::replaceFile(path, printer.CStr());
}

std::string QXPropertyListSerialization::stringFromPropertyList(const Ref* object, QXError** /*error*/) {
    QXString description;
    xmlAppend(object, &description, 0, nullptr, nullptr);
    return description.stdValue();
}

Ref* QXPropertyListSerialization::propertyListWithPath(const std::string& path, const std::string& classID,
                                                       QXError** /*error*/) {
    if (classID == typeid(QXArray*).name()) {
        return QXPropertyListParser::arrayWithContentsOfFile(nullptr, QXString::create(path));
    }
    if (classID == typeid(QXDictionary*).name()) {
        return QXPropertyListParser::dictionaryWithContentsOfFile(nullptr, QXString::create(path));
    }
    return nullptr;
}

bool createXMLFile(const QXString* path) {
    return path && QXPropertyListSerialization::writePropertyList(nullptr, path->stdValue());
}

}  // namespace qorvex
