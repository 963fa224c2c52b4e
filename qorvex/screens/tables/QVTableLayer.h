#pragma once

#include <map>
#include <string>
#include <vector>

#include "qorvex/foundation/collections/QXIndexSet.h"
#include "qorvex/foundation/values/QXIndexPath.h"
#include "qorvex/screens/scrolling/QVScrollLayer.h"
#include "qorvex/screens/tables/QVTableLayerCell.h"
#include "qorvex/screens/tables/RowDrag.h"

namespace qorvex {

class QVTableLayer;
class QVTableLayerSection;
class QXColor;

/// Whether the header of the topmost section sticks to the top of the view.
enum class QVTableLayerStyle { PinnedHeaders = 0, ScrollingHeaders = 1 };

enum class QVTableLayerScrollPosition { None = 0, Top = 1, Nearest = 2 };

class QVTableLayerDataSource {
public:
    virtual ~QVTableLayerDataSource() = default;

    virtual long numberOfSectionsInTableLayer(QVTableLayer*) { return 1; }
    virtual long tableLayerNumberOfRowsInSection(QVTableLayer* table, long section) = 0;
    /// Asked whenever a row comes into view. Try `dequeueReusableCellWithIdentifier` before making one.
    virtual QVTableLayerCell* tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) = 0;
    /// Asked once for each reload. The layer's height is the header's; the table gives it its width.
    virtual QVLayer* tableLayerHeaderLayerForSection(QVTableLayer*, long /*section*/) { return nullptr; }

    /// The table never asks this.
    virtual bool tableLayerCanMoveRowAtIndexPath(QVTableLayer*, QXIndexPath*) { return false; }
    virtual void tableLayerMoveRowAtIndexPathToIndexPath(QVTableLayer*, QXIndexPath* /*from*/, QXIndexPath* /*to*/) {}
};

class QVTableLayerDelegate {
public:
    virtual ~QVTableLayerDelegate() = default;

    /// In points. Asked for every row at each reload, and rounded.
    virtual float tableLayerHeightForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) = 0;
    virtual void tableLayerWillDisplayCellForRowAtIndexPath(QVTableLayer*, QVTableLayerCell*, QXIndexPath*) {}

    /// For a tap, which leaves the table's selection as it is, and for a selection by code.
    virtual void tableLayerDidSelectRowAtIndexPath(QVTableLayer*, QXIndexPath*) {}
    virtual void tableLayerDidDeselectRowAtIndexPath(QVTableLayer*, QXIndexPath*) {}

    virtual void tableLayerWillReloadData(QVTableLayer*) {}
    virtual void tableLayerDidReloadData(QVTableLayer*) {}

    /// Null accepts the proposal.
    virtual QXIndexPath* tableLayerTargetIndexPathForMoveFromRowAtIndexPathToProposedIndexPath(
        QVTableLayer*, QXIndexPath* /*from*/, QXIndexPath* /*proposed*/) {
        return nullptr;
    }

    /// The table never calls these two.
    virtual void tableLayerDidClickRowAtIndexPathWithEvent(QVTableLayer*, QXIndexPath*, QXEvent*) {}
    virtual bool tableLayerShouldSelectRowAtIndexPathForEvent(QVTableLayer*, QXIndexPath*, QXEvent*) { return false; }
};

/// A scrolling list of rows in sections. Only the rows in view have layers; those that scroll out are parked for the
/// data source to use again. Rectangles are in the container's space, y up, with the first row at the top.
class QVTableLayer : public QVScrollLayer, public QXIndexSetBlock {
    QX_CLASS(QVTableLayer, QVScrollLayer)

public:
    using Cells = std::vector<RefPtr<QVTableLayerCell>>;

    static constexpr int headerZOrder = 1000;

    /// Brackets work that relies on the sections and the rows while it calls out. It keeps the table, which may be
    /// null, alive, and holds back a reload that is asked for meanwhile until the work is over.
    class Pass {
    public:
        explicit Pass(QVTableLayer* table);
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
        ~Pass();

    private:
        RefPtr<QVTableLayer> table_;
    };

    QVTableLayer();

    using Super::init;
    QVTableLayer* init(const Rect& frame) override;
    virtual QVTableLayer* init(const Rect& frame, QVTableLayerStyle style);

    // None of the three is retained. Without a data source the table is empty.
    virtual QVTableLayerDataSource* getDataSource() const { return dataSource_; }
    virtual void setDataSource(QVTableLayerDataSource* dataSource) { dataSource_ = dataSource; }
    QVTableLayerDelegate* delegate = nullptr;
    virtual QVScrollLayerDelegate* getScrollDelegate() const { return Super::delegate; }
    virtual void setScrollDelegate(QVScrollLayerDelegate* scrollDelegate) { Super::delegate = scrollDelegate; }

