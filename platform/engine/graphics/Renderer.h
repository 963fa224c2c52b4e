#pragma once

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/base/Color.h"
#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/RefPtr.h"

struct SDL_Window;

namespace engine {

class Image;
class Rasterizer;
class Texture;
struct Frame;
struct Transform;

/// A corner of a triangle. Its colour is not premultiplied.
struct Vertex {
    Vec2 position;
    Color color;
};

/// A text that can be seen, and the part of the screen that it covers, in y-up points.
struct VisibleText {
    std::string text;
    Rect bounds;
};

/// Drawing that a node does by hand, such as setting the scissor or drawing lines.
using DrawCommand = std::function<void()>;

/// Records what the nodes draw, and turns the record into pixels only when it is presented or read back. Recording is
/// cheap and needs no window. What lies off screen or outside the scissor is left out.
///
/// Every `transform` leads from the caller's space to the screen's y-up points.
class Renderer {
public:
    static Renderer* getInstance();

    /// False when the window cannot be drawn into; SDL's error text then says why. Textures outlive a window.
    bool attach(SDL_Window* window);
    /// Has to come before the window is destroyed.
    void detach();

    /// For a host without a display: `present` only compares frames from now on, and `openWindow` is asked to attach a
    /// window when pixels are first needed.
    void drawOnlyOnDemand(std::function<void()> openWindow);

    /// Starts a new record, of a screen of this many points.
    void beginFrame(Size screenSize);

    /// Shows the recorded frame, as large as fits and centred between black bars. Does nothing, and gives false, when
    /// the window shows just that already.
    bool present();

    /// Makes the next `present` draw, because the window has lost its contents.
    void invalidate();

    /// The recorded frame as the window would show it, in the window's pixels. Null without a window.
    RefPtr<Image> readPixels();

    /// The texts of the recorded frame, from the bottom to the top, without those that something opaque covers.
    const std::vector<VisibleText>& visibleTexts() const;

    /// The point of the screen, y-down, under a position in the window's own coordinates, as mouse events have them.
    Vec2 windowToView(Vec2 position) const;
    Vec2 viewToWindow(Vec2 point) const;

    /// What `draw` draws, as a picture with one pixel to a point that starts out transparent and may be far larger than
    /// the window. `screenToImage` carries scissor rectangles over. The frame being recorded is left as it is. Null
    /// without a window, and for a size that no picture can have.
    RefPtr<Image> drawToImage(int width, int height, const Transform& screenToImage, const DrawCommand& draw);

    void fillRect(const Transform& transform, const Rect& rect, Color color);
    /// The colours are those at the bottom left, bottom right, top left and top right.
    void fillRect(const Transform& transform, const Rect& rect, const std::array<Color, 4>& corners);

    /// Three vertices make a triangle. `tint` multiplies their colours, alpha included.
    void fillTriangles(const Transform& transform, std::span<const Vertex> vertices, Color tint = Color::WHITE);

    /// A smooth line, `width` points wide on the screen whatever the transform's scale.
    void drawLine(const Transform& transform, Vec2 from, Vec2 to, float width, Color color);

    /// Stretches `source`, in y-down pixels of the texture, over `rect`. A rotated source lies a quarter turn clockwise
    /// in its texture, so it takes up its height across and its width down.
    void drawTexture(const Transform& transform, const Rect& rect, const Texture& texture, const Rect& source,
                     Color tint = Color::WHITE, bool rotated = false);
    /// The same, but the texture is sampled as if `rect` were `sampledSize` large. Quads of many sizes that share one
    /// sampled size also share one call to the graphics driver.
    void drawTextureSampledAs(const Transform& transform, const Rect& rect, Size sampledSize, const Texture& texture,
                              const Rect& source, Color tint);

    /// Commands keep their order among the ordinary draws, and since those are only recorded, this one runs at once.
    void addCommand(const DrawCommand& command);

    /// Adds to `visibleTexts`.
    void noteText(const Transform& transform, const Rect& rect, const std::string& text);

    /// Every frame starts with the scissor disabled. Its rectangle is in y-up points of the screen.
    void setScissorEnabled(bool enabled);
    bool isScissorEnabled() const;
    void setScissorRect(const Rect& rect);
    Rect getScissorRect() const;

    /// The part of the screen that drawing can reach now, with the scissor taken into account.
    Rect visibleArea() const;

    /// False when nothing drawn inside `rect` could be seen.
    bool isVisible(const Transform& transform, const Rect& rect) const;

    /// How many real pixels a point of the frame being recorded will take.
    float pixelsPerPoint() const;

    /// The nearest point of the screen that lies on a corner of a real pixel.
    Vec2 snapToPixel(Vec2 point) const;

    /// How many calls to the graphics driver the recorded frame takes.
    size_t batchCount() const;

private:
    struct Recording;

    Renderer();
    ~Renderer();

    bool canRasterize();
    void drawSampled(const Transform& transform, const Rect& rect, Size sampledSize, const Texture& texture,
                     const Rect& source, Color tint, bool rotated);

    std::function<void()> openWindow_;
    std::unique_ptr<Rasterizer> rasterizer_;
    std::unique_ptr<Recording> recording_;
    std::unique_ptr<Frame> presented_;
};

}  // namespace engine
