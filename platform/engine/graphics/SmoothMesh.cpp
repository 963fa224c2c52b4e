/*
 * Cuts convex polygons into triangles whose colour fades to clear across one pixel at the edges.
 * `cornersOf` tidies the points and gives each corner an outward direction, then `addBand` joins
 * two copies of that outline, moved by different distances, into a ring. Triangles pile up in the
 * order they are added, so a border lies over its own fill.
 */
#include "platform/engine/graphics/SmoothMesh.h"

#include <algorithm>

#include "platform/engine/base/SaturatingCast.h"

namespace engine {
namespace {

/// Points closer than this give their edge no direction.
constexpr float shortestEdge = 1e-3f;
/// Keeps the tip of a sharp corner's outline within a few widths.
constexpr float leastMiterDivisor = 0.125f;

Vec2 rightOf(Vec2 from, Vec2 to) {
    return Vec2(to.y - from.y, from.x - to.x) / from.distanceTo(to);
}

}  // namespace

void SmoothMesh::addPolygon(std::span<const Vec2> points, Color fillColor, float borderWidth, Color borderColor) {
    const std::vector<Corner> corners = cornersOf(points);
    if (corners.empty()) return;
    const float halfPixel = pixelSize_ / 2;

    if (fillColor.a > 0) {
        for (size_t i = 2; i < corners.size(); ++i) {
            for (size_t corner : {size_t{0}, i - 1, i}) {
                triangles_.push_back({corners[corner].movedBy(-halfPixel), fillColor});
            }
        }
        // The fan above stops half a pixel inside the true edge and this fade ends half a pixel
        // outside it, so the edge itself gets about half the alpha.
        addBand(corners, -halfPixel, fillColor, halfPixel, Color::CLEAR);
    }

    if (borderWidth > 0 && borderColor.a > 0) {
        // An outline thinner than a pixel is one pixel wide, and fainter.
        borderColor.a = saturatingCast<uint8_t>(borderColor.a * std::min(1.0f, borderWidth / pixelSize_));
        // With a pixel of 1 and a width of 3, `solid` is 1: full colour from -1 to 1, and a fade
        // of one pixel on either side. At a width of one pixel or less only the two fades remain.
        const float solid = std::max(0.0f, borderWidth / 2 - halfPixel);
        addBand(corners, -solid - pixelSize_, Color::CLEAR, -solid, borderColor);
        if (solid > 0) addBand(corners, -solid, borderColor, solid, borderColor);
        addBand(corners, solid, borderColor, solid + pixelSize_, Color::CLEAR);
    }
}

std::vector<Vec2> SmoothMesh::outlineOfLine(Vec2 from, Vec2 to, float width) {
    // Negated so that a NaN distance gives no outline either.
    if (!(from.distanceTo(to) >= shortestEdge)) return {};
    const Vec2 side = rightOf(from, to) * (width / 2);
    return {from + side, to + side, to - side, from - side};
}

std::vector<SmoothMesh::Corner> SmoothMesh::cornersOf(std::span<const Vec2> points) {
    std::vector<Corner> corners;
    for (Vec2 point : points) {
        if (corners.empty() || corners.back().position.distanceTo(point) >= shortestEdge)
            corners.push_back({point, {}});
    }
    // An outline may repeat its first point at the end, and `rightOf` divides by the length of the
    // edge.
    while (corners.size() > 1 && corners.back().position.distanceTo(corners[0].position) < shortestEdge) {
        corners.pop_back();
    }
    const size_t count = corners.size();
    if (count < 3) return {};

    float area = 0;
    for (size_t i = 2; i < count; ++i) {
        const Vec2 a = corners[i - 1].position - corners[0].position;
        const Vec2 b = corners[i].position - corners[0].position;
        area += a.x * b.y - a.y * b.x;
    }
    // Counter-clockwise corners give a positive sum, and only in that order does `rightOf` point
    // out of the shape.
    if (area < 0) std::ranges::reverse(corners);

    for (size_t i = 0; i < count; ++i) {
        const Vec2 a = rightOf(corners[(i + count - 1) % count].position, corners[i].position);
        const Vec2 b = rightOf(corners[i].position, corners[(i + 1) % count].position);
        // At a square corner the normals (0, -1) and (1, 0) give (1, -1), which moves both edges
        // by 1. The least divisor keeps this vector no longer than 4.
        corners[i].outwards = (a + b) / std::max(leastMiterDivisor, 1 + a.x * b.x + a.y * b.y);
    }
    return corners;
}

void SmoothMesh::addBand(const std::vector<Corner>& corners, float inner, Color innerColor, float outer,
                         Color outerColor) {
    // Starting from the last corner closes the ring.
    const Corner* previous = &corners.back();
    for (const Corner& corner : corners) {
        const Vertex a{previous->movedBy(inner), innerColor};
        const Vertex b{previous->movedBy(outer), outerColor};
        const Vertex c{corner.movedBy(inner), innerColor};
        const Vertex d{corner.movedBy(outer), outerColor};
        triangles_.insert(triangles_.end(), {a, b, c, c, b, d});
        previous = &corner;
    }
}

}  // namespace engine
