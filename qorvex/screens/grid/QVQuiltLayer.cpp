#include "qorvex/screens/grid/QVQuiltLayer.h"

#include <algorithm>
#include <cmath>

#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/collections/QXSet.h"
#include "qorvex/foundation/values/QXIndexPath.h"
#include "qorvex/foundation/values/QXValue.h"
#include "qorvex/screens/grid/QVQuiltLayerCell.h"

namespace qorvex {
namespace {

using Margin = QVQuiltLayerCellMarginType;

constexpr long defaultColumnCount = 2;
constexpr float defaultMargin = 10;
constexpr float defaultCellHeight = 50;
constexpr int poolLimit = 10;
constexpr long noneShown = -1;
constexpr char defaultReuseIdentifier[] = "kQVQuiltLayerDefaultReusableIdentifier";

template <class Element>
Element* elementAt(const QXArray* array, long index) {
    return array ? static_cast<Element*>(array->getObjectAtIndex(index)) : nullptr;
}

template <class Entry>
QXArray* storeByColumn(RefPtr<QXArray>& store, long columnCount) {
    if (!store) {
        store = adopt(QXArray::New());
        for (long column = 0; column < columnCount; ++column) store->addObject(adopt(Entry::New()));
    }
    return store;
}

long keyOf(const QXIndexPath* path) {
    return static_cast<long>(path->hash());
}

QVQuiltLayerCell* cellOf(const DictElement& entry) {
    return static_cast<QVQuiltLayerCell*>(entry.object.get());
}

float upperEdge(const Rect& rect) {
    return std::trunc(rect.maxY());
}

/// Heights are compared with the whole-number part of the best so far, so near ties go to the left.
long shortestColumn(const std::vector<float>& heights) {
    long shortest = 0;
    for (long column = 1; column < std::ssize(heights); ++column) {
        if (heights[column] < std::trunc(heights[shortest])) shortest = column;
    }
    return shortest;
}

}  // namespace

/// Brings the cells of one column in line with the window. It walks on from the range that was shown before, and gives
/// up when a callback has the grid rebuilt, since the rebuild lays everything out itself.
class QVQuiltLayer::ColumnPass {
public:
    ColumnPass(QVQuiltLayer& grid, long column)
        : grid_(grid),
          column_(column),
          recycleCount_(grid.recycleCount_),
          paths_(elementAt<QXArray>(grid.getIndexPathsByColumn(), column)),
          cells_(elementAt<QXDictionary>(grid.getIndexPathToViewByColumn(), column)),
          top_(grid.getTopByColumn()[column]),
          bottom_(grid.getBottomByColumn()[column]) {}

    void run() {
        if (paths_->count() == 0) return;
        if (top_ == noneShown && bottom_ == noneShown) {
            top_ = bottom_ = 0;
            place(0, rectAt(0));
        }
        refreshRange();
        walk();
        if (isCurrent()) recycleHidden();
        if (isCurrent()) storeRange();
    }

private:
    bool isCurrent() const { return grid_.recycleCount_ == recycleCount_; }
    Rect rectAt(long index) const { return grid_.rectForCellAtIndexColumn(index, column_); }

    QVQuiltLayerCell* cellAt(long index) const {
        const auto* path = elementAt<QXIndexPath>(paths_, index);
        return path ? static_cast<QVQuiltLayerCell*>(cells_->objectForKey(keyOf(path))) : nullptr;
    }

    void place(long index, const Rect& frame) {
        const RefPtr path = elementAt<QXIndexPath>(paths_, index);
        if (!path || !grid_.dataSource_ || !isCurrent() || cellAt(index)) return;
        const RefPtr cell = grid_.dataSource_->quiltLayerCellAtIndexPath(&grid_, path);
        if (!cell || !isCurrent() || cellAt(index)) return;

        cell->setFrame(frame);
        cells_->setObject(keyOf(path), cell);
        grid_.reusableViewsWithReuseIdentifier(cell->getReuseIdentifier())->removeObject(cell);
        grid_.addChild(cell);
    }

    void placeIfVisible(long index) {
        if (const Rect frame = rectAt(index); grid_.isRectVisible(frame)) place(index, frame);
    }

