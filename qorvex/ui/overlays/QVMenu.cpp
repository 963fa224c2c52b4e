/*
 * Puts a table into a sheet's container and serves as that table's data source and delegate,
 * answering it from `items_` and the caller's two callbacks. `showInLayer` must store these before
 * it calls the sheet's own version, because entry into the scene measures the container by the
 * rows and sets up the table. The sheet does the sliding, shading and dismissing.
 */
#include "qorvex/ui/overlays/QVMenu.h"

#include <algorithm>

#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/runtime/QXDevice.h"

namespace qorvex {
namespace {

constexpr float defaultRowHeight = 40;

}  // namespace

QVMenu::QVMenu() : rowHeight_(defaultRowHeight * QXDevice::baseScale), tableLayer_(adopt(QVTableLayer::New())) {
    setTouchDepth(2);
    setAutoDismiss(true);
    setShowAnimation(QVActivityActionAnimation::Top);
    setDismissAnimation(QVActivityActionAnimation::Top);

    // The table gets plain pointers to the menu, which is why the destructor clears them.
    tableLayer_->setDataSource(this);
    tableLayer_->delegate = this;
    tableLayer_->setBounces(false);
    tableLayer_->setVerticalScrollIndicatorVisibility(QVScrollLayerIndicatorVisibility::Never);
    tableLayer_->setHorizontalScrollIndicatorVisibility(QVScrollLayerIndicatorVisibility::Never);
    tableLayer_->setTouchDepth(getTouchDepth());
}

QVMenu::~QVMenu() {
    // A row that is handling a touch keeps the table alive a little longer.
    tableLayer_->setDataSource(nullptr);
    tableLayer_->delegate = nullptr;
}

void QVMenu::setFont(QXFont* font) {
    font_ = font;
}

void QVMenu::showInLayer(QVLayer* host, Items items, CellFactory cellFactory, SelectHandler selectHandler) {
    items_ = std::move(items);
    cellFactory_ = std::move(cellFactory);
    selectHandler_ = std::move(selectHandler);
    showInLayer(host);
}

void QVMenu::layerDidAdd() {
    const QVLayer* header = tableLayer_->getTableHeaderLayer();
    const float wanted = rowHeight_ * static_cast<float>(items_.size()) + (header ? header->getHeight() : 0);
    QVLayer* container = getContainerLayer();
    // Five rows of 40 and a header of 30 want 230. In a menu 200 high with an offset of 20 the
    // container gets 180, and the remaining rows are reached by scrolling.
    container->setContentSize({container->getWidth(), std::min(wanted, getHeight() - getContainerOffset().y)});

    tableLayer_->init(container->getBounds());
    // Set again because the menu's touch depth may have changed since the constructor.
    tableLayer_->setTouchDepth(getTouchDepth());
    container->addChild(tableLayer_);
    // Must come last: it starts the slide, whose start and end depend on the container height set
    // above.
    Super::layerDidAdd();
}

long QVMenu::tableLayerNumberOfRowsInSection(QVTableLayer*, long) {
    // The section is ignored, so each section would report the full list.
    return std::ssize(items_);
}

float QVMenu::tableLayerHeightForRowAtIndexPath(QVTableLayer*, QXIndexPath*) {
    return rowHeight_;
}

QVTableLayerCell* QVMenu::tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) {
    // Either callback may remove this menu or replace itself, so both are held until the call returns.
    const RefPtr self(this);
    const CellFactory factory = cellFactory_;
    // Without a factory the table receives null for the row. The factory is given the row number
    // alone and can look up the item through `getItems`.
    return factory ? factory(this, table, static_cast<long>(path->row)) : nullptr;
}

void QVMenu::tableLayerDidSelectRowAtIndexPath(QVTableLayer*, QXIndexPath* path) {
    const RefPtr self(this);
    // Without a handler a choice has no effect.
    if (const SelectHandler handler = selectHandler_) handler(this, static_cast<long>(path->row));
}

}  // namespace qorvex
