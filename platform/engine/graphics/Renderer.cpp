/*
 * Records drawing as batches of coloured or textured triangles and passes them to the rasterizer.
 * `beginFrame` empties the recording, the drawing calls skip what cannot be seen and append the
 * rest in painting order, and `present` shows the result if it differs from the last frame.
 * `drawToImage` swaps in a second recording for a while, so the same calls serve windows and
 * pictures. The scissor, the visible texts and the scale belong to the recording and are swapped
 * with it.
 */
#include "platform/engine/graphics/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/base/SaturatingCast.h"
#include "platform/engine/graphics/Bitmap.h"
#include "platform/engine/graphics/Frame.h"
#include "platform/engine/graphics/Image.h"
#include "platform/engine/graphics/Rasterizer.h"
#include "platform/engine/graphics/SmoothMesh.h"
#include "platform/engine/graphics/Texture.h"
#include "platform/engine/scene/Transform.h"

namespace engine {
namespace {

constexpr int maxHalvings = 12;
/// Bilinear sampling starts to shimmer a little before two source pixels share one on the screen.
constexpr float halvingBias = 1.1f;

/// Bottom left, bottom right, top left, top right.
using Corners = std::array<Vec2, 4>;

Corners cornersOf(const Rect& rect) {
    return {rect.origin, Vec2(rect.maxX(), rect.minY()), Vec2(rect.minX(), rect.maxY()),
            Vec2(rect.maxX(), rect.maxY())};
}

// Rounds to the nearest value, and 255 leaves the other factor exactly as it is.
uint8_t multiply(uint8_t a, uint8_t b) {
    return (a * b + 127) / 255;
}

Color premultiplied(Color color) {
    return {multiply(color.r, color.a), multiply(color.g, color.a), multiply(color.b, color.a), color.a};
}

// Expects colours that are not premultiplied; multiplying by alpha comes after the tint.
Color tinted(Color color, Color tint) {
    return {multiply(color.r, tint.r), multiply(color.g, tint.g), multiply(color.b, tint.b), multiply(color.a, tint.a)};
}

// Only then does a rectangle's bounding box, which `apply` gives, surely match what the rectangle
// covers.
bool isUpright(const Transform& transform) {
    return transform.b == 0 && transform.c == 0;
}

/// How one axis of a texture rectangle is sampled.
struct Sampling {
    Sampling(float start, float length, int textureLength, float screenPixels) {
        const float density = length / screenPixels;
        // Halves the texture about until one of its pixels falls on one of the screen's. At 4
        // source pixels to a screen pixel, log2(4.4) is about 2.1, which gives 2 halvings. A width
        // of zero on either side makes the logarithm infinite, and the clamp brings it back into
        // range.
        halvings = std::clamp(saturatingCast<int>(std::log2(density * halvingBias)), 0, maxHalvings);

        // A stretched piece must not blend with its neighbours in the texture.
        const float inset = density < 0.99f ? std::min(0.5f, length / 2) : 0;
        const float end = start + length;
        const auto fraction = [&](float pixel) { return pixel > 0 ? std::min(1.0f, pixel / textureLength) : 0; };
        // Only edges inside the texture have neighbours, so only they move inwards. A stretched
        // piece from 10 to 30 in a texture 100 wide is sampled from 0.105 to 0.295.
        from = fraction(start > 0 ? start + inset : start);
        to = fraction(end < textureLength ? end - inset : end);
    }

    float from;
    float to;
    int halvings;
};

}  // namespace

// One picture in the making, either the window's frame or an image. Vertices are kept in the
// frame's own points, already transformed and premultiplied.
struct Renderer::Recording {
    /// The part of the frame that drawing can reach now.
    Rect area() const {
        const Rect whole{Vec2::ZERO, frame.size};
        return scissorEnabled ? whole.intersection(screenToFrame.apply(scissor)) : whole;
    }

    /// Joins the last batch where it can, and returns the room for that many vertices, which the caller fills. Room
    /// made at once spares a check and a call for every vertex, which counts in a frame of many thousands.
    Frame::Vertex* extendBatch(const std::shared_ptr<Bitmap>& bitmap, Frame::Reduction reduction, size_t vertexCount) {
        const auto clip = scissorEnabled ? std::optional(area()) : std::nullopt;
        // Only the last batch can be joined, since adding to an earlier one would paint beneath
        // what came between.
        const Frame::Batch* last = frame.batches.empty() ? nullptr : &frame.batches.back();
        if (!last || last->bitmap != bitmap || last->reduction != reduction || last->scissor != clip) {
            frame.batches.push_back({bitmap, reduction, clip});
        }
        frame.batches.back().vertexCount += vertexCount;
        const size_t start = frame.vertices.size();
        // Growing may move the vertices, so the pointer returned is good only until the next call.
        frame.vertices.resize(start + vertexCount);
        return frame.vertices.data() + start;
    }

