#pragma once

#include <cstdint>
#include <string>

#include "qorvex/foundation/values/QXColor.h"
#include "service/Namespace.h"

namespace service {

/// A colour of a palette, which can also be written in the short form "red,green,blue". Its clone is a `QXColor`.
class ZRCColor : public QXColor {
    QX_CLASS(ZRCColor, QXColor)

public:
    using Super::init;
    ZRCColor* init(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) override;
    ZRCColor* init(const Color& color) override;
    /// Reads the long form, "{red,green,blue,alpha}". A malformed text changes nothing, and still gives this colour.
    ZRCColor* init(const std::string& text) override;
    ZRCColor* initWithHex(int value) override;
    /// Null changes nothing.
    virtual ZRCColor* init(const QXColor* other);

    /// An opaque colour; null for "default" and for a text without components. A component that is missing at either
    /// end reads 0, but an empty middle one is dropped: "10,,30" is (10, 30, 0).
    static ZRCColor* colorFromString(const std::string& text);
    /// The short form; empty for null.
    static std::string stringFromColor(const QXColor* color);
};

}  // namespace service
