/*
 * Paints a shaped line of text into a bitmap, effects first and letters last. The constructor
 * picks how many columns make a pixel, and `newCanvas` sets up the transformation that lets
 * everything be drawn in points from the start of the baseline. Shadow and glow each go through a
 * mask of their own, which is blurred before it is coloured. `bitmapOf` finally averages the extra
 * columns away and reorders the bytes.
 */
#include "platform/engine/graphics/TextPainter.h"

#include <cmath>
#include <vector>

#include "platform/engine/base/SaturatingCast.h"
#include "platform/engine/graphics/Bitmap.h"
#include "platform/engine/graphics/Image.h"

namespace engine {
namespace {

/// Cairo puts every glyph on a whole pixel, which spaces small letters unevenly. They are therefore painted this many
/// times as wide and then narrowed. Their height is left alone, so that hinting keeps level strokes sharp.
constexpr int smallTextSamples = 4;
/// In pixels.
constexpr float largestSmallFont = 32;

void setColor(cairo_t* canvas, Color color) {
    cairo_set_source_rgba(canvas, color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0);
}

/// Replaces each of `count` values, `step` bytes apart, with the mean of those within `reach` of it.
void blurRun(uint8_t* values, ptrdiff_t count, ptrdiff_t step, ptrdiff_t reach) {
    // Totals are taken before anything is overwritten, so the blur can work in place. The divisor
    // stays whole at the ends, where missing values count as zero: 0, 90, 0 with a reach of 1
    // becomes 30, 30, 30.
    std::vector<int> sums(count + 1);
    for (ptrdiff_t i = 0; i < count; ++i) sums[i + 1] = sums[i] + values[i * step];
    for (ptrdiff_t i = 0; i < count; ++i) {
        const int sum = sums[std::min(count, i + reach + 1)] - sums[std::max<ptrdiff_t>(0, i - reach)];
        values[i * step] = sum / (2 * reach + 1);
    }
}

/// Two box blurs of half the radius each, which is close enough to a bell curve.
void blur(cairo_surface_t* mask, float radius, ptrdiff_t samples) {
    const int reach = saturatingCast<int>(std::ceil(radius / 2));
    cairo_surface_flush(mask);
    uint8_t* values = cairo_image_surface_get_data(mask);
    if (reach <= 0 || !values) return;
    const int width = cairo_image_surface_get_width(mask);
    const int height = cairo_image_surface_get_height(mask);
    const ptrdiff_t stride = cairo_image_surface_get_stride(mask);
    for (int pass = 0; pass < 2; ++pass) {
        // Columns are `samples` times narrower than rows are high, so a radius of 3 reaches 2 rows
        // but, at 4 samples, 8 columns.
        for (int y = 0; y < height; ++y) blurRun(values + y * stride, width, 1, reach * samples);
        for (int x = 0; x < width; ++x) blurRun(values + x, height, stride, reach);
    }
    cairo_surface_mark_dirty(mask);
}

/// Each pixel is the mean of `samples` that lie side by side.
std::shared_ptr<Bitmap> bitmapOf(cairo_surface_t* surface, int samples) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface) / samples;
    const int height = cairo_image_surface_get_height(surface);
    const uint8_t* source = cairo_image_surface_get_data(surface);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * Image::bytesPerPixel);
    const int run = samples * Image::bytesPerPixel;
    for (uint8_t *out = pixels.data(), *end = out + pixels.size(); out != end; source += run) {
        // Cairo has blue first.
        static constexpr int channels[] = {2, 1, 0, 3};
        for (const int channel : channels) {
            // Starting at half the divisor rounds to the nearest value instead of down.
            int sum = samples / 2;
            for (int i = channel; i < run; i += Image::bytesPerPixel) sum += source[i];
            *out++ = sum / samples;
        }
    }
    return std::make_shared<Bitmap>(std::move(pixels), width, height);
}

}  // namespace

TextPainter::TextPainter(PangoLayoutLine* line, const TextStyle& style, const Rect& area, float scale)
    : line_(line), style_(style), area_(area), scale_(scale) {
    // A width of 8191 pixels still passes, as 32764 columns; anything wider keeps one sample to a
    // pixel.
    const bool fitsASurface = area.size.width * smallTextSamples <= INT16_MAX;
    if (style.fontSize * scale <= largestSmallFont && fitsASurface) samples_ = smallTextSamples;
}

std::shared_ptr<Bitmap> TextPainter::paint(Color color) const {
    if (!Image::isPossibleSize(saturatingCast<int>(area_.size.width), saturatingCast<int>(area_.size.height))) {
        return nullptr;
    }
    const Canvas canvas = newCanvas(CAIRO_FORMAT_ARGB32);
    if (cairo_status(canvas.get()) != CAIRO_STATUS_SUCCESS) return nullptr;

    if (style_.shadow)
        paintBlurred(canvas.get(), style_.shadow->color, style_.shadow->offset, style_.shadow->blurRadius);
    if (style_.glow) paintBlurred(canvas.get(), *style_.glow, Size::ZERO, glowRadius(style_));
    if (style_.outline && style_.outline->size > 0) {
        cairo_move_to(canvas.get(), 0, 0);
        pango_cairo_layout_line_path(canvas.get(), line_);
        setColor(canvas.get(), style_.outline->color);
        // A stroke is centred on its path, so a size of 2 needs a width of 4 to show 2 points
        // outside the letters. The inner half lies under the letters painted next.
        cairo_set_line_width(canvas.get(), 2.0 * style_.outline->size);
        cairo_set_line_join(canvas.get(), CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(canvas.get());
    }
    cairo_move_to(canvas.get(), 0, 0);
    setColor(canvas.get(), color);
    pango_cairo_show_layout_line(canvas.get(), line_);
    return bitmapOf(cairo_get_target(canvas.get()), samples_);
}

TextPainter::Canvas TextPainter::newCanvas(cairo_format_t format) const {
    cairo_surface_t* surface = cairo_image_surface_create(format, saturatingCast<int>(area_.size.width) * samples_,
                                                          saturatingCast<int>(area_.size.height));
    Canvas canvas(cairo_create(surface));
    // The context holds its own reference, so the surface lives as long as the canvas.
    cairo_surface_destroy(surface);
    cairo_scale(canvas.get(), samples_, 1);
    // Cairo applies the transformation set last first: points become pixels, the area's top left
    // corner moves to the origin, then columns are multiplied. With `minX` -2, `maxY` 10 and 4
    // samples, the baseline starts at column 8, row 10.
    cairo_translate(canvas.get(), -area_.minX(), area_.maxY());
    cairo_scale(canvas.get(), scale_, scale_);
    return canvas;
}

void TextPainter::paintBlurred(cairo_t* canvas, Color color, Size offset, float radius) const {
    const Canvas mask = newCanvas(CAIRO_FORMAT_A8);
    // Offsets are y-up and Cairo is y-down, hence the minus sign.
    cairo_move_to(mask.get(), offset.width, -offset.height);
    pango_cairo_show_layout_line(mask.get(), line_);
    blur(cairo_get_target(mask.get()), radius * scale_, samples_);

    cairo_save(canvas);
    // The mask already has the canvas's size and transformation, so it must be laid on pixel for
    // pixel. Restoring brings the points back for the next step.
    cairo_identity_matrix(canvas);
    setColor(canvas, color);
    cairo_mask_surface(canvas, cairo_get_target(mask.get()), 0, 0);
    cairo_restore(canvas);
}

}  // namespace engine
