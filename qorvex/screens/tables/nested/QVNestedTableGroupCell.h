#pragma once

#include "qorvex/screens/tables/QVTableLayer.h"
#include "qorvex/screens/tables/nested/QVNestedTableSubCell.h"

namespace qorvex {

class QVButton;
class QXDictionary;

/// A group's row, with a button that expands it and a table of its own for the sub-rows. Its mark follows theirs.
/// It remembers nothing: the nested table fills it anew for whichever group it shows.
class QVNestedTableGroupCell : public QVNestedTableSelectableCell,
                               public QVTableLayerDelegate,
                               public QVTableLayerDataSource {
    QX_CLASS(QVNestedTableGroupCell, QVNestedTableSelectableCell)

public:
    QVNestedTableGroupCell();
    ~QVNestedTableGroupCell() override;

    using Super::init;
    QVNestedTableGroupCell* init(const std::string& identifier) override;

    /// The setter changes nothing on screen.
    virtual bool isExpanded() const { return expanded_; }
    virtual void setExpanded(bool expanded) { expanded_ = expanded; }

    /// Only stored, and not retained.
    virtual QVNestedTableSubCell* getSubCell() const { return subCell_; }
    virtual void setSubCell(QVNestedTableSubCell* cell) { subCell_ = cell; }

    /// A group without sub-rows shows no arrow.
    virtual int getSubCellsAmt() const { return subCellsAmt_; }
    virtual void setSubCellsAmt(int count);
    virtual int getSelectedSubCellsAmt() const { return selectedSubCellsAmt_; }
    virtual void setSelectedSubCellsAmt(int count) { selectedSubCellsAmt_ = count; }

    /// A `QXNumber` state under the hash of each sub-row's path; null while none is stored.
    virtual QXDictionary* getSelectableSubCellsState() const { return selectableSubCellsState_; }
    virtual void setSelectableSubCellsState(QXDictionary* states);

    /// The group's place in the main table.
    virtual QXIndexPath* getCellIndexPath() const { return cellIndexPath_; }
    virtual void setCellIndexPath(QXIndexPath* path) { cellIndexPath_ = path; }

    QVTableLayer* getSubTable() const { return subTable_; }

    /// Also places the arrow and wires the button, so it runs once, at the first entry into the scene.
    virtual void setupInterface();

    /// The expand button's action.
    void rotateExpand(Ref* sender);
    /// These two show and hide the sub-rows. The row's height is the nested table's business.
    void rotateExpandToExpanded(QXAnimated animated);
    void rotateExpandToCollapsed(QXAnimated animated);

    /// Makes every sub-row follow the group's own mark.
    void subCellsToggleCheck();
    /// Changes one sub-row, brings the group's mark in step, and tells the nested table.
    void toggleCellAtIndexPath(QVNestedTableSubCell* cell, QXIndexPath* path);

    void layerDidAdd() override;
    bool onTouchBegan(Touch* touch) override;

    long tableLayerNumberOfRowsInSection(QVTableLayer* table, long section) override;
    QVNestedTableSubCell* tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    float tableLayerHeightForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    void tableLayerDidSelectRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;

protected:
    Rect getItemRect() const override;

private:
    enum class SelectionMode { Check = 0, Uncheck = 1, Toggle = 2 };

    void addSubTable();
    float itemHeight() const;
    float subItemHeight() const;
    void turnArrow(float degrees, QXAnimated animated);
    void raiseContent(float height);
    /// False when the group's mark stays as it is.
    bool followSubCells(bool oneWasChecked);

    bool expanded_ = false;
    RefPtr<QVTableLayer> subTable_;
    QVNestedTableSubCell* subCell_ = nullptr;
    int subCellsAmt_ = 0;
    int selectedSubCellsAmt_ = 0;
    RefPtr<QXDictionary> selectableSubCellsState_;
    RefPtr<QXIndexPath> cellIndexPath_;
    RefPtr<QVImageLayer> disclosureLayer_;
    RefPtr<QVButton> expandButton_;
    RefPtr<QVLayer> contentHolder_;
    SelectionMode subCellsSelectionMode_ = SelectionMode::Toggle;
};

}  // namespace qorvex
