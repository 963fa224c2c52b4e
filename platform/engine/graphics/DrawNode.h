#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/engine/graphics/SmoothMesh.h"
#include "platform/engine/scene/Node.h"

namespace engine {

/// Keeps shapes, in its own space, and draws them with smooth edges in the order given. They fade with the node.
class DrawNode : public Node {
public:
    static constexpr float defaultLineWidth = 2;

    /// The width is that of the lines that `drawLine` adds.
    static DrawNode* create(float lineWidth = defaultLineWidth);

    explicit DrawNode(float lineWidth = defaultLineWidth) : lineWidth_(lineWidth) {}

    /// The polygon has to be convex. Its outline is centred on its edge, and there is none at width 0.
    void drawPolygon(std::span<const Vec2> points, Color fillColor, float borderWidth, Color borderColor);
    void drawDot(Vec2 center, float radius, Color color);
    void drawLine(Vec2 from, Vec2 to, Color color);
    void clear();

    void draw(Renderer& renderer, const Transform& transform) override;

protected:
    Rect getDrawnArea() const override { return drawnArea_; }

private:
    struct Shape {
        std::vector<Vec2> points;
        Color fillColor;
        float borderWidth;
        Color borderColor;
    };

    std::vector<Shape> shapes_;
    /// Made from the shapes when they are drawn, and again when the size of a pixel has changed.
    std::optional<SmoothMesh> mesh_;
    Rect drawnArea_;
    float lineWidth_;
};

}  // namespace engine
