#pragma once

#include <string>

#include "platform/engine/base/Value.h"
#include "qorvex/foundation/QXObject.h"
#include "service/Namespace.h"

namespace qorvex {
class QXColor;
}

namespace service {

/// Conversions for values that come from records.
class ZRCUtils : public QXObject {
    QX_CLASS(ZRCUtils, QXObject)

public:
    /// None when there are no values.
    static Value getFirstValue(const ValueVector& values);

    /// As in `ZRCColor`, but the result is a plain `QXColor`.
    static QXColor* colorFromString(const std::string& text);
    static std::string stringFromColor(const QXColor* color);
};

}  // namespace service
