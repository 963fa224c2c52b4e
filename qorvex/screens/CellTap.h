#pragma once

#include <optional>
#include <vector>

#include "qorvex/ui/QVLayer.h"

namespace qorvex {

class QXIndexPath;

/// Tells a tap on a table's row, or on a grid's cell, from the start of a scroll.
class CellTap {
public:
    enum class Start { Outside, OnUnselectedLayer, Inside };

    /// `path` is what the cell shows at the moment, and may be null.
    Start begin(const QVLayer& cell, const Touch* touch, const std::vector<RefPtr<QVLayer>>& unselectedLayers,
                const QXIndexPath* path);
    /// True for a tap. A cell that a reload has put to use for another path meanwhile was not tapped.
    bool end(const QVLayer& cell, const Touch* touch, const QXIndexPath* path);
    void cancel() { touchBeganInside_ = false; }

private:
    bool touchBeganInside_ = false;
    Vec2 touchStartLocation_;
    std::optional<unsigned long> pathHash_;
};

}  // namespace qorvex
