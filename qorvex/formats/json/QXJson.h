#pragma once

#include <string>

#include "platform/engine/base/Value.h"
#include "qorvex/foundation/QXObject.h"

namespace qorvex {

class QXArray;
class QXDictionary;
class QXError;

/// JSON text to and from framework objects and engine values. Everything runs on the calling thread. `options` has
/// no effect, and `error` is never written.
class QXJson : public QXObject {
    QX_CLASS(QXJson, QXObject)

public:
    /// An autoreleased `QXArray` or `QXDictionary`; null for malformed text and for any other root. Comments are
    /// allowed, and keys come out sorted. A scalar becomes a `QXValue` in a dictionary, but a `QXString` or a
    /// `QXNumber` in an array.
    static Ref* objectFromString(const std::string& text, unsigned long options = 0, QXError** error = nullptr);

    /// Compact text. What JSON cannot hold, nulls included, is left out, and a top-level container with nothing to
    /// write gives the empty text.
    static std::string stringFromJsonObject(const Ref* object, unsigned long options = 0, QXError** error = nullptr);
    static std::string stringFromParamsDictionary(const QXDictionary* dictionary);
    static std::string stringFromParamsArray(const QXArray* array);

    /// A map or a vector; none for any other root and for text that is not strict JSON. Nulls are dropped.
    static Value valueFromString(const std::string& text);

    /// Compact text: "{}" or "[]" for an empty container, but the empty text for one that holds only values that
    /// cannot be written (none, bytes, unsigned numbers, integer-keyed maps, NaN and infinity).
    static std::string stringFromJsonValueMap(const ValueMap& map);
    static std::string stringFromJsonValueVector(const ValueVector& vector);
    /// The empty text unless `value` is a map or a vector.
    static std::string stringFromJsonValue(const Value& value);
};

}  // namespace qorvex
