#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/base/Color.h"
#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// A colour of four bytes; a new one is clear. Every initialiser goes through `init(red, green, blue, alpha)`.
class QXColor : public QXObject, public Clonable {
    QX_CLASS(QXColor, QXObject)

public:
    /// The components from 0 to 1.
    struct Fractions {
        float r, g, b, a;
    };

    using Super::init;
    virtual QXColor* init(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
    virtual QXColor* init(uint8_t gray, uint8_t alpha);
    /// A colour given as three bytes is opaque.
    virtual QXColor* init(const Color& color);
    /// Reads "{red,green,blue,alpha}". A malformed text gives null and changes nothing.
    virtual QXColor* init(const std::string& text);
    /// 0xRRGGBB, opaque.
    virtual QXColor* initWithHex(int value);

    void setColor(const Color& color) { color_ = color; }

    /// Red, green and blue, opaque whatever the alpha.
    Color getColor3B() const { return color_.withAlpha(255); }
    Color getColor4B() const { return color_; }
    Fractions getColor4F() const;
    /// The text that `init` reads.
    std::string getColorString() const;

    /// From 0 to 255.
    float red() const { return color_.r; }
    float green() const { return color_.g; }
    float blue() const { return color_.b; }
    float alpha() const { return color_.a; }

    QXColor* clone() const override;

private:
    Color color_ = Color::CLEAR;
};

/// Null for a malformed text.
QXColor* QXColorFromString(const std::string& text);

}  // namespace qorvex
