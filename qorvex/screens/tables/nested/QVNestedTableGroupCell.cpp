/*
 * Shows one group: a holder with its text, arrow and expand button, and below it an embedded table
 * of sub-rows. The nested table fills in the parent, path, count and marks, and then calls one of
 * the two expansion methods, which size or hide the embedded table and move the holder. A tap on a
 * sub-row toggles it, adjusts the checked count and lets the group's mark follow. A tap on the
 * group goes the other way, pushing its mark down through the same selection code under a
 * temporary mode. Either way the nested table is told, and it stores the states.
 */
#include "qorvex/screens/tables/nested/QVNestedTableGroupCell.h"

#include "platform/engine/actions/RotateTo.h"
#include "platform/engine/graphics/Sprite.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/screens/tables/nested/QVNestedTable.h"
#include "qorvex/ui/Skin.h"
#include "qorvex/ui/controls/QVButton.h"
#include "qorvex/ui/images/QVImageLayer.h"
#include "qorvex/ui/text/QVText.h"

namespace qorvex {
namespace {

using State = QVNestedTableCellState;

constexpr float arrowSize = 22;
constexpr float arrowMargin = 15;
constexpr float expandedDegrees = 180;
constexpr float turnSeconds = 0.15f;

}  // namespace

QVNestedTableGroupCell::QVNestedTableGroupCell()
    : disclosureLayer_(QVImageLayer::Create()->init(skinPath("QVNestedTableGroupCell", "disclosure.png"))),
      expandButton_(QVButton::Create()),
      contentHolder_(QVLayer::Create()) {
    // Text, arrow and button share one holder, so expanding the row moves them all by changing a
    // single position.
    addChild(contentHolder_, frontmostZOrder, QVScrollLayer::fixedChildTag);
    contentHolder_->addChild(getTextLayer());

    // Centred, so that the arrow turns about its own middle.
    disclosureLayer_->getSprite()->setAnchorPoint({0.5f, 0.5f});
    contentHolder_->addChild(disclosureLayer_, frontmostZOrder);

    expandButton_->setSwallowsTouches(false);
    getUnselectedLayers().emplace_back(expandButton_);

    addSubTable();
    listenForTouches();
}

QVNestedTableGroupCell::~QVNestedTableGroupCell() {
    // A table that is handling a touch outlives this row.
    subTable_->setDataSource(nullptr);
    subTable_->delegate = nullptr;
}

void QVNestedTableGroupCell::addSubTable() {
    subTable_ = QVTableLayer::Create()->init(Rect::ZERO);
    subTable_->setDataSource(this);
    subTable_->delegate = this;
    // The embedded table is made as tall as all its rows when expanded, so scrolling is left to
    // the main table.
    subTable_->setScrollEnabled(false);
    subTable_->setVerticalScrollIndicatorVisibility(QVScrollLayerIndicatorVisibility::Never);
    subTable_->setHorizontalScrollIndicatorVisibility(QVScrollLayerIndicatorVisibility::Never);
    addChild(subTable_, 0, QVScrollLayer::fixedChildTag);
    // Hidden to match `expanded_`, which starts out false.
    subTable_->setVisible(false);
}

QVNestedTableGroupCell* QVNestedTableGroupCell::init(const std::string& identifier) {
    Super::init(identifier);
    return this;
}

void QVNestedTableGroupCell::setSubCellsAmt(int count) {
    subCellsAmt_ = count;
    disclosureLayer_->setVisible(count != 0);
}

void QVNestedTableGroupCell::setSelectableSubCellsState(QXDictionary* states) {
    selectableSubCellsState_ = states;
}

// Layout

float QVNestedTableGroupCell::itemHeight() const {
    return getParentTable() ? getParentTable()->getItemHeight() : getHeight();
}

float QVNestedTableGroupCell::subItemHeight() const {
    return getParentTable() ? getParentTable()->getSubItemHeight() : 0;
}

// The strip sits above the sub-rows, since y grows upwards. With three sub-rows of 40 it starts at
// y = 120.
Rect QVNestedTableGroupCell::getItemRect() const {
    return {0, contentHolder_->getPositionY(), getWidth(), itemHeight()};
}

void QVNestedTableGroupCell::layerDidAdd() {
    Super::layerDidAdd();
    expandButton_->setTouchDepth(getTouchDepth());
    contentHolder_->addChild(expandButton_, frontmostZOrder);
    contentHolder_->setContentSize(getContentSize());
    // A frame that was set beforehand is kept. Otherwise the button is a square at the right edge:
    // for a width of 320 and an item height of 50 it starts at x = 270.
    if (expandButton_->getFrame() == Rect::ZERO) {
        const float width = getParentTable() ? getParentTable()->getWidth() : getWidth();
        expandButton_->setFrame({width - itemHeight(), 0, itemHeight(), itemHeight()});
    }
    setupInterface();
}

void QVNestedTableGroupCell::setupInterface() {
    Super::setupInterface();
    // The sprite is centred on the frame's origin.
    const float size = arrowSize * QXDevice::baseScale;
    // At a scale of 1 and a width of 320 the centre lies at 320 - 15 - 11 = 294, so the arrow ends
    // at 305 and leaves the margin of 15 free.
    disclosureLayer_->setFrame(
        {getWidth() - arrowMargin * QXDevice::baseScale - size / 2, itemHeight() / 2, size, size});
    expandButton_->addTarget(this, &QVNestedTableGroupCell::rotateExpand);
}

// Expansion

void QVNestedTableGroupCell::rotateExpand(Ref* sender) {
    auto* button = kindCast<QVLayer>(sender);
    const QXIndexPath* path = getIndexPath();
    if (!button || !path) return;
    // The nested table reads the path from the sender, so it has to be attached before the call. A
    // clone stays unchanged whatever happens to the row's own path.
    button->setUserObject(path->clone());
    const RefPtr self(this);  // the table reloads, which drops a row that it cannot reuse
    if (QVNestedTable* table = getParentTable()) table->collapsableButtonTappedWithEvent(sender);
}

void QVNestedTableGroupCell::rotateExpandToExpanded(QXAnimated animated) {
    expanded_ = true;
    subTable_->setVisible(true);
    turnArrow(expandedDegrees, animated);
    // Needs the count and the parent table set beforehand. Three sub-rows of 40 give 120, and the
    // holder is then raised by the same amount to make room below it.
    subTable_->setContentSize({getWidth(), subItemHeight() * static_cast<float>(subCellsAmt_)});
    raiseContent(subTable_->getHeight());
}

void QVNestedTableGroupCell::rotateExpandToCollapsed(QXAnimated animated) {
    expanded_ = false;
    // Only hidden: the embedded table keeps its rows, which is why selection checks `expanded_`
    // before using them.
    subTable_->setVisible(false);
    turnArrow(0, animated);
    raiseContent(0);
}

void QVNestedTableGroupCell::turnArrow(float degrees, QXAnimated animated) {
    Sprite* arrow = disclosureLayer_->getSprite();
    // A turn still running would otherwise go on changing the angle set here.
    arrow->stopAllActions();
    if (animated) {
        arrow->runAction(RotateTo::create(turnSeconds, degrees));
    } else {
        arrow->setRotation(degrees);
    }
}

void QVNestedTableGroupCell::raiseContent(float height) {
    contentHolder_->setPosition(Vec2(0, height));
    // Asked for after the move, because `getItemRect` reads the holder's position.
    setNeedsLayout();
}

// Marks

void QVNestedTableGroupCell::subCellsToggleCheck() {
    const RefPtr self(this);
    // A half-checked group counts as not checked here, so its sub-rows would be unchecked.
    subCellsSelectionMode_ = getSelectableCellState() == State::Checked ? SelectionMode::Check : SelectionMode::Uncheck;
    for (int row = 0; row < subCellsAmt_; ++row) {
        // Goes through the ordinary selection code, so that each sub-row is also stored and
        // reported. The mode keeps that code from toggling rows that already agree with the group.
        tableLayerDidSelectRowAtIndexPath(subTable_, QXIndexPath::Create()->init(0, row));
    }
    // Must be restored, or the next tap on a single sub-row would be handled as part of a group
    // change.
    subCellsSelectionMode_ = SelectionMode::Toggle;
}

void QVNestedTableGroupCell::toggleCellAtIndexPath(QVNestedTableSubCell* cell, QXIndexPath* path) {
    if (!cell) return;
    // The delegate may reload or remove the nested table.
    const RefPtr self(this);
    const RefPtr heldCell(cell);
    const RefPtr table = getParentTable();
    // The group is reported before the nested table has stored the new states. A reload at that
    // moment would bring back the old marks, so it has to wait for the pass to end.
    const QVTableLayer::Pass pass(getTableLayer());

    cell->tapTransition();
    const bool byTap = subCellsSelectionMode_ == SelectionMode::Toggle;
    if (byTap) {
        const bool isChecked = cell->toggleCheck() == State::Checked;
        // Kept in step with the marks by hand, one per change. The two branches below leave the
        // count alone when the sub-row already has the wanted state.
        selectedSubCellsAmt_ += isChecked ? 1 : -1;
        // The group is reported from here only for a tap on a sub-row. When the group itself was
        // tapped, the nested table reports it after the loop.
        if (followSubCells(isChecked) && table) table->nestedTableItemDidChangeForTap(this, true);
    } else if (subCellsSelectionMode_ == SelectionMode::Check && cell->getSelectableCellState() == State::Unchecked) {
        cell->check();
        ++selectedSubCellsAmt_;
    } else if (subCellsSelectionMode_ == SelectionMode::Uncheck && cell->getSelectableCellState() == State::Checked) {
        cell->uncheck();
        --selectedSubCellsAmt_;
    }
    if (table) table->groupCellDidSelectSubCellWithIndexPathAndWithTap(this, cell, path, byTap);
}

// With three sub-rows, checking the first makes the group half-checked, the second changes nothing
// and returns false, and the third checks it. Unchecking one then gives half-checked again, and
// reaching 0 unchecks it. A group with one sub-row goes straight between unchecked and checked.
bool QVNestedTableGroupCell::followSubCells(bool oneWasChecked) {
    const State before = getSelectableCellState();
    if (oneWasChecked && selectedSubCellsAmt_ == subCellsAmt_) {
        if (before != State::Checked) check();
    } else if (!oneWasChecked && selectedSubCellsAmt_ == 0) {
        if (before != State::Unchecked) uncheck();
    } else if (!oneWasChecked || selectedSubCellsAmt_ > 0) {
        if (before != State::HalfChecked) halfCheck();
    }
    return getSelectableCellState() != before;
}

bool QVNestedTableGroupCell::onTouchBegan(Touch* touch) {
    // Declines touches on visible sub-rows, leaving them to the embedded table. Other touches are
    // claimed whatever the base class answers.
    if (expanded_ && subTable_->isTouchInside(touch)) return false;
    Super::onTouchBegan(touch);
    return true;
}

// The sub-rows' table

long QVNestedTableGroupCell::tableLayerNumberOfRowsInSection(QVTableLayer*, long) {
    return subCellsAmt_;
}

float QVNestedTableGroupCell::tableLayerHeightForRowAtIndexPath(QVTableLayer*, QXIndexPath*) {
    return subItemHeight();
}

QVNestedTableSubCell* QVNestedTableGroupCell::tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) {
    QVNestedTableDelegate* delegate = getParentTable() ? getParentTable()->getDelegate() : nullptr;
    if (!delegate || !cellIndexPath_) return nullptr;
    // Two paths are in play. For sub-row 2 of the group in row 4 the delegate is asked about
    // section 4, row 2, while the mark below is looked up under the embedded table's own path.
    QVNestedTableSubCell* cell = delegate->nestedTableSubItemForRowAtIndexPath(
        this, table, QXIndexPath::Create()->init(cellIndexPath_->row, path->row));
    // Without stored states the row keeps whatever mark the delegate gave it.
    if (!cell || !selectableSubCellsState_) return cell;

    const State state = storedCellState(selectableSubCellsState_, path);
    if (state == State::Unchecked) cell->uncheck();
    if (state == State::Checked) cell->check();
    return cell;
}

void QVNestedTableGroupCell::tableLayerDidSelectRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) {
    table->deselectRowAtIndexPath(path, true);
    // A collapsed row's table still holds the sub-rows of the group that this row last showed expanded.
    auto* cell = expanded_ ? kindCast<QVNestedTableSubCell>(table->cellForRowAtIndexPath(path)) : nullptr;
    // A sub-row that is not on show is built just for this change, so tapping a collapsed group
    // still updates, stores and reports its sub-rows. If the delegate supplies none, nothing
    // happens.
    toggleCellAtIndexPath(cell ? cell : tableLayerCellForRowAtIndexPath(table, path), path);
}

}  // namespace qorvex
