#pragma once

#include <vector>

#include "qorvex/screens/tables/QVTableLayer.h"

namespace qorvex {

class QVPickerLayer;

enum QVPickerLayerStyle : int {
    /// White columns that fade out above and below the middle row.
    QVPickerLayerStyleWhite = 0,
    /// Framed wheels, from the skin.
    QVPickerLayerStyleWheel = 1,
};

class QVPickerLayerDataSource {
public:
    virtual ~QVPickerLayerDataSource() = default;

    virtual long numberOfComponentsInPickerLayer(QVPickerLayer* picker) = 0;
    virtual float pickerLayerWidthForComponent(QVPickerLayer* picker, long component) = 0;
    virtual long pickerLayerNumberOfRowsInComponent(QVPickerLayer* picker, long component) = 0;

    /// A new, blank layer for a row. It is reused for other rows of the column, and filled anew each time.
    virtual QVLayer* pickerLayerLayerForComponentInRect(QVPickerLayer* picker, long component, const Rect& rect) = 0;
    virtual void pickerLayerSetDataForLayerRowInComponent(QVPickerLayer* picker, QVLayer* layer, long row,
                                                          long component) = 0;

    /// The picker never asks this.
    virtual QVLayer* pickerLayerForComponent(QVPickerLayer*, long /*component*/) { return nullptr; }
};

class QVPickerLayerDelegate {
public:
    virtual ~QVPickerLayerDelegate() = default;

    /// For every selection, by a finger or by code, also when the row is the same as before.
    virtual void pickerLayerDidSelectRowInComponent(QVPickerLayer* picker, long row, long component) = 0;
    /// For a tap, which neither selects the row nor turns the wheel.
    virtual void pickerLayerDidClickRowInComponent(QVPickerLayer*, long /*row*/, long /*component*/) {}

    // The picker never asks these four.
    virtual QVLayer* backgroundLayerForPickerLayer(QVPickerLayer*) { return nullptr; }
    virtual QVLayer* pickerLayerBackgroundLayerForComponent(QVPickerLayer*, long /*component*/) { return nullptr; }
    virtual QVLayer* overlayLayerForPickerLayerSelector(QVPickerLayer*) { return nullptr; }
    virtual QVLayer* layerForPickerLayerSelector(QVPickerLayer*) { return nullptr; }
};

/// Wheels side by side, each of which snaps a row into the band across the middle. The columns, or components, exist
/// from the first entry into the scene on; an operation on one that does not exist does nothing, or gives 0 or null.
class QVPickerLayer : public QVLayer,
                      public QVTableLayerDataSource,
                      public QVTableLayerDelegate,
                      public QVScrollLayerDelegate {
    QX_CLASS(QVPickerLayer, QVLayer)

public:
    QVPickerLayer();
    ~QVPickerLayer() override;

    using Super::init;
    QVPickerLayer* init(const Rect& frame) override;
    virtual QVPickerLayer* init(const Rect& frame, QVPickerLayerStyle style);

    // Neither is retained. A new data source builds the columns anew.
    virtual QVPickerLayerDataSource* getDataSource() const { return dataSource_; }
    virtual void setDataSource(QVPickerLayerDataSource* dataSource);
    virtual QVPickerLayerDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(QVPickerLayerDelegate* delegate);

    /// Set it before the columns are built.
    virtual int getRowHeight() const { return rowHeight_; }
    virtual void setRowHeight(int height) { rowHeight_ = height; }

    void reloadData();
    void reloadDataInComponent(long component);

    int selectedRowInComponent(long component) const;
    void selectRowInComponent(long row, long component, QXAnimated animated);

    QVTableLayer* tableLayerForComponent(long component) const;
    /// -1 for a table that is not one of the columns.
    long componentFromTableView(const QVScrollLayer* table) const;
    /// Selects the row that is nearest to the middle.
    void alignTableViewToRowBoundary(QVScrollLayer* table);

    void addContent();
    void removeContent();
    void updateDelegateSubviews() {}

    void onEnter() override;
    void layerDidAdd() override;

    long tableLayerNumberOfRowsInSection(QVTableLayer* table, long section) override;
    QVTableLayerCell* tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    float tableLayerHeightForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    void tableLayerDidSelectRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    void scrollLayerDidEndDraggingWillDecelerate(QVScrollLayer* table, bool decelerate) override;
    void scrollLayerDidEndDecelerating(QVScrollLayer* table) override;

private:
    struct Column {
        RefPtr<QVTableLayer> table;
        long selectedRow = 0;
    };

    /// The height of the bands above and below the middle row.
    float middleRowTop() const;
    long numberOfRows(long component);
    Vec2 offsetForRow(long row, long rowCount) const;
    void addWhiteShades();
    void addWheelFrame();
    void addColumn(const Rect& frame);

    QVPickerLayerDataSource* dataSource_ = nullptr;
    QVPickerLayerDelegate* delegate_ = nullptr;
    QVPickerLayerStyle style_ = QVPickerLayerStyleWhite;
    int rowHeight_;
    float sideInset_ = 0;
    std::vector<Column> columns_;
};

}  // namespace qorvex
