/*
 * Keeps a checklist of groups and sub-rows on one main table, acting as both its data source and
 * its delegate. Marks, sub-row counts and expanded flags are held here in dictionaries keyed by
 * path hash, because a row is filled anew whenever the main table asks for it. A tap changes the
 * mark on the row first, and the new state is copied from there into the dictionaries. The expand
 * button flips a flag and reloads, and the reload works out heights and rows from the
 * dictionaries. The main table is created in `layerDidAdd`; until then a reload touches only the
 * flags.
 */
#include "qorvex/screens/tables/nested/QVNestedTable.h"

#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/values/QXNumber.h"
#include "qorvex/runtime/QXDebug.h"
#include "qorvex/runtime/QXDevice.h"

namespace qorvex {
namespace {

using State = QVNestedTableCellState;

constexpr float defaultItemHeight = 50;
constexpr float defaultSubItemHeight = 40;

long keyOf(const QXIndexPath* path) {
    return static_cast<long>(path->hash());
}

// Null for a missing dictionary, path or entry. The callers read that as zero: unchecked,
// collapsed or no sub-rows.
const QXNumber* numberAt(const QXDictionary* numbers, const QXIndexPath* path) {
    return numbers && path ? kindCast<QXNumber>(numbers->objectForKey(keyOf(path))) : nullptr;
}

void storeCellState(QXDictionary* states, const QXIndexPath* path, State state) {
    states->setObject(keyOf(path), QXNumber::createWithInt(static_cast<int>(state)));
}

// The comparison adds 1 for a checked entry and 0 for the other states, so checked, unchecked,
// checked gives 2. A sub-row without an entry counts as unchecked.
int countChecked(const QXDictionary* states) {
    if (!states) return 0;
    int checked = 0;
    for (const DictElement& entry : *states) {
        checked += static_cast<State>(intValue(kindCast<QXNumber>(entry.object.get()))) == State::Checked;
    }
    return checked;
}

// Only logs, so each caller still has to return something itself: the row count falls back to the
// stored number, the row to null.
void logMissing(const char* caller, int line, const char* what, const char* operation) {
    QXDebug::Instance()->log(
        QXDebugTag::debugging,
        "%s:%d] [QVNestedTable] You didn't specify %s \n Please implement \"%s\" in your QVNestedTable subclass.",
        caller, line, what, operation);
}

}  // namespace

State storedCellState(const QXDictionary* states, const QXIndexPath* path) {
    return static_cast<State>(intValue(numberAt(states, path)));
}

QVNestedTable::QVNestedTable()
    : itemHeight_(defaultItemHeight * QXDevice::baseScale),
      subItemHeight_(defaultSubItemHeight * QXDevice::baseScale),
      subItemsAmt_(QXDictionary::Create()),
      expandedItems_(QXDictionary::Create()),
      itemStates_(QXDictionary::Create()),
      subItemStates_(QXDictionary::Create()) {}

QVNestedTable::~QVNestedTable() {
    // A table that is handling a touch outlives this layer.
    if (!mainTable_) return;
    // Both were pointed at this layer in `layerDidAdd`. Once cleared, a surviving table has
    // nothing left to call back into.
    mainTable_->setDataSource(nullptr);
    mainTable_->delegate = nullptr;
}

QVNestedTable* QVNestedTable::init(const Rect& frame) {
    Super::init(frame);
    return this;
}

void QVNestedTable::setSubItemsAmt(QXDictionary* counts) {
    // `tableLayerCellForRowAtIndexPath` writes into this dictionary without a null check, so it
    // must never be null.
    subItemsAmt_ = counts ? counts : QXDictionary::Create();
}

void QVNestedTable::layerDidAdd() {
    Super::layerDidAdd();
    mainTable_ = QVTableLayer::Create()->init(getBounds());
    mainTable_->setTouchDepth(getTouchDepth());
    // Connected before the table is added, so that it can already ask for its rows when it enters
    // the scene.
    mainTable_->setDataSource(this);
    mainTable_->delegate = this;
    addChild(mainTable_);
}

void QVNestedTable::reloadData(bool collapseAll) {
    // Cleared before the reload, which decides heights and expansion by these flags.
    if (collapseAll) expandedItems_->removeAllObjects();
    if (mainTable_) mainTable_->reloadData();
}

QVNestedTableGroupCell* QVNestedTable::shownGroup(const QXIndexPath* path) const {
    return mainTable_ ? kindCast<QVNestedTableGroupCell>(mainTable_->cellForRowAtIndexPath(path)) : nullptr;
}

bool QVNestedTable::isExpanded(const QXIndexPath* path) const {
    return boolValue(numberAt(expandedItems_, path));
}

// The main table's rows

long QVNestedTable::tableLayerNumberOfRowsInSection(QVTableLayer* table, long section) {
    if (delegate_) {
        // One field serves every section, so it holds the count of the section asked about last.
        // Without a delegate that number is returned again.
        mainItemsAmt_ = delegate_->nestedTableNumberOfItemsInSection(table, section);
    } else {
        logMissing(__func__, __LINE__, "the amount of Items in the Main tableview",
                   "r(QXInteger)nestedTableNumberOfItemsInSection(QVTableLayer* mainTable_,QXInteger section_)");
    }
    return mainItemsAmt_;
}

QVTableLayerCell* QVNestedTable::tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) {
    if (!delegate_) {
        logMissing(__func__, __LINE__, "the amount of Sub Items for this Main Item",
                   "r(QXInteger)nestedTableNumberOfSubItemsforItemAtIndexPath(QVTableLayer* mainTable_,"
                   "QVNestedTableGroupCell* item_,QXIndexPath* indexPath_)");
        return nullptr;
    }
    QVNestedTableGroupCell* group = delegate_->nestedTableItemForRowAtIndexPath(this, table, path);
    if (!group) return nullptr;
    // The row may have shown another group before, so everything that depends on the group is set
    // again. The parent table must be known before the expansion below, which reads the sub-row
    // height through it.
    group->setContentSize({getWidth(), group->getHeight()});
    group->setTouchDepth(getTouchDepth());
    group->setParentTable(this);
    group->setCellIndexPath(path);

    auto* subCount =
        QXNumber::createWithLong(delegate_->nestedTableNumberOfSubItemsforItemAtIndexPath(table, group, path));
    // Stored for the height calculation too, which uses this count and does not ask the delegate.
    subItemsAmt_->setObject(keyOf(path), subCount);
    group->setSubCellsAmt(subCount->intValue());
    // Must precede the sub-table's reload, because its rows take their marks from the dictionary
    // handed over here.
    restoreMarks(group, path);

    group->setExpanded(isExpanded(path));
    if (group->isExpanded()) {
        group->rotateExpandToExpanded(false);
        group->getSubTable()->reloadData();
    } else {
        group->rotateExpandToCollapsed(false);
    }
    return group;
}

