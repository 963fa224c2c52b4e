#pragma once

#include "platform/engine/base/Geometry.h"
#include "qorvex/foundation/values/QXIndexPath.h"

namespace qorvex {

class QVTableLayer;
class QVTableLayerCell;

/// Where a dragged row would land, seen from the target row.
enum class QVTableLayerInsertionMethod { Before = -1, Onto = 0, After = 1 };

/// Moves one row of a table under a finger. The rows and headers that it passes step aside, and the drop is reported
/// to the data source. The table owns it, and its drag operations say what the points mean.
class RowDrag {
public:
    using Method = QVTableLayerInsertionMethod;

    explicit RowDrag(QVTableLayer& table) : table_(table) {}

    /// Null unless a drag has begun.
    QVTableLayerCell* getCell() const { return draggingCell_; }
    /// From the first update on, which only lifts the row.
    bool isUnderWay() const { return draggingCell_ && dragTargetIndexPath_; }

    void begin(QVTableLayerCell* cell, Vec2 location, Vec2 offset);
    void update(QVTableLayerCell* cell, Vec2 location, Vec2 offset);
    /// Keeps the row under the finger after the content has moved.
    void repeatLastUpdate();
    /// Puts the row, if there is one, in front of the other rows.
    void raiseRow();
    /// Reloads the table, if the row was lifted.
    void drop(QVTableLayerCell* cell);
    /// Moves nothing back.
    void forget();

    /// Moves one row out of the way of `cell`, or back to its own place.
    void shiftRow(const QXIndexPath* path, const QVTableLayerCell* cell, const QXIndexPath* target, Method method);

private:
    /// False when the finger is over no place where a row could go, or over the same one as before.
    bool chooseTarget(QXIndexPath* origin, float y);
    void makeRoom(QVTableLayerCell* cell, const QXIndexPath* origin);

    QVTableLayer& table_;
    RefPtr<QVTableLayerCell> draggingCell_;
    Vec2 dragLocation_;
    Vec2 dragOffset_;
    RefPtr<QXIndexPath> dragTargetIndexPath_;
    RefPtr<QXIndexPath> previousDragTargetIndexPath_;
    Method dragInsertionMethod_ = Method::Onto;
};

}  // namespace qorvex
