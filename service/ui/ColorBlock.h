#pragma once

#include <string>

#include "qorvex/ui/QVLayer.h"
#include "service/Namespace.h"

namespace engine {
class ColorLayer;
}

namespace qorvex {
class QXColor;
}

namespace service {

/// Adds a solid rectangle to `parent`. A null colour, as the theme gives for a key that it lacks, adds nothing and
/// answers null.
ColorLayer* addColorBlock(Node& parent, const QXColor* color, const Rect& frame, int zOrder = backmostZOrder);

/// The theme's colour, or a new one of `fallback` when the palette lacks the key.
QXColor* themeColorOr(const std::string& key, Color fallback);

}  // namespace service
