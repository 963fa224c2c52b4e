#pragma once

#include <string>

#include "platform/engine/base/Value.h"
#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// Keeps a list of flat records, each a value map, as a property list in the writable directory.
class QXConvertUtils : public QXObject {
    QX_CLASS(QXConvertUtils, QXObject)

public:
    /// An element that is no map is written as an empty record. True when the file was written.
    static bool writeToWritable(const ValueVector& records, const std::string& fileName, bool atomically);

    /// Every value comes back as text. What is no record, or no text within one, is skipped; a file that cannot be
    /// read gives no records.
    static ValueVector createWithContentsOfWritable(const std::string& fileName);
};

}  // namespace qorvex
