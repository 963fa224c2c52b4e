#pragma once

#include <string>
#include <vector>

#include "qorvex/screens/scrolling/QVScrollLayer.h"

namespace qorvex {

class QVQuiltLayer;
class QVQuiltLayerCell;
class QXArray;
class QXDictionary;
class QXIndexPath;
class QXSet;

enum class QVQuiltLayerCellMarginType { Top = 0, Left = 1, Right = 2, Bottom = 3, BetweenColumns = 4, BetweenRows = 5 };

class QVQuiltLayerDataSource {
public:
    virtual ~QVQuiltLayerDataSource() = default;

    virtual long quiltLayerNumberOfCells(QVQuiltLayer*) = 0;
    /// The section is always 0. Try `dequeueReusableCellWithReuseIdentifier` before making a cell.
    virtual QVQuiltLayerCell* quiltLayerCellAtIndexPath(QVQuiltLayer*, QXIndexPath*) = 0;
};

/// Heights and margins are asked for at every scroll step, so the answers have to be cheap.
class QVQuiltLayerDelegate {
public:
    virtual ~QVQuiltLayerDelegate() = default;

    virtual void quiltLayerDidSelectCellAtIndexPath(QVQuiltLayer*, QXIndexPath*) = 0;
    virtual long quiltLayerNumberOfColumns(QVQuiltLayer*) = 0;
    virtual float quiltLayerMarginType(QVQuiltLayer*, QVQuiltLayerCellMarginType) { return 0; }
    virtual float quiltLayerHeightForCellAtIndexPath(QVQuiltLayer*, QXIndexPath*) = 0;
};

/// A masonry grid: columns of equal width, in which each cell goes under the column that is shortest so far.
/// Only the cells in view exist as layers. The content hangs below the container's origin, at negative y.
class QVQuiltLayer : public QVScrollLayer {
    QX_CLASS(QVQuiltLayer, QVScrollLayer)

public:
    using IndexPathList = std::vector<RefPtr<QXIndexPath>>;

    QVQuiltLayer();
    ~QVQuiltLayer() override;

    using Super::init;
    QVQuiltLayer* init(const Rect& frame) override;

    /// Not retained. Without one there are two columns of cells 50 high, with margins of 10.
    /// It hides the scroll view's delegate, which is the scroll delegate here.
    QVQuiltLayerDelegate* delegate = nullptr;

    /// Not retained. The grid is empty until `reloadData`.
    virtual QVQuiltLayerDataSource* getDataSource() const { return dataSource_; }
    virtual void setDataSource(QVQuiltLayerDataSource* dataSource) { dataSource_ = dataSource; }

    virtual QVScrollLayerDelegate* getScrollDelegate() const { return Super::delegate; }
    virtual void setScrollDelegate(QVScrollLayerDelegate* scrollDelegate) { Super::delegate = scrollDelegate; }

    /// Lies above the first cells, which make room for it at the next rebuild. Null removes it.
    void setQuiltHeaderLayer(QVLayer* header);

    virtual void scrollToTop(QXAnimated animated) { Super::scrollToBottom(animated); }
    virtual void scrollToBottom(QXAnimated animated) { Super::scrollToTop(animated); }

    // Loading

    /// Asks for the number of columns, and rebuilds.
    void reloadData();
    /// Rebuilds: deals the cells out to the columns again. Every change of size after the first entry does so too.
    void resetView();
    void regenerateIndexPaths();

    /// A batch only collects its paths in the two lists; `endUpdates` empties them and rebuilds everything.
    void beginUpdates() {}
    void insertCellAtIndexPath(QXIndexPath* path);
    void deleteCellAtIndexPath(QXIndexPath* path);
    void moveCellAtIndexPathToIndexPath(QXIndexPath* from, QXIndexPath* to);
    void endUpdates();

    virtual IndexPathList getRowsToInsert() const { return rowsToInsert_; }
    virtual void setRowsToInsert(IndexPathList paths) { rowsToInsert_ = std::move(paths); }
    virtual IndexPathList getRowsToDelete() const { return rowsToDelete_; }
    virtual void setRowsToDelete(IndexPathList paths) { rowsToDelete_ = std::move(paths); }

    // Counts and measures

    /// Asks the delegate, and stores the answer.
    long numberOfColumns();
    /// At least 1. A different count empties the grid until the next rebuild.
    virtual long getNumberOfColumms() const { return numberOfColumms_; }
    virtual void setNumberOfColumms(long count);

    long numberOfCells();
    long numberOfCellsInColumn(long column);

    float cellMargin(QVQuiltLayerCellMarginType type);
    float cellWidth();
    /// The height that keeps the proportions of `size` at the width of a column.
    float cellHeight(const Size& size);
    float heightForCellAtIndexPath(QXIndexPath* path);
    /// Empty when there is no such cell.
    Rect rectForCellAtIndexColumn(long index, long column);

    // Cells

    /// Both are null for a cell that is not shown.
    QVQuiltLayerCell* cellAtIndexPath(QXIndexPath* path);
    QXIndexPath* indexPathForCell(const QVQuiltLayerCell* cell);

    /// A parked cell, or null.
    QVQuiltLayerCell* dequeueReusableCellWithReuseIdentifier(const std::string& identifier);
    QXSet* reusableViewsWithReuseIdentifier(const std::string& identifier);
    /// Parks every cell that is shown.
    void recycleViews();
    /// Does so too, and drops the stores of the columns.
    void cleanupColumns();

    // The stores, each made on first request. All but the first have one entry for each column.

    virtual QXSet* getIndexPaths();
    /// Arrays of index paths, from the top down.
    virtual QXArray* getIndexPathsByColumn();
    /// Arrays of `QXValue`s: how far below the content's top each of those cells begins.
    virtual QXArray* getCellTopByColumn();
    /// Where in its column the first, and the last, shown cell is; -1 before any has been placed.
    virtual std::vector<long>& getTopByColumn();
    virtual std::vector<long>& getBottomByColumn();
    /// Dictionaries from the hash of an index path to the cell that is shown for it.
    virtual QXArray* getIndexPathToViewByColumn();

    void setContentSize(Size size) override;
    void layoutSublayers() override;

private:
    class ColumnPass;

    bool isRectVisible(const Rect& rect) const;

    QVQuiltLayerDataSource* dataSource_ = nullptr;
    WeakRef<QVLayer> quiltHeaderLayer_;
    long numberOfColumms_;

    RefPtr<QXSet> indexPaths_;
    RefPtr<QXDictionary> reusableViews_;
    RefPtr<QXArray> indexPathsByColumn_;
    RefPtr<QXArray> cellTopByColumn_;
    RefPtr<QXArray> indexPathToViewByColumn_;
    std::vector<long> topByColumn_;
    std::vector<long> bottomByColumn_;
    /// Tells a layout pass that the data source has had the grid rebuilt under it.
    unsigned long recycleCount_ = 0;

    IndexPathList rowsToInsert_;
    IndexPathList rowsToDelete_;
};

}  // namespace qorvex