// The group gets the stored dictionary itself, not a copy, so marks stored later reach it as well.
// While no sub-row has been stored it is null and the count is 0. An unchecked state is applied
// explicitly, since a reused row can still carry another group's mark.
void QVNestedTable::restoreMarks(QVNestedTableGroupCell* group, const QXIndexPath* path) const {
    auto* subStates = kindCast<QXDictionary>(subItemStates_->objectForKey(keyOf(path)));
    group->setSelectedSubCellsAmt(countChecked(subStates));
    group->setSelectableSubCellsState(subStates);
    switch (storedCellState(itemStates_, path)) {
    case State::Unchecked: return group->uncheck();
    case State::Checked: return group->check();
    case State::HalfChecked: return group->halfCheck();
    }
}

float QVNestedTable::tableLayerHeightForRowAtIndexPath(QVTableLayer*, QXIndexPath* path) {
    if (!isExpanded(path)) return itemHeight_;
    // With heights of 50 and 40, an expanded group of three sub-rows takes 50 + 40 * 3 + 1 = 171,
    // and a collapsed one 50.
    return itemHeight_ + subItemHeight_ * floatValue(numberAt(subItemsAmt_, path)) + 1;
}

// Taps. The delegate may remove this layer, so each holds it.

void QVNestedTable::tableLayerDidSelectRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) {
    table->deselectRowAtIndexPath(path, true);
    toggleCellAtIndexPath(shownGroup(path), path);
}

