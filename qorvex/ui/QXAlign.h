#pragma once

#include "qorvex/foundation/ClassKind.h"

namespace engine {
class Label;
}

namespace qorvex {

/// Where content sits in its box. The low nibble is horizontal (1 left, 2 right, 3 centre) and the high one vertical
/// (1 top, 2 bottom, 3 centre).
enum class QXAlign {
    TopLeft = 0x11,
    TopRight = 0x12,
    Top = 0x13,
    BottomLeft = 0x21,
    BottomRight = 0x22,
    Bottom = 0x23,
    Left = 0x31,
    Right = 0x32,
    Center = 0x33,
};

/// A code that is none of the nine leaves the label as it is.
void alignLabel(Label& label, QXAlign align);

}  // namespace qorvex