    void addQuad(const Transform& transform, const Rect& rect, const std::array<Color, 4>& colors,
                 const std::shared_ptr<Bitmap>& bitmap = nullptr, Frame::Reduction reduction = {},
                 const Corners& sources = {}) {
        const Corners corners = cornersOf(rect);
        Frame::Vertex* next = extendBatch(bitmap, reduction, 6);
        // Two triangles that share the diagonal from bottom right to top left.
        for (int i : {0, 1, 2, 2, 1, 3}) *next++ = {transform.apply(corners[i]), premultiplied(colors[i]), sources[i]};

        const bool opaque = std::ranges::all_of(colors, [](Color color) { return color.a == 255; });
        // A text hidden by later opaque drawing no longer counts as visible. The cover has to be
        // opaque in both colour and bitmap, and unturned, because the bounding box of a turned
        // rectangle is larger than the rectangle.
        if (opaque && (!bitmap || bitmap->isOpaque()) && isUpright(transform)) {
            // A text under a caret or a rule can still be read, so only whole cover counts.
            const Rect covered = transform.apply(rect).intersection(area());
            std::erase_if(texts, [&](const VisibleText& text) {
                const Rect& bounds = text.bounds;
                return covered.contains(bounds.origin) && covered.contains({bounds.maxX(), bounds.maxY()});
            });
        }
    }

