#pragma once

#include <cstdint>

#include "qorvex/screens/tables/QVTableLayerCell.h"

namespace qorvex {

class QVNestedTable;

enum class QVNestedTableCellState { Unchecked = 0, Checked = 1, HalfChecked = 2 };

/// A row of a nested table, with a label on the left and a check mark on the right. It places both itself, so its
/// maker only fills `getItemTextLayer()`.
class QVNestedTableSelectableCell : public QVTableLayerCell {
    QX_CLASS(QVNestedTableSelectableCell, QVTableLayerCell)

public:
    QVNestedTableSelectableCell();

    using Super::init;
    QVNestedTableSelectableCell* init(const std::string& identifier) override;

    /// The setter makes the row drive another label. It neither adds it nor removes the old one.
    virtual QVText* getItemTextLayer() const { return itemTextLayer_; }
    virtual void setItemTextLayer(QVText* layer);

    /// Not retained. Only group rows are given one.
    virtual QVNestedTable* getParentTable() const;
    virtual void setParentTable(QVNestedTable* table);

    /// The setter leaves the mark as it is.
    virtual QVNestedTableCellState getSelectableCellState() const { return selectableCellState_; }
    virtual void setSelectableCellState(QVNestedTableCellState state) { selectableCellState_ = state; }

    // These four set the state and the mark, and tell nobody.

    /// A half-checked row becomes checked. Answers the new state.
    virtual QVNestedTableCellState toggleCheck();
    virtual void check();
    virtual void uncheck();
    virtual void halfCheck();

    // These three change the look alone.
    void styleEnabled();
    void styleDisabled();
    void styleHalfEnabled();

    /// A hook for an effect, just before a tap toggles the row.
    virtual void tapTransition() {}

    /// Makes the label end short of the mark.
    void setupInterface();

    void layoutSublayers() override;

protected:
    /// The part of the row that the label and the mark share.
    virtual Rect getItemRect() const { return getBounds(); }

private:
    void showMark(QVLayer* mark, uint8_t markOpacity, uint8_t textOpacity);

    RefPtr<QVText> itemTextLayer_;
    WeakRef<QVNestedTable> parentTable_;
    QVNestedTableCellState selectableCellState_ = QVNestedTableCellState::Unchecked;
    RefPtr<QVLayer> markHolder_;
    RefPtr<QVLayer> checkedMark_;
    RefPtr<QVLayer> uncheckedMark_;
};

}  // namespace qorvex
