#pragma once

#include <string>

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

class QXError;
class QXString;

/// XML property lists: trees of dictionaries and arrays whose leaves are texts. `error` is never written.
class QXPropertyListSerialization : public QXObject {
    QX_CLASS(QXPropertyListSerialization, QXObject)

public:
    /// Replaces the file in one step. When the result is false, the file that was there is untouched.
    static bool writePropertyList(const Ref* object, const std::string& path, QXError** error = nullptr);

    /// The description of a container, for logs. It is not XML and cannot be read back.
    static std::string stringFromPropertyList(const Ref* object, QXError** error = nullptr);

    /// The file's first container of the wanted kind, autoreleased; every leaf in it is a `QXString`. `classID` is
    /// `typeid(QXArray*).name()` or `typeid(QXDictionary*).name()`. Null for a missing or malformed file.
    static Ref* propertyListWithPath(const std::string& path, const std::string& classID, QXError** error = nullptr);
};

/// Writes a property list that holds nothing.
bool createXMLFile(const QXString* path);

}  // namespace qorvex