    /// For the rows that are shown from now on.
    virtual QXColor* getSeparatorColor() const { return separatorColor_; }
    virtual void setSeparatorColor(QXColor* color);

    // Layers above and below all the sections, and one that a pull reveals. They count from the next reload on.
    virtual QVLayer* getTableHeaderLayer() const { return tableHeaderLayer_; }
    virtual void setTableHeaderLayer(QVLayer* layer);
    virtual QVLayer* getTableFooterLayer() const { return tableFooterLayer_; }
    virtual void setTableFooterLayer(QVLayer* layer);
    virtual QVLayer* getPullDownView() const { return pullDownView_; }
    virtual void setPullDownView(QVLayer* layer);
    bool pullDownViewIsVisible() const;

    /// Whether rows that scroll out keep their layers.
    virtual bool isPerpetuateCells() const { return perpetuateCells_; }
    virtual void setPerpetuateCells(bool perpetuates) { perpetuateCells_ = perpetuates; }

    /// Whether consecutive rows share their marker; see `QVTableLayerCell::derepeaterView`.
    virtual bool getDerepeaterEnabled() const { return derepeaterEnabled_; }
    virtual void setDerepeaterEnabled(bool enabled) { derepeaterEnabled_ = enabled; }

    // Reloading

    /// Autoreleased, or null when no row with the identifier is parked.
    QVTableLayerCell* dequeueReusableCellWithIdentifier(const std::string& identifier);

    /// Asks for everything again. Called during a `Pass`, such as the layout, it runs when that is over.
    void reloadData();
    /// Puts the row's top `offset` below the view's, unless the content offset is maintained.
    void reloadDataMaintainingVisibleIndexPathRelativeOffset(QXIndexPath* path, float offset);
    /// Asks for counts, headers and heights again, and keeps the row layers.
    void reloadLayout();
    /// `endUpdates` is a `reloadLayout` in which the rows glide to their places.
    void beginUpdates();
    void endUpdates();

    /// Whether a reload keeps the distance scrolled from the top, as it does at first.
    bool maintainContentOffsetAfterReload() const { return maintainContentOffsetAfterReload_; }
    void setMaintainContentOffsetAfterReload(bool maintains) { maintainContentOffsetAfterReload_ = maintains; }

    /// Ignored during updates.
    virtual void setContentOffset(Vec2 offset);
    void scrollToRowAtIndexPathAtScrollPosition(QXIndexPath* path, QVTableLayerScrollPosition position,
                                                QXAnimated animated);

    // Geometry, as of the last reload. What does not exist gives 0, null, -1 or an empty rectangle.

    long numberOfSections() const { return static_cast<long>(sections_.size()); }
    long numberOfRowsInSection(long section) const;
    QVLayer* headerViewForSection(long section) const;

    Rect rectForSection(long section) const;
    Rect rectForHeaderOfSection(long section) const;
    Rect rectForRowAtIndexPath(const QXIndexPath* path) const;

    std::vector<RefPtr<QXIndexPath>> indexPathsForRowsInRect(const Rect& rect) const;
    QXIndexPath* indexPathForRowAtPoint(Vec2 point) const;
    QXIndexPath* indexPathForRowAtVerticalOffset(float y) const;
    QXIndexPath* indexPathForFirstRow() const;
    QXIndexPath* indexPathForLastRow() const;

    QXIndexSet* indexesOfSectionsInRect(const Rect& rect) const;
    QXIndexSet* indexesOfSectionHeadersInRect(const Rect& rect) const;
    /// Only the second of these counts a header's edges.
    long indexOfSectionWithHeaderAtPoint(Vec2 point) const;
    long indexOfSectionWithHeaderAtVerticalOffset(float y) const;

    // The rows that are shown

    QVTableLayerCell* cellForRowAtIndexPath(const QXIndexPath* path) const;
    QXIndexPath* indexPathForCell(const QVTableLayerCell* cell) const;
    Cells visibleCells() const;
    /// From the lowest on screen to the highest.
    Cells sortedVisibleCells() const;
    /// The hashes of the paths.
    std::vector<int> indexPathsForVisibleRows() const;
    QXIndexPath* indexPathForFirstVisibleRow() const;
    QXIndexPath* indexPathForLastVisibleRow() const;
    QXIndexPath* _topVisibleIndexPath() const { return indexPathForFirstVisibleRow(); }

    // Selection, which outlasts reloads

    QXIndexPath* indexPathForSelectedRow() const { return selectedIndexPath_; }
    void selectRowAtIndexPathScrollPosition(QXIndexPath* path, QXAnimated animated,
                                            QVTableLayerScrollPosition position);
    void deselectRowAtIndexPath(QXIndexPath* path, QXAnimated animated);
    void _makeRowAtIndexPathFirstResponder(QXIndexPath* path);

