#pragma once

#include "platform/engine/base/Geometry.h"

namespace qorvex {

/// `size` scaled in proportion until it just covers `rect`, and centred on it.
engine::Rect QVScaleToFill(engine::Size size, const engine::Rect& rect);

/// `size` scaled in proportion until it just fits into `rect`, and centred on it.
engine::Rect QVScaleToFit(engine::Size size, const engine::Rect& rect);

engine::Rect QVRectRoundOrigin(const engine::Rect& rect);
engine::Rect QVRectCenteredInRect(const engine::Rect& inner, const engine::Rect& outer);
engine::Rect QVIntegralRectWithSizeCenteredInRect(engine::Size size, const engine::Rect& rect);

}  // namespace qorvex