    /// The range outlasts its cells when a whole column scrolls out, so it may have gaps to fill.
    void refreshRange() {
        for (long index = top_; index <= bottom_ && isCurrent(); ++index) {
            const RefPtr cell = cellAt(index);
            if (!cell) {
                placeIfVisible(index);
            } else if (const Rect frame = rectAt(index); frame != cell->getFrame()) {
                cell->setFrame(frame);
            }
        }
    }

    void walk() {
        const float offset = grid_.getContainerOffset().y;
        const float windowTop = std::trunc(offset);
        const float windowBottom = std::trunc(offset - grid_.getHeight());
        while (isCurrent() && bottom_ < paths_->count() - 1 && upperEdge(rectAt(bottom_)) > windowBottom) {
            placeIfVisible(++bottom_);
        }
        while (isCurrent() && top_ > 0 && upperEdge(rectAt(top_)) < windowTop) placeIfVisible(--top_);
    }

    void recycleHidden() {
        std::vector<DictElement> hidden;
        for (const DictElement& entry : *cells_) {
            if (!grid_.isRectVisible(cellOf(entry)->getFrame())) hidden.push_back(entry);
        }
        for (const DictElement& entry : hidden) {
            cells_->removeObjectForKey(entry.integerKey);
            QXSet* pool = grid_.reusableViewsWithReuseIdentifier(cellOf(entry)->getReuseIdentifier());
            if (pool->count() < poolLimit) pool->addObject(cellOf(entry));
            cellOf(entry)->removeFromParent();
        }
    }

    void storeRange() {
        if (cells_->count() > 0) {
            while (top_ < bottom_ && !cellAt(top_)) ++top_;
            while (bottom_ > top_ && !cellAt(bottom_)) --bottom_;
        }
        grid_.getTopByColumn()[column_] = top_;
        grid_.getBottomByColumn()[column_] = bottom_;
    }

