#pragma once

#include "qorvex/screens/tables/nested/QVNestedTableGroupCell.h"

namespace qorvex {

class QVNestedTableDelegate {
public:
    virtual ~QVNestedTableDelegate() = default;

    virtual long nestedTableNumberOfItemsInSection(QVTableLayer* mainTable, long section) = 0;
    /// Asked each time the group's row is shown.
    virtual long nestedTableNumberOfSubItemsforItemAtIndexPath(QVTableLayer* mainTable, QVNestedTableGroupCell* item,
                                                               QXIndexPath* path) = 0;

    // These two only supply the row and its text. It is sized and marked for them.

    virtual QVNestedTableGroupCell* nestedTableItemForRowAtIndexPath(QVNestedTable* nestedTable,
                                                                     QVTableLayer* mainTable, QXIndexPath* path) = 0;
    /// The path's section is the group's row.
    virtual QVNestedTableSubCell* nestedTableSubItemForRowAtIndexPath(QVNestedTableGroupCell* item,
                                                                      QVTableLayer* subTable, QXIndexPath* path) = 0;

    // A tap on a group reports each of its sub-rows, changed or not, and then the group. A tap on a sub-row reports the
    // group first, if that changed. A reload from either call waits until the tap has been dealt with.

    virtual void mainTable_itemDidChange(QVTableLayer* /*mainTable*/, QVNestedTableGroupCell*) {}
    virtual void item_subItemDidChange(QVNestedTableGroupCell*, QVNestedTableSelectableCell* /*subItem*/) {}

    virtual void nestedTableItemWillCollapse(QVNestedTableGroupCell*, QXIndexPath*) {}
    virtual void nestedTableItemWillExpand(QVNestedTableGroupCell*, QXIndexPath*) {}
};

/// The state that a dictionary of `QXNumber`s holds under the path's hash; unchecked when it holds none.
QVNestedTableCellState storedCellState(const QXDictionary* states, const QXIndexPath* path);

/// A checklist of groups that expand into sub-rows. It remembers every mark and which groups are expanded, by their
/// places, through scrolling and reloads.
class QVNestedTable : public QVLayer, public QVTableLayerDataSource, public QVTableLayerDelegate {
    QX_CLASS(QVNestedTable, QVLayer)

public:
    QVNestedTable();
    ~QVNestedTable() override;

    using Super::init;
    QVNestedTable* init(const Rect& frame) override;

    /// Not retained; the owner clears it before it goes away.
    virtual QVNestedTableDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(QVNestedTableDelegate* delegate) { delegate_ = delegate; }

    /// The delegate's last answer.
    virtual long getMainItemsAmt() const { return mainItemsAmt_; }
    virtual void setMainItemsAmt(long count) { mainItemsAmt_ = count; }
    /// Its last answers: a `QXNumber` under the hash of each group's path. Null sets an empty dictionary.
    virtual QXDictionary* getSubItemsAmt() const { return subItemsAmt_; }
    virtual void setSubItemsAmt(QXDictionary* counts);

    /// Set the two heights before the first entry into the scene.
    virtual float getItemHeight() const { return itemHeight_; }
    virtual void setItemHeight(float height) { itemHeight_ = height; }
    virtual float getSubItemHeight() const { return subItemHeight_; }
    virtual void setSubItemHeight(float height) { subItemHeight_ = height; }

    /// Only stored, and not retained.
    virtual QVNestedTableGroupCell* getGroupCell() const { return groupCell_; }
    virtual void setGroupCell(QVNestedTableGroupCell* cell) { groupCell_ = cell; }

    /// The table of the groups; null until the first entry into the scene.
    QVTableLayer* getMainTable() const { return mainTable_; }

    /// No reload forgets a mark.
    void reloadData(bool collapseAll = false);

    /// What a tap on a group does.
    void toggleCellAtIndexPath(QVNestedTableGroupCell* group, QXIndexPath* path);

    // For the group rows.

    /// The sender's user object is the group's path.
    void collapsableButtonTappedWithEvent(Ref* sender);
    /// Stores nothing for a group that is not shown.
    void groupCellDidSelectSubCellWithIndexPathAndWithTap(QVNestedTableGroupCell* group,
                                                          QVNestedTableSelectableCell* sub, QXIndexPath* subPath,
                                                          bool byTap);
    void nestedTableItemDidChangeForTap(QVNestedTableGroupCell* group, bool byTap);
    void nestedTableItemSubItemDidChangeForTap(QVNestedTableGroupCell* group, QVNestedTableSelectableCell* sub,
                                               bool byTap);

    /// Hooks for a subclass. The table never calls them, and they only log.
    virtual void nestedTableItemDidChange(QVTableLayer* table, QVNestedTableGroupCell* group);
    virtual void nestedTableItemSubItemDidChange(QVNestedTableGroupCell* group, QVNestedTableSelectableCell* sub);

    void layerDidAdd() override;

    long tableLayerNumberOfRowsInSection(QVTableLayer* table, long section) override;
    QVTableLayerCell* tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    float tableLayerHeightForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    void tableLayerDidSelectRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;

private:
    QVNestedTableGroupCell* shownGroup(const QXIndexPath* path) const;
    bool isExpanded(const QXIndexPath* path) const;
    void restoreMarks(QVNestedTableGroupCell* group, const QXIndexPath* path) const;

    RefPtr<QVTableLayer> mainTable_;
    long mainItemsAmt_ = 0;
    QVNestedTableDelegate* delegate_ = nullptr;
    float itemHeight_;
    float subItemHeight_;
    QVNestedTableGroupCell* groupCell_ = nullptr;

    // By the hash of the group's path. The last holds a dictionary for each group, by the hash of the sub-row's path.
    RefPtr<QXDictionary> subItemsAmt_;
    RefPtr<QXDictionary> expandedItems_;
    RefPtr<QXDictionary> itemStates_;
    RefPtr<QXDictionary> subItemStates_;
};

}  // namespace qorvex
