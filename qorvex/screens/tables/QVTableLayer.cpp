/*
 * Shows sections of rows in a scrolling layer, holding cells for the rows in view plus those that
 * a drag, an update or `perpetuateCells_` keeps. Section records store offsets measured down from
 * the top of the content, while rects have y growing upwards from its bottom; `rectBelowTop()`
 * converts between the two. A layout pass rebuilds the sections if they are gone or the size has
 * changed, then places headers, then rows and accessories, each step using the geometry of the one
 * before. Cells that leave are parked by reuse identifier for the data source to dequeue. A reload
 * asked for during a pass waits until the outermost `Pass` ends.
 */
#include "qorvex/screens/tables/QVTableLayer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/actions/MoveTo.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/runtime/QXDebug.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/screens/tables/QVTableLayerSection.h"
#include "qorvex/screens/tables/QVTableLayerSectionHeader.h"

namespace qorvex {
namespace {

constexpr float glideDuration = 0.3f;
constexpr float scrollSlop = 4;
// Counted down before use, so the first cell in sorted order gets 4999, the next 4998.
constexpr int topDerepeaterZOrder = 5000;
constexpr float derepeaterMargin = 7;

// Block tags of the two index sets that the header layout walks.
constexpr unsigned long sectionsInView = 100;
constexpr unsigned long sectionsThatLeft = 200;

/// The first index below `count` that passes a test which, once passed, stays passed; `count` when none does.
template <class Test>
long firstPassing(long count, Test passes) {
    // Binary search that narrows `low`..`count`. With count 5 and a test that passes from 3 on:
    // middle 2 fails, so low is 3; middle 4 passes, so count is 4; middle 3 passes, so count is 3,
    // which is returned.
    long low = 0;
    while (low < count) {
        const long middle = low + (count - low) / 2;
        if (passes(middle)) {
            count = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

void setFrameY(QVLayer* layer, float y) {
    layer->setFrame({{layer->getPositionX(), y}, layer->getContentSize()});
}

// A layer out of view keeps its old frame and is only hidden, so its position is current only
// while it is shown.
void showIfInView(QVLayer* layer, const Rect& frame, const Rect& visible) {
    const bool isInView = frame.intersects(visible);
    if (isInView) layer->setFrame(frame);
    layer->setHidden(!isInView);
}

}  // namespace

// Passes nest, so a depth is counted rather than a flag set. A null table makes the guard do
// nothing.
QVTableLayer::Pass::Pass(QVTableLayer* table) : table_(table) {
    if (table_) ++table_->passDepth_;
}

QVTableLayer::Pass::~Pass() {
    // Only the outermost pass runs the postponed reload. The flag is cleared before the call, so
    // many requests made during one pass cost a single reload.
    if (table_ && --table_->passDepth_ == 0 && std::exchange(table_->reloadIsDue_, false)) table_->reloadData();
}

QVTableLayer::QVTableLayer() : visibleSectionIndexes_(adopt(QXIndexSet::New())) {
    setTouchPriority(-101);
    setReverseVerticalTouch(false);
    setReverseKnob(false);
}

QVTableLayer* QVTableLayer::init(const Rect& frame) {
    return init(frame, QVTableLayerStyle::PinnedHeaders);
}

QVTableLayer* QVTableLayer::init(const Rect& frame, QVTableLayerStyle style) {
    Super::init(frame);
    setAlwaysBounceVertical(true);
    setUISpace(false);
    style_ = style;
    animateSelectionChanges_ = true;
    return this;
}

// Reaches a cell when `showRow()` next displays it; rows already on screen keep the colour they
// have.
void QVTableLayer::setSeparatorColor(QXColor* color) {
    separatorColor_ = color;
}

// The height moves the rows only once `_updateSectionInfo()` runs again, as after a reload or a
// change of size. The same holds for the footer.
void QVTableLayer::setTableHeaderLayer(QVLayer* layer) {
    replaceAccessory(tableHeaderLayer_, layer);
}

void QVTableLayer::setTableFooterLayer(QVLayer* layer) {
    replaceAccessory(tableFooterLayer_, layer);
    if (layer) layer->setHidden(false);
}

void QVTableLayer::setPullDownView(QVLayer* layer) {
    replaceAccessory(pullDownView_, layer);
    // Stays hidden until `placeAccessories()` finds its place above the content in view.
    if (layer) layer->setHidden(true);
}

void QVTableLayer::replaceAccessory(RefPtr<QVLayer>& accessory, QVLayer* layer) {
    // `old` holds a reference while the former layer is detached, since the member no longer does.
    if (const RefPtr old = std::exchange(accessory, layer)) old->removeFromParent();
    addChild(layer);
}

void QVTableLayer::setFrame(const Rect& frame) {
    // Set ahead of the base call, so that a layout started from there already sees it and anchors
    // the top row.
    frameChanged_ = true;
    Super::setFrame(frame);
}

// Geometry

QVTableLayerSection* QVTableLayer::sectionAt(long section) const {
    // The range check for the geometry methods: an index outside the table gives null here, and so
    // zero rows or an empty rect in the callers.
    return section >= 0 && section < numberOfSections() ? sections_[section].get() : nullptr;
}

long QVTableLayer::numberOfRowsInSection(long section) const {
    return sectionAt(section) ? sectionAt(section)->numberOfRows() : 0;
}

QVLayer* QVTableLayer::headerViewForSection(long section) const {
    return sectionAt(section) ? sectionAt(section)->getHeaderView() : nullptr;
}

Rect QVTableLayer::rectBelowTop(float offset, float height) const {
    // Turns a distance from the top into a rect with y upwards. With a content height of 500,
    // offset 100 and height 40, y is 360: the rect spans 360 to 400, and its top lies 100 below
    // the top of the content.
    return {0, contentHeight_ - offset - height, getWidth(), height};
}

Rect QVTableLayer::rectForSection(long section) const {
    const auto* record = sectionAt(section);
    return record ? rectBelowTop(record->getSectionOffset(), record->sectionHeight()) : Rect::ZERO;
}

Rect QVTableLayer::rectForHeaderOfSection(long section) const {
    auto* record = sectionAt(section);
    return record ? rectBelowTop(record->getSectionOffset(), record->headerHeight()) : Rect::ZERO;
}

Rect QVTableLayer::rectForRow(long section, long row) const {
    const auto* record = sectionAt(section);
    return record ? rectBelowTop(record->tableRowOffset(row), record->rowHeight(row)) : Rect::ZERO;
}

Rect QVTableLayer::rectForRowAtIndexPath(const QXIndexPath* path) const {
    return path ? rectForRow(static_cast<long>(path->section), static_cast<long>(path->row)) : Rect::ZERO;
}

long QVTableLayer::firstSectionReaching(float y) const {
    // A higher index lies lower, so the bottoms fall with the index and the binary search applies.
    // With three sections spanning 1000-700, 700-400 and 400-100, y = 650 gives section 1, the
    // first whose bottom is not above it.
    return firstPassing(numberOfSections(), [&](long section) { return rectForSection(section).minY() <= y; });
}

// The paths come out in ascending order of section and row, which the binary search in
// `_layoutCells()` depends on. Both the first section and the first row in each are found by
// bisection, so the cost follows the rows in the rect more than the length of the table.
std::vector<RefPtr<QXIndexPath>> QVTableLayer::indexPathsForRowsInRect(const Rect& rect) const {
    std::vector<RefPtr<QXIndexPath>> paths;
    for (long section = firstSectionReaching(rect.maxY()); section < numberOfSections(); ++section) {
        if (rectForSection(section).maxY() < rect.minY()) break;
        const long count = numberOfRowsInSection(section);
        long row = firstPassing(count, [&](long each) { return rectForRow(section, each).minY() <= rect.maxY(); });
        for (; row < count && rectForRow(section, row).intersects(rect); ++row) {
            paths.push_back(adopt(QXIndexPath::New()->init(section, row)));
        }
    }
    return paths;
}

QXIndexPath* QVTableLayer::firstRowInRect(const Rect& rect) const {
    const auto paths = indexPathsForRowsInRect(rect);
    // A clone is returned because the vector drops its references to the paths when this method
    // ends.
    return paths.empty() ? nullptr : paths.front()->clone();
}

QXIndexPath* QVTableLayer::indexPathForRowAtPoint(Vec2 point) const {
    // The point is in content coordinates, as are the rects, and not relative to the visible part.
    return firstRowInRect({point, Size::ZERO});
}

QXIndexPath* QVTableLayer::indexPathForRowAtVerticalOffset(float y) const {
    return indexPathForRowAtPoint({0, y});
}

QXIndexPath* QVTableLayer::indexPathForFirstRow() const {
    // Given even for an empty table, unlike the last row, which can be null.
    return QXIndexPath::Create()->init(0, 0);
}

QXIndexPath* QVTableLayer::indexPathForLastRow() const {
    // Without sections this is -1, for which `numberOfRowsInSection()` answers 0, so the result is
    // null. It is also null when the last section has no rows, whatever the earlier ones hold.
    const long section = numberOfSections() - 1;
    const long rows = numberOfRowsInSection(section);
    return rows > 0 ? QXIndexPath::Create()->init(section, rows - 1) : nullptr;
}

QXIndexSet* QVTableLayer::indexesOfSectionsInRect(const Rect& rect) const {
    auto* indexes = QXIndexSet::Create();
    long section = firstSectionReaching(rect.maxY());
    while (section < numberOfSections() && rectForSection(section).intersects(rect)) indexes->addIndex(section++);
    return indexes;
}

QXIndexSet* QVTableLayer::indexesOfSectionHeadersInRect(const Rect& rect) const {
    auto* indexes = QXIndexSet::Create();
    for (long section = 0; section < numberOfSections(); ++section) {
        if (rectForHeaderOfSection(section).intersects(rect)) indexes->addIndex(section);
    }
    return indexes;
}

long QVTableLayer::indexOfSectionWithHeaderAtPoint(Vec2 point) const {
    for (long section = 0; section < numberOfSections(); ++section) {
        const Rect header = rectForHeaderOfSection(section);
        // Only the height is compared, with both edges excluded: a header of no height never
        // matches, nor does a point exactly between two adjoining headers.
        if (header.minY() < point.y && point.y < header.maxY()) return section;
    }
    return -1;
}

long QVTableLayer::indexOfSectionWithHeaderAtVerticalOffset(float y) const {
    for (long section = 0; section < numberOfSections(); ++section) {
        if (headerViewForSection(section) && rectForHeaderOfSection(section).contains({0, y})) return section;
    }
    return -1;
}

Rect QVTableLayer::pullDownRect() const {
    // Directly above the top of the content, so it comes into view only when the table is pulled
    // past its top. `pullDownView_` must not be null here; the callers test it first.
    return {0, getContainerSize().height, getVisibleRect().size.width, pullDownView_->getHeight()};
}

bool QVTableLayer::pullDownViewIsVisible() const {
    return pullDownView_ && pullDownRect().intersects(getVisibleRect());
}

// The rows that are shown

QVTableLayerCell* QVTableLayer::cellForRowAtIndexPath(const QXIndexPath* path) const {
    // Null for a row that has no cell at the moment, which is the usual case for rows out of view.
    const auto found = path ? shownCells_.find(path->hash()) : shownCells_.end();
    return found != shownCells_.end() ? found->second.get() : nullptr;
}

QXIndexPath* QVTableLayer::indexPathForCell(const QVTableLayerCell* cell) const {
    for (const auto& [key, shown] : shownCells_) {
        if (shown == cell) return QXIndexPathFromHash(key);
    }
    return nullptr;
}

// These are the cells that are held, which can include some outside the visible rect: a dragged
// row, or rows kept by an update or by `perpetuateCells_`.
QVTableLayer::Cells QVTableLayer::visibleCells() const {
    Cells cells;
    for (const auto& [key, cell] : shownCells_) cells.push_back(cell);
    return cells;
}

QVTableLayer::Cells QVTableLayer::sortedVisibleCells() const {
    Cells cells = visibleCells();
    QX_DEBUG_LOG("QVTableLayer::sortedVisibleCells count{%zd} - 정확하게 정렬되었는지 검증필요", std::ssize(cells));
    for (const auto& cell : cells) {
        QX_DEBUG_LOG("TableLayerCell classID : %s", indexPathForCell(cell)->getDescription().c_str());
    }
    std::ranges::sort(cells, {}, [](const auto& cell) { return cell->getPositionY(); });
    return cells;
}

std::vector<int> QVTableLayer::indexPathsForVisibleRows() const {
    std::vector<int> keys;
    for (const auto& [key, cell] : shownCells_) keys.push_back(static_cast<int>(key));
    return keys;
}

QXIndexPath* QVTableLayer::indexPathForFirstVisibleRow() const {
    // `shownCells_` is ordered by the hash of the path, so its ends are the first and last rows
    // held.
    return shownCells_.empty() ? nullptr : QXIndexPathFromHash(shownCells_.begin()->first);
}

QXIndexPath* QVTableLayer::indexPathForLastVisibleRow() const {
    return shownCells_.empty() ? nullptr : QXIndexPathFromHash(shownCells_.rbegin()->first);
}

// Reuse and reloading

void QVTableLayer::_enqueueReusableCell(QVTableLayerCell* cell) {
    const std::string identifier = cell->getReuseIdentifier();
    // A cell without an identifier is not parked, as no dequeue could ask for it.
    if (!identifier.empty()) reusableCells_[identifier].emplace_back(cell);
}

QVTableLayerCell* QVTableLayer::dequeueReusableCellWithIdentifier(const std::string& identifier) {
    const auto parked = reusableCells_.find(identifier);
    if (parked == reusableCells_.end() || parked->second.empty()) return nullptr;
    QVTableLayerCell* cell = parked->second.back();
    // The pool's reference may be the last one, so the cell is retained before it is popped;
    // `autoreleased()` then hands that reference over to the caller.
    cell->retain();
    parked->second.pop_back();
    cell->prepareForReuse();
    return autoreleased(cell);
}

// Drops every cell and section and lays out afresh. During a pass it only sets a flag, because the
// loops under way still use the cells and sections, and `layoutSublayers()` would return at once
// anyway.
void QVTableLayer::reloadData() {
    if (passDepth_ > 0) {
        reloadIsDue_ = true;
        return;
    }
    // Keeps the table alive through the delegate calls, which might release the last outside
    // reference.
    const RefPtr self(this);
    if (delegate) delegate->tableLayerWillReloadData(this);
    for (const auto& [key, cell] : std::exchange(shownCells_, {})) {
        _enqueueReusableCell(cell);
        cell->removeFromParent();
    }
    // The dragged cell has just been parked with the others, so the drag must not go on using it.
    drag_.forget();
    removeSections();
    // With `sections_` empty, `_preLayoutCells()` cannot take its early return and has to ask the
    // data source again.
    layoutSublayers();
    if (delegate) delegate->tableLayerDidReloadData(this);
}

void QVTableLayer::reloadDataMaintainingVisibleIndexPathRelativeOffset(QXIndexPath* path, float offset) {
    // Kept in members so that it outlasts a postponed reload. `_preLayoutCells()` uses it once:
    // with the row's top at 900 and an offset of 20, the view's top is scrolled to 920.
    maintainedIndexPath_ = path;
    maintainedRelativeOffset_ = offset;
    reloadData();
}

// Measures the sections again but keeps the cells, which are moved to their new rects instead of
// being asked for anew. During a pass this becomes a full, postponed reload.
void QVTableLayer::reloadLayout() {
    if (passDepth_ > 0) return reloadData();
    const Pass pass(this);
    removeSections();
    _preLayoutCells();
    Super::layoutSublayers();
    _layoutSectionHeaders(true);
    _layoutCells(true);
}

void QVTableLayer::beginUpdates() {
    // Until `endUpdates()`, rows glide to their places, cells that go out of view are kept, and
    // `setContentOffset()` is ignored.
    updating_ = true;
    throwing_ = true;
}

void QVTableLayer::endUpdates() {
    // In a running pass the sections cannot be replaced, so the glide is given up for a plain
    // reload afterwards.
    if (passDepth_ > 0) {
        updating_ = false;
        return reloadData();
    }
    const Pass pass(this);
    removeSections();
    _preLayoutCells();
    _layoutSectionHeaders(true);
    _layoutCells(true);
    // Cleared only after the layout, which reads it to animate, and before `pass` is destroyed, so
    // a postponed reload places its rows without gliding.
    updating_ = false;
}

void QVTableLayer::setContentOffset(Vec2 offset) {
    if (updating_) return;
    const RefPtr self(this);
    // Tells the first layout that a position was chosen, so that it does not scroll to the top.
    contentOffsetSet_ = true;
    setContainerOffset(offset);
    // The content has moved beneath a dragged row, so the last step of the drag is worked out
    // again for the new offset.
    drag_.repeatLastUpdate();
}

void QVTableLayer::removeSections() {
    for (const auto& section : std::exchange(sections_, {})) {
        // Headers are children of the table and would stay on screen after their records are gone.
        if (QVLayer* header = section->getHeaderView()) header->removeFromParent();
    }
    visibleSectionIndexes_->removeAllIndexes();
    pinnedHeader_ = nullptr;
}

void QVTableLayer::_updateSectionInfo() {
    removeSections();
    const QVEdgeInsets inset = getContainerInset();
    // The top inset counts only with a table header. The wheel picker relies on that.
    float offset = tableHeaderLayer_ ? tableHeaderLayer_->getHeight() + inset.top : 0;

    const long count = dataSource_ ? dataSource_->numberOfSectionsInTableLayer(this) : 0;
    // The data source is tested on each turn because a call to it may unset it. The table then
    // keeps the sections read so far.
    for (long index = 0; index < count && dataSource_; ++index) {
        // A negative count is taken as no rows.
        const long rows = std::max(dataSource_->tableLayerNumberOfRowsInSection(this, index), 0L);
        const auto section = adopt(QVTableLayerSection::New());
        section->initWithNumberOfRowsSectionIndexTableView(rows, index, this);
        // The row heights have to be set up before `sectionHeight()` is added to the running
        // offset below.
        section->_setupRowHeights();
        section->setSectionOffset(offset);
        sections_.push_back(section);
        offset += section->sectionHeight();
    }
    // The footer sits at y = 0, so the bottom inset becomes the gap between it and the last
    // section. With an inset of 10 and a footer of 40, the last section ends at y = 50.
    contentHeight_ = offset + inset.bottom + (tableFooterLayer_ ? tableFooterLayer_->getHeight() : 0);
}

// The layout pass

void QVTableLayer::layoutSublayers() {
    if (layingOut_) return;  // every offset that the pass sets comes back here
    // Declared before the flag is set, so it is destroyed after the flag is cleared; a postponed
    // reload can then run a layout of its own.
    const Pass pass(this);
    layingOut_ = true;
    const bool sectionsChanged = _preLayoutCells();
    Super::layoutSublayers();
    _layoutSectionHeaders(sectionsChanged);
    _layoutCells(sectionsChanged);
    if (derepeaterEnabled_) _updateDerepeaterViews();
    layingOut_ = false;
}

// Rebuilds the sections and restores the scroll position, returning whether it did. Nothing
// happens while sections exist and the size is the same, so plain scrolling does not query the
// data source for them.
bool QVTableLayer::_preLayoutCells() {
    const Size size = getBoundingBox().size;
    if (!sections_.empty() && size == lastLayoutSize_) return false;

    // Where the top of the content lies in the view, taken before the height changes. For a height
    // of 1000 and an offset of -600 it is 400; if the new height is 1200, an offset of -800 puts
    // the top at 400 again.
    const float contentTop = getContainerSize().height + getContainerOffset().y;
    RefPtr<QXIndexPath> anchor;
    float anchorDepth = 0;
    if (maintainContentOffsetAfterReload_) {
        // The top of the content stays put, and needs no anchor.
    } else if (std::exchange(frameChanged_, false) && !shownCells_.empty()) {
        anchor = _topVisibleIndexPath();
        anchorDepth =
            getVisibleRect().maxY() - rectForRowAtIndexPath(anchor).maxY() + lastLayoutSize_.height - size.height;
    } else {
        // Taken out as it is read, so that a later reload does not jump back to the same row.
        anchor = std::exchange(maintainedIndexPath_, nullptr);
        anchorDepth = maintainedRelativeOffset_;
    }

    _updateSectionInfo();
    setContainerSize({size.width, contentHeight_});
    lastLayoutSize_ = size;

    const QXAnimated animated = updating_;
    // Only the first layout scrolls to the top, and not even that one if an offset was set
    // earlier.
    if (!std::exchange(contentOffsetSet_, true)) scrollToTop(animated);
    if (maintainContentOffsetAfterReload_) {
        const Vec2 offset(getContainerOffset().x, contentTop - getContainerSize().height);
        if (updating_) {
            setContainerOffset(offset, animated);
        } else {
            setContentOffset(offset);
        }
    } else if (anchor) {
        const Rect row = rectForRowAtIndexPath(anchor);
        // A rect as tall as the view whose top is `anchorDepth` above the row's top, so making it
        // visible fixes the exact position and not merely the row's presence.
        scrollRectToVisible({row.minX(), row.maxY() + anchorDepth - size.height, row.size.width, size.height},
                            animated);
    }
    return true;
}

void QVTableLayer::_layoutSectionHeaders(bool) {
    QXIndexSet* inView = indexesOfSectionsInRect(getVisibleRect());
    // A copy, because the callback changes `visibleSectionIndexes_` while the sets are being
    // walked.
    QXIndexSet* left = visibleSectionIndexes_->clone();
    left->removeIndexes(inView);
    // Found anew on each layout. The sections in view are walked first, and `placeHeader()` needs
    // the pinned one before those below it.
    pinnedHeader_ = nullptr;
    for (const auto& [sections, tag] : {std::pair(inView, sectionsInView), std::pair(left, sectionsThatLeft)}) {
        sections->setBlockDelegate(this);
        sections->setBlockTag(tag);
        sections->enumerateIndexesUsingBlock();
    }
}

void QVTableLayer::enumerateIndexesInRangeOptionsUsingBlock(QXIndexSet* set, QXRange, unsigned long,
                                                            unsigned long index, bool*) {
    const auto section = static_cast<long>(index);
    // One callback serves both walks, and the tag tells it whether to place a header or take it
    // down.
    if (set->getBlockTag() == sectionsInView) {
        placeHeader(section);
        visibleSectionIndexes_->addIndex(index);
    } else if (set->getBlockTag() == sectionsThatLeft) {
        if (QVLayer* header = headerViewForSection(section)) header->removeFromParent();
        visibleSectionIndexes_->removeIndex(index);
    }
}

void QVTableLayer::placeHeader(long section) {
    QVLayer* header = headerViewForSection(section);
    if (!header) return;
    Rect frame = rectForHeaderOfSection(section);

    if (style_ == QVTableLayerStyle::PinnedHeaders) {
        const float viewTop = getVisibleRect().maxY();
        // The section reaches into the view while its header's top is above it, so the header is
        // held at the top edge.
        const bool pins = frame.maxY() > viewTop;
        if (pins) {
            frame.origin.y = viewTop - frame.size.height;
            pinnedHeader_ = header;
        } else if (pinnedHeader_ && frame.maxY() > pinnedHeader_->getPositionY()) {
            // The next header pushes the pinned one out. With the view's top at 800 and a pinned
            // header 30 high at y = 770, a following header spanning 755 to 785 moves the pinned
            // one to y = 785, leaving 15 of it in view.
            setFrameY(pinnedHeader_, frame.maxY());
        }
        if (auto* observer = kindCast<QVTableLayerSectionHeader>(header)) observer->setPinnedToViewport(pins);
    }

    header->setFrame(frame);
    header->setNeedsLayout();
    if (!header->getParent()) addChild(header, headerZOrder);
}

void QVTableLayer::_layoutCells(bool sectionsChanged) {
    if (sectionsChanged) {
        // Walks a copy, so a change to `shownCells_` while rows are being placed cannot upset the
        // loop.
        for (const auto& [key, cell] : std::map(shownCells_)) {
            placeRow(cell, rectForRowAtIndexPath(QXIndexPathFromHash(key)));
        }
    }

    const auto wanted = indexPathsForRowsInRect(getVisibleRect());
    const auto isWanted = [&](unsigned long key) {
        return std::ranges::binary_search(wanted, key, {}, [](const auto& path) { return path->hash(); });
    };
    if (!perpetuateCells_ && !updating_) {
        for (auto shown = shownCells_.begin(); shown != shownCells_.end();) {
            // Holds the cell after it is erased from the map, until it has been parked and
            // detached.
            const RefPtr cell = shown->second;
            // The dragged cell stays even when its own row has scrolled out of view, or it would
            // vanish in mid-drag.
            if (isWanted(shown->first) || cell == drag_.getCell()) {
                ++shown;
                continue;
            }
            shown = shownCells_.erase(shown);
            _enqueueReusableCell(cell);
            cell->removeFromParent();
        }
    }

    bool addedRows = false;
    for (QXIndexPath* path : wanted) {
        // Once a reload is due the data has changed, and the remaining paths may no longer exist.
        if (reloadIsDue_ || !dataSource_) break;
        if (!shownCells_.contains(path->hash())) {
            showRow(path);
            addedRows = true;
        } else if (updating_) {
            QX_DEBUG_LOG("!!! Warning: already have a cell in place for index path %lu \n\n\n", path->hash());
        }
    }
    // Rows added just now could otherwise be drawn over the one being dragged.
    if (addedRows) drag_.raiseRow();

    placeAccessories();
}

void QVTableLayer::placeRow(QVTableLayerCell* cell, const Rect& rect) {
    if (updating_) {
        // The size changes at once and only the position is animated.
        cell->setContentSize(rect.size);
        cell->runAction(MoveTo::create(glideDuration, rect.origin));
    } else {
        cell->setFrame(rect);
    }
    cell->setLocalZOrder(0);
    cell->setNeedsLayout();
}

void QVTableLayer::showRow(QXIndexPath* path) {
    const RefPtr cell = dataSource_->tableLayerCellForRowAtIndexPath(this, path);
    // A row without a cell stays blank and is not recorded, so the data source is asked for it
    // again on the next layout.
    if (!cell) return;
    cell->setTouchDepth(getTouchDepth());
    if (separatorColor_) cell->setSeparatorColor(separatorColor_);
    placeRow(cell, rectForRowAtIndexPath(path));
    cell->prepareForDisplay();
    // Comes before the delegate call, so the delegate sees the cell in its selected state and can
    // still alter its look.
    cell->setSelected_animated(path->isEqual(selectedIndexPath_), false);
    if (delegate) delegate->tableLayerWillDisplayCellForRowAtIndexPath(this, cell, path);

    addChild(cell);
    // Completes a request that `_makeRowAtIndexPathFirstResponder()` had to leave open, and clears
    // it so that it is met once.
    if (path->isEqual(firstResponderIndexPath_)) {
        cell->acceptsFirstResponder();
        firstResponderIndexPath_ = nullptr;
    }
    shownCells_[path->hash()] = cell;
}

void QVTableLayer::placeAccessories() {
    const Rect visible = getVisibleRect();
    const float width = visible.size.width;
    if (tableHeaderLayer_) {
        const float height = tableHeaderLayer_->getHeight();
        showIfInView(tableHeaderLayer_, {0, getContainerSize().height - height, width, height}, visible);
    }
    if (tableFooterLayer_) showIfInView(tableFooterLayer_, {0, 0, width, tableFooterLayer_->getHeight()}, visible);
    if (pullDownView_) showIfInView(pullDownView_, pullDownRect(), visible);
}

void QVTableLayer::_updateDerepeaterViews() {
    const float viewTop = getVisibleRect().maxY();
    std::string groupIdentifier;
    QVLayer* groupView = nullptr;
    float groupRun = 0;
    int zOrder = topDerepeaterZOrder;

    for (const auto& cell : sortedVisibleCells()) {
        cell->setLocalZOrder(--zOrder);
        QVLayer* view = cell->derepeaterView();
        if (!view) continue;
        const Rect row = cell->getFrame();
        const std::string identifier = cell->derepeaterIdentifier();

        view->setHidden(identifier == groupIdentifier);
        if (identifier == groupIdentifier) {
            groupRun += row.size.height;
            continue;
        }
        if (groupView) setFrameY(groupView, std::max(groupView->getPositionY(), derepeaterMargin - groupRun));
        // Places the view below the row's top edge, and lower still by whatever part of the row is
        // above the view. For a row 60 high with 10 of it cut off, and a view 20 high, y is 60 -
        // 20 - 7 - 10 = 23.
        setFrameY(view, row.size.height - view->getHeight() - derepeaterMargin - std::max(row.maxY() - viewTop, 0.0f));
        groupIdentifier = identifier;
        groupView = view;
        groupRun = 0;
    }
}

// Selection

void QVTableLayer::selectRowAtIndexPathScrollPosition(QXIndexPath* path, QXAnimated animated,
                                                      QVTableLayerScrollPosition position) {
    if (!path) return;
    const RefPtr self(this);
    // The caller's path may be freed by the delegate calls below, yet it is needed for the scroll
    // at the end.
    const RefPtr held(path);
    // Selecting the selected row again tells the delegate nothing, but still scrolls to it.
    if (!path->isEqual(selectedIndexPath_)) {
        // The former row is deselected first, so the delegate hears of that before the new
        // selection. With no selection this passes null, which is ignored.
        deselectRowAtIndexPath(selectedIndexPath_, animated);
        markRow(path, true, animated);
        selectedIndexPath_ = path;
        if (delegate) delegate->tableLayerDidSelectRowAtIndexPath(this, path);
    }
    QX_DEBUG_LOG("QVTableLayer::selectRowAtIndexPath_animated_scrollPosition - 검증필요");
    scrollToRowAtIndexPathAtScrollPosition(path, position, animated);
}

void QVTableLayer::deselectRowAtIndexPath(QXIndexPath* path, QXAnimated animated) {
    if (!path || !path->isEqual(selectedIndexPath_)) return;
    markRow(path, false, animated);
    const RefPtr former = std::exchange(selectedIndexPath_, nullptr);  // `path` may be this very object
    if (delegate) delegate->tableLayerDidDeselectRowAtIndexPath(this, path);
}

void QVTableLayer::markRow(const QXIndexPath* path, bool selected, QXAnimated animated) {
    // A row without a cell needs no marking: `showRow()` sets the state from `selectedIndexPath_`
    // when it appears.
    if (QVTableLayerCell* cell = cellForRowAtIndexPath(path)) {
        cell->setSelected_animated(selected, animated);
        cell->setNeedsDisplay(true);
    }
}

void QVTableLayer::_makeRowAtIndexPathFirstResponder(QXIndexPath* path) {
    const QVTableLayerCell* cell = cellForRowAtIndexPath(path);
    // Remembered if the row has no cell or its cell declines, and tried again when the row is next
    // shown.
    if (!cell || !cell->acceptsFirstResponder()) firstResponderIndexPath_ = path;
}

void QVTableLayer::scrollToRowAtIndexPathAtScrollPosition(QXIndexPath* path, QVTableLayerScrollPosition position,
                                                          QXAnimated animated) {
    if (!path || position == QVTableLayerScrollPosition::None) return;
    Rect rect = rectForRowAtIndexPath(path);
    // Extends the rect upwards by the header's height, so that a pinned header does not cover the
    // row. With a row at 400 to 440 and a header of 30, the rect reaches 470; for `Top` in a view
    // 300 high it becomes 170 to 470.
    rect.size.height += rectForHeaderOfSection(static_cast<long>(path->section)).size.height;
    if (position == QVTableLayerScrollPosition::Top) {
        const float viewHeight = getVisibleRect().size.height;
        rect = {rect.minX(), rect.maxY() - viewHeight, rect.size.width, viewHeight};
    }
    scrollRectToVisible(rect, animated);
}

// Dragging a row

void QVTableLayer::enumerateIndexPathsFromIndexPathToIndexPathWithOptions(QXIndexPath* from, QXIndexPath* to,
                                                                          unsigned long, QVTableLayerCell* cell,
                                                                          QXIndexPath* target,
                                                                          QVTableLayerInsertionMethod method) {
    bool stop = false;
    // Only rows that are shown have anything to move.
    for (const int key : indexPathsForVisibleRows()) {
        QXIndexPath* path = QXIndexPathFromHash(key);
        // Both ends are included, and a null `to` leaves the range open to the last row held.
        if (path->compare(from) >= 0 && (!to || path->compare(to) <= 0)) {
            __updateDraggingCellOffsetLocationBlock(path, &stop, cell, target, method);
        }
    }
}

// Touches

bool QVTableLayer::onTouchBegan(Touch* touch) {
    // A table outside any parent declines the touch, so no scroll or drag starts from it.
    if (getParent()) return Super::onTouchBegan(touch);
    QX_DEBUG_LOG("[QVTableLayer][%p] onTouchBegan - parent is null", static_cast<void*>(this));
    return false;
}

void QVTableLayer::onTouchMoved(Touch* touch) {
    const float travelled = std::abs(convertTouchToNodeSpace(touch).y - touchStartPoint_.y);
    // Small movements are swallowed so that a slightly unsteady tap does not scroll. Only vertical
    // travel from the start point counts: at a base scale of 2 it must exceed 8.
    if (travelled > scrollSlop * QXDevice::baseScale) Super::onTouchMoved(touch);
}

}  // namespace qorvex