    QVQuiltLayer& grid_;
    const long column_;
    const unsigned long recycleCount_;
    const RefPtr<QXArray> paths_;
    const RefPtr<QXDictionary> cells_;
    long top_;
    long bottom_;
};

QVQuiltLayer::QVQuiltLayer() : numberOfColumms_(defaultColumnCount) {}

QVQuiltLayer::~QVQuiltLayer() {
    recycleViews();
}

QVQuiltLayer* QVQuiltLayer::init(const Rect& frame) {
    Super::init(frame);
    setAlwaysBounceVertical(true);
    return this;
}

void QVQuiltLayer::setQuiltHeaderLayer(QVLayer* header) {
    const RefPtr held(header);
    if (const auto old = std::exchange(quiltHeaderLayer_, held).lock()) old->removeFromParent();
    if (!header) return;
    header->setPosition(Vec2(header->getPositionX(), -header->getHeight()));
    addChild(header, frontmostZOrder);
}

void QVQuiltLayer::setContentSize(Size size) {
    Super::setContentSize(size);
    if (didAdd()) resetView();
}

void QVQuiltLayer::reloadData() {
    cleanupColumns();
    numberOfColumns();
    regenerateIndexPaths();
    resetView();
}

void QVQuiltLayer::regenerateIndexPaths() {
    const long cellCount = numberOfCells();
    QXSet* paths = getIndexPaths();
    paths->removeAllObjects();
    for (long row = 0; row < cellCount; ++row) paths->addObject(adopt(QXIndexPath::New())->init(0, row));
}

void QVQuiltLayer::resetView() {
    regenerateIndexPaths();
    QXArray* paths = getIndexPaths()->allObjects();
    if (!paths) paths = QXArray::Create();
    paths->sortUsingSelector(&QXIndexPath::compare);

    std::vector<float> heights(numberOfColumms_);
    const RefPtr pathsByColumn = getIndexPathsByColumn();
    const RefPtr topsByColumn = getCellTopByColumn();
    for (long column = 0; column < std::ssize(heights); ++column) {
        elementAt<QXArray>(pathsByColumn, column)->removeAllObjects();
        elementAt<QXArray>(topsByColumn, column)->removeAllObjects();
    }

    const auto header = quiltHeaderLayer_.lock();
    const float headerHeight = header ? header->getHeight() : 0;
    for (Ref* path : *paths) {
        const long column = shortestColumn(heights);
        const float height = heightForCellAtIndexPath(static_cast<QXIndexPath*>(path));
        const float top = std::trunc(heights[column]) + cellMargin(Margin::Top) + headerHeight;
        elementAt<QXArray>(pathsByColumn, column)->addObject(path);
        elementAt<QXArray>(topsByColumn, column)->addObject(adopt(QXValue::New())->init(top));
        heights[column] += height + cellMargin(Margin::BetweenRows);
    }

    const float contentHeight = std::trunc(std::ranges::max(heights)) + cellMargin(Margin::Bottom);
    setContainerSize({getWidth(), std::max(contentHeight, getHeight()) + headerHeight});
    recycleViews();
    setNeedsLayout();
}

void QVQuiltLayer::insertCellAtIndexPath(QXIndexPath* path) {
    if (path) rowsToInsert_.emplace_back(path);
}

void QVQuiltLayer::deleteCellAtIndexPath(QXIndexPath* path) {
    if (path) rowsToDelete_.emplace_back(path);
}

void QVQuiltLayer::moveCellAtIndexPathToIndexPath(QXIndexPath* from, QXIndexPath* to) {
    deleteCellAtIndexPath(from);
    insertCellAtIndexPath(to);
}

void QVQuiltLayer::endUpdates() {
    rowsToInsert_.clear();
    rowsToDelete_.clear();
    resetView();
}

long QVQuiltLayer::numberOfColumns() {
    setNumberOfColumms(delegate ? delegate->quiltLayerNumberOfColumns(this) : defaultColumnCount);
    return numberOfColumms_;
}

void QVQuiltLayer::setNumberOfColumms(long count) {
    count = std::max(count, 1L);
    if (count == numberOfColumms_) return;
    cleanupColumns();
    numberOfColumms_ = count;
}

long QVQuiltLayer::numberOfCells() {
    return dataSource_ ? dataSource_->quiltLayerNumberOfCells(this) : 0;
}

long QVQuiltLayer::numberOfCellsInColumn(long column) {
    return count(elementAt<QXArray>(getIndexPathsByColumn(), column));
}

float QVQuiltLayer::cellMargin(Margin type) {
    return delegate ? delegate->quiltLayerMarginType(this, type) : defaultMargin;
}

float QVQuiltLayer::cellWidth() {
    const auto columns = static_cast<float>(numberOfColumms_);
    const float left = cellMargin(Margin::Left);
    const float gaps = cellMargin(Margin::BetweenColumns) * (columns - 1);
    return (getWidth() - left - gaps - cellMargin(Margin::Right)) / columns;
}

float QVQuiltLayer::cellHeight(const Size& size) {
    const float width = cellWidth();
    return size.width != 0 && width != 0 ? size.height / (size.width / width) : 0;
}

float QVQuiltLayer::heightForCellAtIndexPath(QXIndexPath* path) {
    return delegate ? delegate->quiltLayerHeightForCellAtIndexPath(this, path) : defaultCellHeight;
}

Rect QVQuiltLayer::rectForCellAtIndexColumn(long index, long column) {
    const RefPtr path = elementAt<QXIndexPath>(elementAt<QXArray>(getIndexPathsByColumn(), column), index);
    const auto* storedTop = elementAt<QXValue>(elementAt<QXArray>(getCellTopByColumn(), column), index);
    if (!path || !storedTop) return {};

    const float top = std::trunc(storedTop->asFloat());
    const float height = heightForCellAtIndexPath(path);
    const float width = cellWidth();
    const float pitch = width + cellMargin(Margin::BetweenColumns);
    return {pitch * static_cast<float>(column) + cellMargin(Margin::Left), -(top + height), width, height};
}

QVQuiltLayerCell* QVQuiltLayer::cellAtIndexPath(QXIndexPath* path) {
    if (!path || std::cmp_greater_equal(path->row, numberOfCells())) return nullptr;
    for (Ref* cells : *getIndexPathToViewByColumn()) {
        if (Ref* cell = static_cast<QXDictionary*>(cells)->objectForKey(keyOf(path))) {
            return static_cast<QVQuiltLayerCell*>(cell);
        }
    }
    return nullptr;
}

QXIndexPath* QVQuiltLayer::indexPathForCell(const QVQuiltLayerCell* cell) {
    for (Ref* cells : *getIndexPathToViewByColumn()) {
        for (const DictElement& entry : *static_cast<QXDictionary*>(cells)) {
            if (cellOf(entry) == cell) return QXIndexPathFromHash(entry.integerKey);
        }
    }
    return nullptr;
}

QVQuiltLayerCell* QVQuiltLayer::dequeueReusableCellWithReuseIdentifier(const std::string& identifier) {
    QXSet* pool = reusableViewsWithReuseIdentifier(identifier);
    auto* cell = static_cast<QVQuiltLayerCell*>(pool->anyObject());
    if (!cell) return nullptr;

    cell->setSelected(false);
    cell->retain();
    pool->removeObject(cell);
    return autoreleased(cell);
}

QXSet* QVQuiltLayer::reusableViewsWithReuseIdentifier(const std::string& identifier) {
    if (!reusableViews_) reusableViews_ = adopt(QXDictionary::New());
    const std::string key = identifier.empty() ? defaultReuseIdentifier : identifier;
    if (!reusableViews_->objectForKey(key)) reusableViews_->setObject(key, adopt(QXSet::New()));
    return static_cast<QXSet*>(reusableViews_->objectForKey(key));
}

void QVQuiltLayer::recycleViews() {
    ++recycleCount_;
    std::ranges::fill(topByColumn_, noneShown);
    std::ranges::fill(bottomByColumn_, noneShown);

    std::vector<RefPtr<QVQuiltLayerCell>> shown;
    for (long column = 0; column < count(indexPathToViewByColumn_.get()); ++column) {
        auto* cells = elementAt<QXDictionary>(indexPathToViewByColumn_, column);
        for (const DictElement& entry : *cells) shown.emplace_back(cellOf(entry));
        cells->removeAllObjects();
    }
    for (QVQuiltLayerCell* cell : shown) {
        reusableViewsWithReuseIdentifier(cell->getReuseIdentifier())->addObject(cell);
        cell->removeFromParent();
    }
}

void QVQuiltLayer::cleanupColumns() {
    recycleViews();
    indexPathsByColumn_.reset();
    cellTopByColumn_.reset();
    indexPathToViewByColumn_.reset();
    topByColumn_.clear();
    bottomByColumn_.clear();
}

QXSet* QVQuiltLayer::getIndexPaths() {
    if (!indexPaths_) indexPaths_ = adopt(QXSet::New());
    return indexPaths_;
}

QXArray* QVQuiltLayer::getIndexPathsByColumn() {
    return storeByColumn<QXArray>(indexPathsByColumn_, numberOfColumms_);
}

QXArray* QVQuiltLayer::getCellTopByColumn() {
    return storeByColumn<QXArray>(cellTopByColumn_, numberOfColumms_);
}

QXArray* QVQuiltLayer::getIndexPathToViewByColumn() {
    return storeByColumn<QXDictionary>(indexPathToViewByColumn_, numberOfColumms_);
}

std::vector<long>& QVQuiltLayer::getTopByColumn() {
    topByColumn_.resize(numberOfColumms_, noneShown);
    return topByColumn_;
}

std::vector<long>& QVQuiltLayer::getBottomByColumn() {
    bottomByColumn_.resize(numberOfColumms_, noneShown);
    return bottomByColumn_;
}

bool QVQuiltLayer::isRectVisible(const Rect& rect) const {
    const float windowTop = std::trunc(getContainerOffset().y);
    const float upper = upperEdge(rect);
    // Cells of the first screenful count as reaching to its end, and so stay until all of it has scrolled out.
    const float lower = std::trunc(std::min(upper - rect.size.height, -getHeight()));
    return upper >= std::trunc(windowTop - getHeight()) && lower <= windowTop;
}

void QVQuiltLayer::layoutSublayers() {
    // The data source may remove the grid.
    const RefPtr self(this);
    Super::layoutSublayers();
    for (long column = 0; column < numberOfColumms_; ++column) ColumnPass(*this, column).run();
}

}  // namespace qorvex
