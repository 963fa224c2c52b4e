/*
 * Scales sizes in proportion and centres rectangles, with one shared function doing all the
 * centring.
 */
#include "qorvex/screens/scrolling/RectFitting.h"

#include <algorithm>
#include <cmath>

namespace qorvex {

using namespace engine;

// Both sides of `size` are divisors, so neither may be zero. For 100 x 50 over 200 x 200 the
// ratios are 2 and 4; the larger gives 400 x 200, overhanging by 100 left and right.
Rect QVScaleToFill(Size size, const Rect& rect) {
    const float factor = std::max(rect.size.width / size.width, rect.size.height / size.height);
    return QVRectCenteredInRect({Vec2::ZERO, size * factor}, rect);
}

Rect QVScaleToFit(Size size, const Rect& rect) {
    const float factor = std::min(rect.size.width / size.width, rect.size.height / size.height);
    return QVRectCenteredInRect({Vec2::ZERO, size * factor}, rect);
}

Rect QVRectRoundOrigin(const Rect& rect) {
    return {{std::round(rect.origin.x), std::round(rect.origin.y)}, rect.size};
}

Rect QVRectCenteredInRect(const Rect& inner, const Rect& outer) {
    // Narrows to float only once, at the end. A longer `length` makes the margin negative, so
    // `inner` starts before `outer`.
    const auto centered = [](double start, double room, double length) {
        return static_cast<float>(start + (room - length) / 2);
    };
    return {{centered(outer.origin.x, outer.size.width, inner.size.width),
             centered(outer.origin.y, outer.size.height, inner.size.height)},
            inner.size};
}

Rect QVIntegralRectWithSizeCenteredInRect(Size size, const Rect& rect) {
    return QVRectRoundOrigin(QVRectCenteredInRect({Vec2::ZERO, size}, rect));
}

}  // namespace qorvex