void QVNestedTable::toggleCellAtIndexPath(QVNestedTableGroupCell* group, QXIndexPath* path) {
    if (!group || !path) return;
    // Locals are destroyed in reverse order, so this layer is still held when the main table's
    // pass ends.
    const RefPtr self(this);
    const QVTableLayer::Pass pass(mainTable_);
    const RefPtr heldGroup(group);
    group->tapTransition();
    // The group's mark changes before the sub-rows are visited, because `subCellsToggleCheck`
    // reads it to decide whether to check or uncheck them. Each sub-row is stored and reported on
    // the way, and the group is reported last.
    storeCellState(itemStates_, path, group->toggleCheck());
    group->subCellsToggleCheck();
    nestedTableItemDidChangeForTap(group, true);
}

void QVNestedTable::groupCellDidSelectSubCellWithIndexPathAndWithTap(QVNestedTableGroupCell* group,
                                                                     QVNestedTableSelectableCell* sub,
                                                                     QXIndexPath* subPath, bool byTap) {
    // Looked up from the row's present place in the main table, as the place is the key for both
    // dictionaries.
    const QXIndexPath* path = mainTable_ ? mainTable_->indexPathForCell(group) : nullptr;
    if (!path || !sub || !subPath) return;
    // The group's mark may have just followed its sub-rows, so it is stored along with the
    // sub-row's.
    storeCellState(itemStates_, path, group->getSelectableCellState());

    auto* subStates = kindCast<QXDictionary>(subItemStates_->objectForKey(keyOf(path)));
    // The first change in a group creates its dictionary. It is handed to the group below, which
    // until then may hold null.
    if (!subStates) {
        subStates = QXDictionary::Create();
        subItemStates_->setObject(keyOf(path), subStates);
    }
    storeCellState(subStates, subPath, sub->getSelectableCellState());
    group->setSelectableSubCellsState(subStates);
    nestedTableItemSubItemDidChangeForTap(group, sub, byTap);
}

void QVNestedTable::collapsableButtonTappedWithEvent(Ref* sender) {
    const auto* button = kindCast<QVLayer>(sender);
    const RefPtr path = button ? kindCast<QXIndexPath>(button->getUserObject()) : nullptr;
    if (!path) return;
    const RefPtr self(this);

    // Read once, before the delegate is told and the flag is flipped, so that the later steps
    // agree on the direction.
    const bool wasExpanded = isExpanded(path);
    if (delegate_ && wasExpanded) delegate_->nestedTableItemWillCollapse(shownGroup(path), path);
    if (delegate_ && !wasExpanded) delegate_->nestedTableItemWillExpand(shownGroup(path), path);
    expandedItems_->setObject(keyOf(path), QXNumber::createWithBool(!wasExpanded));

    // Looked up again because the delegate's call may have replaced the row.
    QVNestedTableGroupCell* group = shownGroup(path);
    if (group && wasExpanded) group->rotateExpandToCollapsed(false);
    if (group && !wasExpanded) group->rotateExpandToExpanded(false);
    // Makes the table ask for the new row height. The other groups keep their flags, as nothing is
    // collapsed here.
    reloadData();
}

void QVNestedTable::nestedTableItemDidChangeForTap(QVNestedTableGroupCell* group, bool) {
    if (delegate_) delegate_->mainTable_itemDidChange(mainTable_, group);
}

void QVNestedTable::nestedTableItemSubItemDidChangeForTap(QVNestedTableGroupCell* group,
                                                          QVNestedTableSelectableCell* sub, bool) {
    if (delegate_) delegate_->item_subItemDidChange(group, sub);
}

void QVNestedTable::nestedTableItemDidChange(QVTableLayer*, QVNestedTableGroupCell*) {
    logMissing(__func__, __LINE__, "a behavior for this Item",
               "r(void)mainTable_itemDidChange(QVTableLayer* mainTable_,QVNestedTableGroupCell* item_)");
}

void QVNestedTable::nestedTableItemSubItemDidChange(QVNestedTableGroupCell*, QVNestedTableSelectableCell*) {
    logMissing(__func__, __LINE__, "a behavior for this Sub Item",
               "r(void)item_subItemDidChange(QVNestedTableGroupCell* item_,QVNestedTableSelectableCell* subItem_)");
}

}  // namespace qorvex