    Frame frame;
    std::vector<VisibleText> texts;
    float pixelsPerPoint = 1;
    // Applied only to the scissor; the transforms passed to the drawing calls lead to the frame
    // already. It stays the identity for the window.
    Transform screenToFrame;
    Rect scissor;
    bool scissorEnabled = false;
};

Renderer::Renderer() : recording_(std::make_unique<Recording>()) {}
// `Recording` is complete only from here on, and the pointer to it needs the full type to delete
// it.
Renderer::~Renderer() = default;

Renderer* Renderer::getInstance() {
    // Never deleted, so it can still be reached while other static objects are destroyed at exit.
    static auto* const instance = new Renderer;
    return instance;
}

bool Renderer::attach(SDL_Window* window) {
    // SDL allows a window one renderer at a time, so the old one has to go before another is
    // opened.
    detach();
    rasterizer_ = Rasterizer::open(window);
    return rasterizer_ != nullptr;
}

void Renderer::detach() {
    rasterizer_.reset();
    // Forgetting the last frame makes the next `present` draw, even if nothing in the frame has
    // changed.
    invalidate();
}

void Renderer::drawOnlyOnDemand(std::function<void()> openWindow) {
    openWindow_ = std::move(openWindow);
}

bool Renderer::canRasterize() {
    // The callback is expected to call `attach`, hence the second look at the rasterizer. After a
    // failure the next call tries again.
    if (!rasterizer_ && openWindow_) openWindow_();
    return rasterizer_ != nullptr;
}

void Renderer::beginFrame(Size screenSize) {
    Recording& recording = *recording_;
    recording.frame.size = screenSize;
    recording.frame.batches.clear();
    recording.frame.vertices.clear();
    recording.texts.clear();
    recording.scissor = {Vec2::ZERO, screenSize};
    recording.scissorEnabled = false;
    // Without a rasterizer there are no pixels to match, and one pixel to a point is assumed.
    recording.pixelsPerPoint = rasterizer_ ? Viewport::fitting(screenSize, rasterizer_->pixelSize()).scale : 1;
}

bool Renderer::present() {
    const Frame& frame = recording_->frame;
    const bool onDisplay = rasterizer_ && !openWindow_;
    // An unchanged frame is skipped unless the window's pixels have changed in number. While
    // windows open only on demand, frames are still compared and remembered but not shown.
    if (presented_ && *presented_ == frame && !(onDisplay && rasterizer_->wasResized())) return false;
    if (onDisplay) rasterizer_->present(frame);
    if (!presented_) presented_ = std::make_unique<Frame>();
    *presented_ = frame;
    return true;
}

void Renderer::invalidate() {
    presented_.reset();
}

RefPtr<Image> Renderer::readPixels() {
    if (!canRasterize()) return nullptr;
    const Size pixels = rasterizer_->pixelSize();
    // Draws the recorded frame anew rather than reading the window, so it also works before
    // `present`.
    return rasterizer_->drawToImage(recording_->frame, saturatingCast<int>(pixels.width),
                                    saturatingCast<int>(pixels.height), Color::BLACK);
}

const std::vector<VisibleText>& Renderer::visibleTexts() const {
    return recording_->texts;
}

Vec2 Renderer::windowToView(Vec2 position) const {
    if (!rasterizer_) return position;
    const Size screen = recording_->frame.size;
    const float scale = Viewport::fitting(screen, rasterizer_->windowSize()).scale;
    // Undoes `viewToWindow`. With a screen of 400 by 300 in a window of 1000 by 600, the scale is
    // 2 and the view's origin lies at (100, 0), so the window position (300, 50) becomes (100,
    // 25).
    return (position - viewToWindow(Vec2::ZERO)) / scale;
}

Vec2 Renderer::viewToWindow(Vec2 point) const {
    if (!rasterizer_) return point;
    const Size screen = recording_->frame.size;
    // View points run down from the top left while the viewport expects y upwards, hence the flip.
    // Positions in the window are measured in its own size, which on a dense display is smaller
    // than its size in pixels.
    return Viewport::fitting(screen, rasterizer_->windowSize()).toPixels({point.x, screen.height - point.y});
}

RefPtr<Image> Renderer::drawToImage(int width, int height, const Transform& screenToImage, const DrawCommand& draw) {
    if (!Image::isPossibleSize(width, height) || !canRasterize()) return nullptr;
    auto recording = std::make_unique<Recording>();
    recording->frame.size = Size(width, height);
    recording->screenToFrame = screenToImage;

    // The window's recording waits untouched while `draw` fills the new one. After the second swap
    // the local pointer holds the finished picture. Rasterizing begins only then, so a picture
    // made within `draw` is complete before this one sets its target.
    std::swap(recording, recording_);
    draw();
    std::swap(recording, recording_);
    return rasterizer_->drawToImage(recording->frame, width, height, Color::CLEAR);
}

void Renderer::fillRect(const Transform& transform, const Rect& rect, Color color) {
    fillRect(transform, rect, {color, color, color, color});
}

void Renderer::fillRect(const Transform& transform, const Rect& rect, const std::array<Color, 4>& corners) {
    // One corner with some alpha is enough to draw, as the colours run between the corners.
    const bool clear = std::ranges::all_of(corners, [](Color color) { return color.a == 0; });
    if (!clear && isVisible(transform, rect)) recording_->addQuad(transform, rect, corners);
}

void Renderer::fillTriangles(const Transform& transform, std::span<const Vertex> vertices, Color tint) {
    // Vertices that do not make a whole triangle are left out: of 7, the first 6 are drawn.
    vertices = vertices.first(vertices.size() - vertices.size() % 3);
    if (vertices.empty() || tint.a == 0) return;

    // One box around the lot decides visibility, which is cheaper than testing each triangle.
    Vec2 low = vertices[0].position;
    Vec2 high = low;
    for (const Vertex& vertex : vertices) {
        low = {std::min(low.x, vertex.position.x), std::min(low.y, vertex.position.y)};
        high = {std::max(high.x, vertex.position.x), std::max(high.y, vertex.position.y)};
    }
    if (!isVisible(transform, {low, Size(high.x - low.x, high.y - low.y)})) return;

    Frame::Vertex* next = recording_->extendBatch(nullptr, {}, vertices.size());
    for (const auto& [position, color] : vertices) {
        *next++ = {transform.apply(position), premultiplied(tinted(color, tint)), {}};
    }
}

void Renderer::drawLine(const Transform& transform, Vec2 from, Vec2 to, float width, Color color) {
    // From here on the points are in the frame, so the calls below pass an identity transform. The
    // width is not scaled by the transform, and is at least one pixel so that a thin line does not
    // vanish.
    from = transform.apply(from);
    to = transform.apply(to);
    const float pixel = 1 / pixelsPerPoint();
    width = std::max(width, pixel);

    // A slanted line would show steps, so it is drawn as a mesh with softened edges.
    if (from.x != to.x && from.y != to.y) {
        SmoothMesh mesh(pixel);
        mesh.addPolygon(SmoothMesh::outlineOfLine(from, to, width), color, 0, Color::CLEAR);
        return fillTriangles({}, mesh.triangles());
    }

    // A level or upright line covers whole pixels, so that rules are crisp and all look alike.
    width = std::round(width / pixel) * pixel;
    const Vec2 start(std::min(from.x, to.x), std::min(from.y, to.y));
    const float length = from.distanceTo(to);
    // Slightly less than half the width avoids a tie in rounding, which tiny errors could tip
    // either way. With pixels of size 1, a line of width 1 at y = 10 starts at 9.51 and snaps to
    // 10. Two equal points make a length of 0, which `fillRect` drops.
    const float side = width / 2 - pixel / 100;
    fillRect({},
             from.y == to.y ? Rect(snapToPixel(start - Vec2(0, side)), {length, width})
                            : Rect(snapToPixel(start - Vec2(side, 0)), {width, length}),
             color);
}

void Renderer::drawTexture(const Transform& transform, const Rect& rect, const Texture& texture, const Rect& source,
                           Color tint, bool rotated) {
    drawSampled(transform, rect, rect.size, texture, source, tint, rotated);
}

void Renderer::drawTextureSampledAs(const Transform& transform, const Rect& rect, Size sampledSize,
                                    const Texture& texture, const Rect& source, Color tint) {
    drawSampled(transform, rect, sampledSize, texture, source, tint, false);
}

void Renderer::drawSampled(const Transform& transform, const Rect& rect, Size sampledSize, const Texture& texture,
                           const Rect& source, Color tint, bool rotated) {
    const std::shared_ptr<Bitmap>& bitmap = texture.getBitmap();
    if (!bitmap || tint.a == 0 || !isVisible(transform, rect)) return;

    Size taken = source.size;
    // The lengths of the transformed axes give the size on the screen whatever the rotation, and
    // this size determines how far the texture is halved.
    Size pixels = Size(std::abs(sampledSize.width) * std::hypot(transform.a, transform.b),
                       std::abs(sampledSize.height) * std::hypot(transform.c, transform.d)) *
                  pixelsPerPoint();
    // A rotated piece lies on its side in the texture, so its width there is the height it is
    // shown with. The source size is given as shown and has to be swapped along with the pixels.
    if (rotated) {
        std::swap(taken.width, taken.height);
        std::swap(pixels.width, pixels.height);
    }
    const Sampling x(source.origin.x, taken.width, bitmap->width(), pixels.width);
    const Sampling y(source.origin.y, taken.height, bitmap->height(), pixels.height);
    // The order is that of `Corners`. Texture rows run downwards, so the bottom corners take the
    // end of the y range. When rotated, going right in the rectangle means going down in the
    // texture.
    const Corners sources = rotated ? Corners{{{x.from, y.from}, {x.from, y.to}, {x.to, y.from}, {x.to, y.to}}}
                                    : Corners{{{x.from, y.to}, {x.to, y.to}, {x.from, y.from}, {x.to, y.from}}};
    recording_->addQuad(transform, rect, {tint, tint, tint, tint}, bitmap, {x.halvings, y.halvings}, sources);
}

void Renderer::addCommand(const DrawCommand& command) {
    // Runs at once, in its place in the painting order, while the scissor set around it still
    // applies.
    if (command) command();
}

void Renderer::noteText(const Transform& transform, const Rect& rect, const std::string& text) {
    if (!isVisible(transform, rect)) return;
    // Cut to what can be seen, so that a later cover need hide only that part. A text has to be
    // noted after its own opaque background is drawn, or that background would remove it.
    recording_->texts.push_back({text, transform.apply(rect).intersection(recording_->area())});
}

void Renderer::setScissorEnabled(bool enabled) {
    recording_->scissorEnabled = enabled;
}

bool Renderer::isScissorEnabled() const {
    return recording_->scissorEnabled;
}

void Renderer::setScissorRect(const Rect& rect) {
    // Kept as given, in screen coordinates, and kept while the scissor is disabled; `area`
    // converts it when needed.
    recording_->scissor = rect;
}

Rect Renderer::getScissorRect() const {
    return recording_->scissor;
}

Rect Renderer::visibleArea() const {
    return recording_->area();
}

bool Renderer::isVisible(const Transform& transform, const Rect& rect) const {
    const Rect box = transform.apply(rect);
    // The sum is infinite or NaN if either edge is, so one test catches both. Such vertices must
    // not reach the driver.
    if (!std::isfinite(box.maxX() + box.maxY())) return false;
    const Size seen = box.intersection(recording_->area()).size;
    // Rectangles that merely touch the edge of the area, or have no width or height, count as
    // hidden.
    return seen.width > 0 && seen.height > 0;
}

float Renderer::pixelsPerPoint() const {
    return recording_->pixelsPerPoint;
}

Vec2 Renderer::snapToPixel(Vec2 point) const {
    const float scale = pixelsPerPoint();
    // At 2 pixels to a point, 10.3 becomes 20.6, rounds to 21 and returns as 10.5. This hits real
    // pixel edges because a viewport begins on a whole pixel.
    return Vec2(std::round(point.x * scale), std::round(point.y * scale)) / scale;
}

size_t Renderer::batchCount() const {
    return recording_->frame.batches.size();
}

}  // namespace engine
