/*
 * Gives the graphics tests a window of 320 by 480, small textures made from a function or a
 * colour, and ways to show a node and measure what it painted. Tests build nodes, show them, and
 * then read pixels back after a frame. Screen coordinates start at the bottom left, while texture
 * and image rows start at the top.
 */
#pragma once

#include "platform/engine/graphics/Renderer.h"
#include "platform/engine/graphics/Texture.h"
#include "platform/engine/scene/Node.h"
#include "tests/support/EngineTest.h"

namespace engine {

inline constexpr Color red{255, 0, 0};
inline constexpr Color green{0, 255, 0};
inline constexpr Color blue{0, 0, 255};

// Blending and lossy files round differently, so each channel, alpha included, may be off by up to
// 6.
MATCHER_P(IsNear, color, "") {
    constexpr int tolerance = 6;
    return std::abs(arg.r - color.r) <= tolerance && std::abs(arg.g - color.g) <= tolerance &&
           std::abs(arg.b - color.b) <= tolerance && std::abs(arg.a - color.a) <= tolerance;
}

/// The empty scene is black.
class GraphicsTest : public support::EngineTest {
protected:
    static constexpr Rect screen{0, 0, 320, 480};

    /// `colorAt` takes y-down pixels.
    static RefPtr<Texture> makeTexture(int width, int height, const std::function<Color(int x, int y)>& colorAt) {
        // Four bytes for each pixel, row by row from the top.
        std::vector<uint8_t> bytes;
        for (int i = 0; i < width * height; ++i) {
            const Color color = colorAt(i % width, i / width);
            bytes.insert(bytes.end(), {color.r, color.g, color.b, color.a});
        }
        return makeRef<Texture>(bytes, width, height);
    }

    static RefPtr<Texture> makeTexture(Color color) {
        return makeTexture(4, 4, [=](int, int) { return color; });
    }

    /// Shows the node with its bottom left corner at `origin`.
    template <class T>
    T* showAt(T* node, Vec2 origin) {
        // With the anchor at zero, the position is that of the corner and not of the centre.
        node->setAnchorPoint(Vec2::ZERO);
        node->setPosition(origin);
        return show(node);
    }

    /// Runs a frame, and gives the box around every pixel that is not black.
    Rect paintedArea() {
        runFrames();
        const std::vector<Color> colors = pixels(screen);
        // The box starts inside out, so the first painted pixel sets all four sides, and an empty
        // screen leaves `right` below `left`.
        int left = 320, right = 0, bottom = 480, top = 0;
        for (int i = 0; i < 320 * 480; ++i) {
            if (colors[i] == Color::BLACK) continue;
            left = std::min(left, i % 320);
            right = std::max(right, i % 320 + 1);
            // Row 0 is the top one, so rows are turned over: a pixel in row 479 spans 0 to 1, and
            // one in row 0 spans 479 to 480.
            bottom = std::min(bottom, 479 - i / 320);
            top = std::max(top, 480 - i / 320);
        }
        return right > left ? Rect(left, bottom, right - left, top - bottom) : Rect::ZERO;
    }

    Renderer& renderer = *Renderer::getInstance();
};

}  // namespace engine
