#pragma once

#include <span>
#include <vector>

#include "platform/engine/graphics/Renderer.h"

namespace engine {

/// Cuts shapes into triangles whose edges fade out over the width of one pixel.
class SmoothMesh {
public:
    /// `pixelSize` is in the space of the shapes.
    explicit SmoothMesh(float pixelSize) : pixelSize_(pixelSize) {}

    /// The polygon is convex, and may run either way round.
    void addPolygon(std::span<const Vec2> points, Color fillColor, float borderWidth, Color borderColor);

    /// The corners of a line with square ends.
    static std::vector<Vec2> outlineOfLine(Vec2 from, Vec2 to, float width);

    float pixelSize() const { return pixelSize_; }
    const std::vector<Vertex>& triangles() const { return triangles_; }

private:
    struct Corner {
        Vec2 position;
        /// How far the corner moves when both its edges move outwards by 1.
        Vec2 outwards;

        Vec2 movedBy(float distance) const { return position + outwards * distance; }
    };

    static std::vector<Corner> cornersOf(std::span<const Vec2> points);
    void addBand(const std::vector<Corner>& corners, float inner, Color innerColor, float outer, Color outerColor);

    float pixelSize_;
    std::vector<Vertex> triangles_;
};

}  // namespace engine
