#pragma once

#include <pango/pangocairo.h>

#include <memory>

#include "platform/engine/graphics/TextStyle.h"

namespace engine {

class Bitmap;

/// Rasterises one shaped line, with its effects.
class TextPainter {
public:
    /// `area` is in whole y-up pixels from the start of the baseline, at `scale` pixels to a point.
    TextPainter(PangoLayoutLine* line, const TextStyle& style, const Rect& area, float scale);

    /// How far the style's glow reaches, in points.
    static float glowRadius(const TextStyle& style) { return style.fontSize / 4; }

    /// Null when the area is too large.
    std::shared_ptr<Bitmap> paint(Color color) const;

private:
    struct Destroy {
        void operator()(cairo_t* canvas) const { cairo_destroy(canvas); }
    };
    using Canvas = std::unique_ptr<cairo_t, Destroy>;

    Canvas newCanvas(cairo_format_t format) const;
    void paintBlurred(cairo_t* canvas, Color color, Size offset, float radius) const;

    PangoLayoutLine* line_;
    const TextStyle& style_;
    Rect area_;
    float scale_;
    /// How many columns of the canvas make one pixel.
    int samples_ = 1;
};

}  // namespace engine
