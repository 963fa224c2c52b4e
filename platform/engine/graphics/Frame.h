#pragma once

#include <compare>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/base/Color.h"
#include "platform/engine/base/Geometry.h"

namespace engine {

class Bitmap;

/// What the renderer records: triangles in y-up points, in runs that each take one call to the graphics driver.
struct Frame {
    struct Vertex {
        Vec2 position;
        Color premultipliedColor;
        /// From 0 to 1 across and down the bitmap.
        Vec2 source;

        bool operator==(const Vertex&) const = default;
    };

    /// How often a bitmap is halved before it is sampled, so that one that is drawn small skips no pixels.
    struct Reduction {
        int across = 0;
        int down = 0;

        // NOLINTNEXTLINE(modernize-use-nullptr): the check mistakes the 0 that the comparison is made with
        auto operator<=>(const Reduction&) const = default;
    };

    struct Batch {
        std::shared_ptr<Bitmap> bitmap;
        Reduction reduction;
        std::optional<Rect> scissor;
        size_t vertexCount = 0;

        bool operator==(const Batch&) const = default;
    };

    Size size;
    std::vector<Batch> batches;
    std::vector<Vertex> vertices;

    bool operator==(const Frame&) const = default;
};

}  // namespace engine
