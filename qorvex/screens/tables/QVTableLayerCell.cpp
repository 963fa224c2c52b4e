/*
 * Builds a table row out of optional part layers, draws the line along its bottom edge and turns a
 * tap into a call to the table's delegate. The row stores neither its table nor its index path: it
 * looks for the table two levels up in the layer tree and asks it for the path, so both answers
 * follow the row as it is shown, parked or reused. Touches run through tap_, and a completed tap
 * ends in cellDidSelectAtTouch.
 */
#include "qorvex/screens/tables/QVTableLayerCell.h"

#include "platform/engine/graphics/Renderer.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/runtime/QXDebug.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/screens/tables/QVTableLayer.h"
#include "qorvex/ui/Skin.h"
#include "qorvex/ui/images/QVImageLayer.h"
#include "qorvex/ui/text/QVText.h"

namespace qorvex {
namespace {

constexpr Rect initialTextFrame{10, 22, 200, 30};
constexpr Vec2 rightMiddle{1, 0.5f};
constexpr int disclosureTag = -10;
constexpr float disclosureSize = 12;
constexpr float accessoryMargin = 20;

/// False when `part` is `layer` already.
template <class T>
bool replacePart(RefPtr<T>& part, T* layer) {
    if (part == layer) return false;
    // The local reference keeps the old layer alive until it has left its parent, since the
    // exchange has already taken it out of the part.
    if (const RefPtr<T> old = std::exchange(part, layer)) old->removeFromParent();
    return true;
}

}  // namespace

QVTableLayerCell::QVTableLayerCell() : textLayer_(QVText::Create()->init(initialTextFrame)) {
    addChild(textLayer_);
    // A touch that the row takes still goes on to other listeners.
    setSwallowsTouches(false);
    setTouchPriority(-101);
}

QVTableLayerCell* QVTableLayerCell::init(const std::string& identifier) {
    return init(identifier, 0);
}

QVTableLayerCell* QVTableLayerCell::init(const std::string& identifier, long) {
    setReuseIdentifier(identifier);
    return this;
}

// A shown row sits in the table's container, not in the table itself, hence the two steps.
QVTableLayer* QVTableLayerCell::getTableLayer() const {
    return getParent() ? kindCast<QVTableLayer>(getParent()->getParent()) : nullptr;
}

QXIndexPath* QVTableLayerCell::getIndexPath() const {
    const QVTableLayer* table = getTableLayer();
    return table ? table->indexPathForCell(this) : nullptr;
}

void QVTableLayerCell::setTextLayer(QVText* layer) {
    replacePart(textLayer_, layer);
}

void QVTableLayerCell::setDetailTextLayer(QVText* layer) {
    replacePart(detailTextLayer_, layer);
}

void QVTableLayerCell::setImageLayer(QVImageLayer* layer) {
    replacePart(imageLayer_, layer);
}

QVLayer* QVTableLayerCell::getBackgroundView() {
    if (!backgroundView_) setBackgroundView(QVLayer::Create());
    return backgroundView_;
}

void QVTableLayerCell::setBackgroundView(QVLayer* layer) {
    if (replacePart(backgroundView_, layer)) addChild(layer);
}

// Only a layer made here gets the right-middle anchor, with which the position set in layerDidAdd
// is that of its right edge. A layer handed to the setter keeps its own anchor.
QVLayer* QVTableLayerCell::getAccessoryLayer() {
    if (!accessoryLayer_) {
        setAccessoryLayer(QVLayer::Create());
        accessoryLayer_->setAnchorPoint(rightMiddle);
    }
    return accessoryLayer_;
}

void QVTableLayerCell::setAccessoryLayer(QVLayer* layer) {
    if (replacePart(accessoryLayer_, layer)) addChild(layer);
}

void QVTableLayerCell::setAccessoryType(QVTableLayerCellAccessoryType type) {
    accessoryType_ = type;
    if (type == QVTableLayerCellAccessoryType::None) return setAccessoryLayer(nullptr);
    if (type != QVTableLayerCellAccessoryType::DisclosureIndicator) return;
    // Makes the accessory layer if there is none, which the last line relies on. The tag keeps a
    // repeated call from adding a second arrow.
    if (getAccessoryLayer()->getChildByTag(disclosureTag)) return;

    // The skin's file has always been spelled this way.
    auto* arrow = QVImageLayer::Create()->init(skinPath("QVTableLayerCell", "discolsure_indicator.png"));
    arrow->setAnchorPoint(rightMiddle);
    arrow->setContentSize(Size(disclosureSize, disclosureSize) * QXDevice::baseScale);
    accessoryLayer_->addChild(arrow, 0, disclosureTag);
}

void QVTableLayerCell::setSeparatorColor(QXColor* color) {
    // Null keeps the colour that the row already has.
    if (color) separatorColor_ = color->getColor4B();
}

void QVTableLayerCell::layerDidAdd() {
    listenForTouches();
    Super::layerDidAdd();
    // A subclass may set the accessory in this hook, so the placing comes after it. With a base
    // scale of 2, a row 640 wide and 100 high puts the accessory at (600, 50).
    prepareForDisplay();
    if (accessoryLayer_) {
        accessoryLayer_->setPosition(Vec2(getWidth() - accessoryMargin * QXDevice::baseScale, getHeight() / 2));
    }
}

// Reaches from 1 below the edge to 1 above it. The separator, 1 thick and centred on 0.5, covers 0
// to 1.
Rect QVTableLayerCell::getDrawnArea() const {
    return {0, -1, getWidth(), 2};
}

void QVTableLayerCell::draw(Renderer& renderer, const Transform& nodeToWorld) {
    renderer.addCommand([&] { onDraw(renderer, nodeToWorld); });
}

void QVTableLayerCell::onDraw(Renderer& renderer, const Transform& nodeToWorld) {
    // Centred on the edge itself, the line would be blurred over two points, and the next row would cover half of it.
    constexpr float y = 0.5f;
    if (separatorColor_.a == 0) return;
    renderer.drawLine(nodeToWorld, {separatorPadding_, y}, {getWidth() - separatorPadding_, y}, 1, separatorColor_);
}

bool QVTableLayerCell::onTouchBegan(Touch* touch) {
    if (!getParent()) QX_DEBUG_LOG("[QVTableLayerCell][%p] onTouchBegan - parent is null", static_cast<void*>(this));
    if (!getTableLayer() || !isOnScreen()) return false;
    return tap_.begin(*this, touch, unselectedLayers_, getIndexPath()) == CellTap::Start::Inside;
}

void QVTableLayerCell::onTouchEnded(Touch* touch) {
    if (tap_.end(*this, touch, getIndexPath())) cellDidSelectAtTouch(touch);
}

void QVTableLayerCell::onTouchCancelled(Touch*) {
    tap_.cancel();
}

void QVTableLayerCell::cellDidSelectAtTouch(Touch* touch) {
    // The delegate may reload or remove the table, so both are held until it returns.
    const RefPtr self(this);
    const RefPtr table = getTableLayer();
    QXIndexPath* path = getIndexPath();
    // The path is tested first: a row without a table has none, and the table must not be used
    // then.
    if (path && table->delegate && table->isTouchInside(touch)) {
        table->delegate->tableLayerDidSelectRowAtIndexPath(table, path);
    }
}

}  // namespace qorvex
