/*
 * Carries a grabbed row along with the finger and opens a gap where it would land. The order is
 * begin, any number of updates, then drop. The first update only lifts the row and takes its own
 * path as the target; later ones move it, choose a target and, if that changed, shift the headers
 * and rows between the old target and the new. Dropping clears the state, reports the move to the
 * data source and reloads the table.
 */
#include "qorvex/screens/tables/RowDrag.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "qorvex/runtime/QXDebug.h"
#include "qorvex/screens/tables/QVTableLayer.h"

namespace qorvex {
namespace {

constexpr int liftedRowZOrder = QVTableLayer::headerZOrder + 1;

// With y up, a negative distance moves the rectangle down.
Rect movedUp(Rect rect, float distance) {
    rect.origin.y += distance;
    return rect;
}

}  // namespace

void RowDrag::begin(QVTableLayerCell* cell, Vec2 location, Vec2 offset) {
    forget();
    draggingCell_ = cell;
    dragLocation_ = location;
    dragOffset_ = offset;
}

void RowDrag::forget() {
    draggingCell_ = nullptr;
    dragLocation_ = dragOffset_ = Vec2::ZERO;
    dragTargetIndexPath_ = nullptr;
    previousDragTargetIndexPath_ = nullptr;
    dragInsertionMethod_ = Method::Onto;
}

void RowDrag::update(QVTableLayerCell* cell, Vec2 location, Vec2 offset) {
    dragLocation_ = location;
    dragOffset_ = offset;
    QXIndexPath* origin = table_.indexPathForCell(cell);
    if (!table_.getDataSource() || !draggingCell_ || !origin) return;
    if (!dragTargetIndexPath_) {
        draggingCell_->setLocalZOrder(liftedRowZOrder);
        // Both are set, so that later updates always have a previous target to compare with.
        dragTargetIndexPath_ = previousDragTargetIndexPath_ = origin;
        return;
    }

    const QVTableLayer::Pass pass(&table_);
    const Rect visible = table_.getVisibleRect();
    // The bottom edge of the row within the view. In a view 400 high, a row 50 high that was
    // grabbed at 10 stops at 350 when the finger is at 390. The lower bound is applied last, so a
    // row taller than the view rests at 0.
    const float y = std::max(std::min(offset.y - location.y, visible.size.height - cell->getHeight()), 0.0f);
    raiseRow();
    cell->setFrame({0, std::round(visible.minY() + y), table_.getWidth(), cell->getHeight()});

    offset.y = std::clamp(offset.y, 0.0f, visible.size.height);
    table_.beginContinuousScrollForDragAtPoint(offset, true);
    if (chooseTarget(origin, visible.minY() + offset.y)) makeRoom(cell, origin);
}

// When the content scrolls under a still finger, visible.minY() changes, and with it the row's
// place and its target.
void RowDrag::repeatLastUpdate() {
    if (isUnderWay()) update(draggingCell_, dragLocation_, dragOffset_);
}

void RowDrag::raiseRow() {
    QVLayer* container = table_.getContainer();
    if (draggingCell_) container->reorderChild(draggingCell_, container->getLocalZOrder() + 1);
}

bool RowDrag::chooseTarget(QXIndexPath* origin, float y) {
    QXIndexPath* proposed = table_.indexPathForRowAtVerticalOffset(y);
    Method method = Method::Onto;
    // No row lies here, so a header may. Dragging from section 1, the header of section 2 proposes
    // the place before row 0 of section 2, while section 1's own header proposes the place after
    // the last row of section 0. The first header has no section above it and changes nothing.
    if (!proposed) {
        const long section = table_.indexOfSectionWithHeaderAtVerticalOffset(y);
        if (section < 1) return false;
        if (std::cmp_greater(section, origin->section)) {
            proposed = QXIndexPath::Create()->init(section, 0);
            method = Method::Before;
        } else {
            const long rowsAbove = table_.numberOfRowsInSection(section - 1);
            if (rowsAbove == 0) return false;
            proposed = QXIndexPath::Create()->init(section - 1, rowsAbove - 1);
            method = Method::After;
        }
    }

    QXIndexPath* target = nullptr;
    if (QVTableLayerDelegate* delegate = table_.delegate) {
        target =
            delegate->tableLayerTargetIndexPathForMoveFromRowAtIndexPathToProposedIndexPath(&table_, origin, proposed);
    }
    if (!isUnderWay()) return false;  // the delegate has ended the drag
    if (!target) target = proposed;
    // Before and after refer to the proposed row, so they lapse when the delegate names another.
    if (!target->isEqual(proposed)) method = Method::Onto;

    previousDragTargetIndexPath_ = std::exchange(dragTargetIndexPath_, target);
    const Method previousMethod = std::exchange(dragInsertionMethod_, method);
    return !target->isEqual(previousDragTargetIndexPath_) || method != previousMethod;
}

// Only what lies between the old and the new target can change its place. With the origin in
// section 2 and the target moving from section 0 to section 1, header 1 goes back to its own
// place, and header 2 stays shifted down.
void RowDrag::makeRoom(QVTableLayerCell* cell, const QXIndexPath* origin) {
    QXIndexPath* target = dragTargetIndexPath_;
    QXIndexPath* from = target;
    QXIndexPath* to = previousDragTargetIndexPath_;
    if (from->compare(to) > 0) std::swap(from, to);

    for (auto section = from->section; section <= to->section && std::cmp_less(section, table_.numberOfSections());
         ++section) {
        const auto index = static_cast<long>(section);
        QVLayer* header = table_.headerViewForSection(index);
        if (!header) continue;
        float shift = 0;
        if (target->section < section && section <= origin->section) shift = -cell->getHeight();
        if (origin->section < section && section <= target->section) shift = cell->getHeight();
        header->setFrame(movedUp(table_.rectForHeaderOfSection(index), shift));
    }
    table_.enumerateIndexPathsFromIndexPathToIndexPathWithOptions(from, to, 0, cell, target, dragInsertionMethod_);
}

void RowDrag::shiftRow(const QXIndexPath* path, const QVTableLayerCell* cell, const QXIndexPath* target,
                       Method method) {
    QVTableLayerCell* row = table_.cellForRowAtIndexPath(path);
    if (!row || !cell || row == cell) return;
    const int pastTarget = path->compare(target);
    const int pastOrigin = path->compare(table_.indexPathForCell(cell));

    // Rows from the target up to the origin move down, and those after the origin up to the target
    // move up: row 1 dragged onto row 3 moves rows 2 and 3 up. A target that is to be inserted
    // before or after stays put. The shift is applied to the row's place in the table, not to its
    // current frame, so repeated calls do not add up.
    float shift = 0;
    if (pastTarget != 0 || method == Method::Onto) {
        if (pastTarget >= 0 && pastOrigin < 0) shift = -cell->getHeight();
        if (pastTarget <= 0 && pastOrigin > 0) shift = cell->getHeight();
    }
    row->setFrame(movedUp(table_.rectForRowAtIndexPath(path), shift));
}

void RowDrag::drop(QVTableLayerCell* cell) {
    const RefPtr table(&table_);  // the data source may remove it
    table->endContinuousScroll(true);
    const RefPtr target = dragTargetIndexPath_;
    const Method method = dragInsertionMethod_;
    // The target and the method are copied first because this clears them. The drag is thus over
    // before the data source is called.
    forget();

    QXIndexPath* origin = table->indexPathForCell(cell);
    if (!origin) return;
    cell->setLocalZOrder(0);
    if (!target) return;

    const Rect place = movedUp(table->rectForRowAtIndexPath(target), -static_cast<float>(method) * cell->getHeight());
    if (cell->getFrame() != place) {
        QX_DEBUG_LOG("if(animate && !Rect::RectEqualToRect(cell->getFrame(), frame)) - 아직 미적용");
    }

    // A copy, since the row may be raised below: after row 2 becomes row 3.
    QXIndexPath* destination = target->clone();
    if (method == Method::After) ++destination->row;
    if (table->getDataSource() && !destination->isEqual(origin)) {
        table->getDataSource()->tableLayerMoveRowAtIndexPathToIndexPath(table, origin, destination);
    }
    // Needed even when nothing has moved, to put the shifted rows and headers back.
    table->reloadData();
}

}  // namespace qorvex
