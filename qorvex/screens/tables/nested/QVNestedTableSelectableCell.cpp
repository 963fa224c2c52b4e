/*
 * Shows three check states with two pictures: a holder layer contains the checked or the unchecked
 * mark, and a half check is the checked mark with holder and label dimmed. The state changers
 * store the state and then call a style, and the styles all end in showMark, which swaps the
 * picture. Layout is independent of the state. It places the holder from the right edge, then the
 * label from the left, and derives the label's width from those two positions.
 */
#include "qorvex/screens/tables/nested/QVNestedTableSelectableCell.h"

#include <algorithm>
#include <cmath>

#include "qorvex/runtime/QXDevice.h"
#include "qorvex/screens/tables/nested/QVNestedTable.h"
#include "qorvex/ui/Skin.h"
#include "qorvex/ui/images/QVImageLayer.h"
#include "qorvex/ui/text/QVText.h"

namespace qorvex {
namespace {

constexpr Size markSize{22, 22};
/// Leaves room for a group's expand button.
constexpr float markMargin = 54;
constexpr float textMargin = 15;
/// The gap between the label and the mark is the row's width over this.
constexpr float gapDivisor = 30;

constexpr uint8_t opaque = 255;
constexpr uint8_t halfMarkOpacity = 114;
constexpr uint8_t halfTextOpacity = 178;

QVLayer* makeMark(const char* file) {
    auto* mark = QVImageLayer::Create()->init(skinPath("QVNestedTableSelectableCell", file));
    mark->setContentSize(markSize * QXDevice::baseScale);
    mark->setCascadesOpacity(true);
    return mark;
}

}  // namespace

QVNestedTableSelectableCell::QVNestedTableSelectableCell()
    : itemTextLayer_(QVText::Create()),
      markHolder_(QVLayer::Create()),
      checkedMark_(makeMark("checked.png")),
      uncheckedMark_(makeMark("unchecked.png")) {
    // Both marks have the same size, so the holder can take either one's and a later swap needs no
    // new layout.
    markHolder_->setContentSize(uncheckedMark_->getContentSize());
    // showMark sets the opacity on the holder alone; the picture inside fades only because it
    // cascades.
    markHolder_->setCascadesOpacity(true);
    addChild(markHolder_);
    itemTextLayer_->setCascadesOpacity(true);
    addChild(itemTextLayer_);
    // Puts the first mark into the holder, in agreement with the initial Unchecked state.
    styleDisabled();
}

QVNestedTableSelectableCell* QVNestedTableSelectableCell::init(const std::string& identifier) {
    Super::init(identifier);
    return this;
}

void QVNestedTableSelectableCell::setItemTextLayer(QVText* layer) {
    itemTextLayer_ = layer;
}

QVNestedTable* QVNestedTableSelectableCell::getParentTable() const {
    return parentTable_.lock();
}

void QVNestedTableSelectableCell::setParentTable(QVNestedTable* table) {
    parentTable_ = table;
}

QVNestedTableCellState QVNestedTableSelectableCell::toggleCheck() {
    if (selectableCellState_ == QVNestedTableCellState::Checked) {
        uncheck();
    } else {
        check();
    }
    return selectableCellState_;
}

void QVNestedTableSelectableCell::check() {
    selectableCellState_ = QVNestedTableCellState::Checked;
    styleEnabled();
}

void QVNestedTableSelectableCell::uncheck() {
    selectableCellState_ = QVNestedTableCellState::Unchecked;
    styleDisabled();
}

void QVNestedTableSelectableCell::halfCheck() {
    selectableCellState_ = QVNestedTableCellState::HalfChecked;
    styleHalfEnabled();
}

void QVNestedTableSelectableCell::styleEnabled() {
    showMark(checkedMark_, opaque, opaque);
}

void QVNestedTableSelectableCell::styleDisabled() {
    showMark(uncheckedMark_, opaque, opaque);
}

void QVNestedTableSelectableCell::styleHalfEnabled() {
    showMark(checkedMark_, halfMarkOpacity, halfTextOpacity);
}

void QVNestedTableSelectableCell::showMark(QVLayer* mark, uint8_t markOpacity, uint8_t textOpacity) {
    // The two mark members hold references of their own, so the picture taken out here survives
    // for the next swap.
    markHolder_->removeAllChildren();
    markHolder_->addChild(mark);
    markHolder_->setOpacity(markOpacity);
    if (itemTextLayer_) itemTextLayer_->setOpacity(textOpacity);
}

void QVNestedTableSelectableCell::layoutSublayers() {
    Super::layoutSublayers();
    const Rect item = getItemRect();
    // At scale 1, a row 320 wide has markRight 266. A mark 22 wide is then centred on 255, and its
    // left edge lies at 244.
    const float markRight = item.maxX() - markMargin * QXDevice::baseScale;
    markHolder_->setCenter({markRight - markHolder_->getWidth() / 2, item.midY()});
    if (itemTextLayer_) {
        // The old width is only carried along here; setupInterface sets the final one once both
        // positions are known.
        itemTextLayer_->setFrame({item.minX() + textMargin * QXDevice::baseScale, item.minY(),
                                  itemTextLayer_->getWidth(), item.size.height});
    }
    setupInterface();
}

void QVNestedTableSelectableCell::setupInterface() {
    if (!itemTextLayer_) return;
    // In that row the label starts at 15, which gives a room of 229. The gap is 320 / 30 cut to
    // 10, so the label becomes 219 wide. The gap comes from the full row, even when getItemRect is
    // narrower.
    const float room = markHolder_->getPositionX() - itemTextLayer_->getPositionX();
    // The floor of zero keeps a very narrow row from giving the label a negative width.
    itemTextLayer_->setContentSize(
        {std::max(room - std::trunc(getWidth() / gapDivisor), 0.0f), itemTextLayer_->getHeight()});
}

}  // namespace qorvex
