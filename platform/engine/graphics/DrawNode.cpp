/*
 * Stores shapes as polygons and turns them into one mesh of triangles when they are drawn. Dots
 * and lines become polygons first, so `drawPolygon` is where a shape is stored, the drawn area
 * grows and the old mesh is dropped. `draw` builds the mesh again if it is gone or the size of a
 * pixel has changed.
 */
#include "platform/engine/graphics/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// With 48 corners, a circle of radius 100 falls short by about 0.2 points midway between two
// corners.
constexpr int pointsPerDot = 48;

Rect including(const Rect& area, Vec2 point, float margin) {
    const float left = std::min(area.minX(), point.x - margin);
    const float bottom = std::min(area.minY(), point.y - margin);
    return {left, bottom, std::max(area.maxX(), point.x + margin) - left,
            std::max(area.maxY(), point.y + margin) - bottom};
}

}  // namespace

DrawNode* DrawNode::create(float lineWidth) {
    return createNode<DrawNode>(lineWidth);
}

void DrawNode::drawPolygon(std::span<const Vec2> points, Color fillColor, float borderWidth, Color borderColor) {
    shapes_.push_back({{points.begin(), points.end()}, fillColor, borderWidth, borderColor});
    // The margin leaves room for the tips of an outline and for the soft edge.
    for (Vec2 point : points) drawnArea_ = including(drawnArea_, point, 2 * std::max(0.0f, borderWidth) + 1);
    mesh_.reset();
    invalidateBounds();
}

void DrawNode::drawDot(Vec2 center, float radius, Color color) {
    std::vector<Vec2> points;
    for (int i = 0; i < pointsPerDot; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * i / pointsPerDot;
        points.push_back(center + Vec2(std::cos(angle), std::sin(angle)) * radius);
    }
    drawPolygon(points, color, 0, Color::CLEAR);
}

void DrawNode::drawLine(Vec2 from, Vec2 to, Color color) {
    drawPolygon(SmoothMesh::outlineOfLine(from, to, lineWidth_), color, 0, Color::CLEAR);
}

void DrawNode::clear() {
    shapes_.clear();
    mesh_.reset();
    drawnArea_ = Rect::ZERO;
    invalidateBounds();
}

void DrawNode::draw(Renderer& renderer, const Transform& transform) {
    if (!renderer.isVisible(transform, drawnArea_)) return;
    // The root of the growth in area is a mean scale: 2 across and 8 down give 4, so at 2 pixels
    // to a point a pixel measures 1/8 in the node's space. Moving the node does not change it, and
    // the mesh is kept.
    const float scale = std::sqrt(std::abs(transform.a * transform.d - transform.b * transform.c));
    const float pixelSize = 1 / (scale * renderer.pixelsPerPoint());
    if (!mesh_ || mesh_->pixelSize() != pixelSize) {
        mesh_.emplace(pixelSize);
        for (const Shape& shape : shapes_) {
            mesh_->addPolygon(shape.points, shape.fillColor, shape.borderWidth, shape.borderColor);
        }
    }
    renderer.fillTriangles(transform, mesh_->triangles(), getDisplayedColor());
}

}  // namespace engine