    /// Only stored.
    bool animateSelectionChanges() const { return animateSelectionChanges_; }
    virtual void setAnimateSelectionChanges(bool animates) { animateSelectionChanges_ = animates; }

    // Dragging a row, fed by the owner. `location` is where the row was grabbed, in its own space, and `offset` is the
    // finger, from the bottom left of the view.

    // NOLINTBEGIN(bugprone-reserved-identifier): the underscores mark these as hooks, not for everyday use
    void __beginDraggingCellOffsetLocation(QVTableLayerCell* cell, Vec2 location, Vec2 offset) {
        drag_.begin(cell, location, offset);
    }
    void __updateDraggingCellOffsetLocation(QVTableLayerCell* cell, Vec2 location, Vec2 offset) {
        drag_.update(cell, location, offset);
    }
    void __endDraggingCellOffsetLocation(QVTableLayerCell* cell, Vec2 /*location*/, Vec2 /*offset*/) {
        drag_.drop(cell);
    }
    bool __isDraggingCell() const { return drag_.isUnderWay(); }
    /// Moves one row out of the dragged row's way, or back.
    void __updateDraggingCellOffsetLocationBlock(QXIndexPath* path, bool* /*stop*/, QVTableLayerCell* cell,
                                                 QXIndexPath* target, QVTableLayerInsertionMethod method) {
        drag_.shiftRow(path, cell, target, method);
    }
    // NOLINTEND(bugprone-reserved-identifier)
    /// Runs that for every row from `from` to `to`, for which null means the first and the last.
    void enumerateIndexPathsFromIndexPathToIndexPathWithOptions(QXIndexPath* from, QXIndexPath* to,
                                                                unsigned long options, QVTableLayerCell* cell,
                                                                QXIndexPath* target,
                                                                QVTableLayerInsertionMethod method);

    void setFrame(const Rect& frame) override;
    void layoutSublayers() override;
    void enumerateIndexesInRangeOptionsUsingBlock(QXIndexSet* set, QXRange range, unsigned long options,
                                                  unsigned long index, bool* stop) override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;

protected:
    void _updateSectionInfo();
    bool _preLayoutCells();
    void _layoutSectionHeaders(bool sectionsChanged);
    void _layoutCells(bool sectionsChanged);
    void _updateDerepeaterViews();
    void _enqueueReusableCell(QVTableLayerCell* cell);

private:
    QVTableLayerSection* sectionAt(long section) const;
    Rect rectForRow(long section, long row) const;
    Rect rectBelowTop(float offset, float height) const;
    long firstSectionReaching(float y) const;
    QXIndexPath* firstRowInRect(const Rect& rect) const;
    Rect pullDownRect() const;

    void replaceAccessory(RefPtr<QVLayer>& accessory, QVLayer* layer);
    void removeSections();
    void placeHeader(long section);
    void placeRow(QVTableLayerCell* cell, const Rect& rect);
    void showRow(QXIndexPath* path);
    void placeAccessories();
    void markRow(const QXIndexPath* path, bool selected, QXAnimated animated);

    QVTableLayerDataSource* dataSource_ = nullptr;
    QVTableLayerStyle style_ = QVTableLayerStyle::PinnedHeaders;
    RefPtr<QXColor> separatorColor_;
    RefPtr<QVLayer> tableHeaderLayer_;
    RefPtr<QVLayer> tableFooterLayer_;
    RefPtr<QVLayer> pullDownView_;

    std::vector<RefPtr<QVTableLayerSection>> sections_;
    float contentHeight_ = 0;
    Size lastLayoutSize_;
    RefPtr<QXIndexSet> visibleSectionIndexes_;
    RefPtr<QVLayer> pinnedHeader_;

    /// By the hash of the index path.
    std::map<unsigned long, RefPtr<QVTableLayerCell>> shownCells_;
    std::map<std::string, Cells> reusableCells_;

    RefPtr<QXIndexPath> selectedIndexPath_;
    RefPtr<QXIndexPath> firstResponderIndexPath_;
    RefPtr<QXIndexPath> maintainedIndexPath_;
    float maintainedRelativeOffset_ = 0;
    RowDrag drag_{*this};

    int passDepth_ = 0;
    bool reloadIsDue_ = false;
    bool layingOut_ = false;
    bool updating_ = false;
    bool frameChanged_ = false;
    bool contentOffsetSet_ = false;
    bool maintainContentOffsetAfterReload_ = true;
    bool perpetuateCells_ = false;
    bool derepeaterEnabled_ = false;
    bool animateSelectionChanges_ = false;
};

}  // namespace qorvex
