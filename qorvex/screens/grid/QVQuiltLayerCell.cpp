#include "qorvex/screens/grid/QVQuiltLayerCell.h"

#include "platform/engine/scene/ColorLayer.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/runtime/QXDebug.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/screens/grid/QVQuiltLayer.h"
#include "qorvex/ui/images/QVImageLayer.h"
#include "qorvex/ui/text/QVText.h"

namespace qorvex {
namespace {

constexpr int cellTouchPriority = -101;
constexpr float defaultMargin = 5;
constexpr float captionHeight = 20;
constexpr Color captionBackdrop{0, 0, 0, 100};

}  // namespace

QVQuiltLayerCell::QVQuiltLayerCell() : margin_(defaultMargin * QXDevice::baseScale) {
    setSwallowsTouches(false);
    setTouchPriority(cellTouchPriority);
}

QVQuiltLayerCell* QVQuiltLayerCell::init(const std::string& reuseIdentifier) {
    reuseIdentifier_ = reuseIdentifier;
    return this;
}

QVQuiltLayer* QVQuiltLayerCell::getQuiltLayer() const {
    return getParent() ? kindCast<QVQuiltLayer>(getParent()->getParent()) : nullptr;
}

QXIndexPath* QVQuiltLayerCell::getIndexPath() const {
    QVQuiltLayer* grid = getQuiltLayer();
    return grid ? grid->indexPathForCell(this) : nullptr;
}

void QVQuiltLayerCell::setImageLayer(QVImageLayer* layer) {
    if (layer == imageLayer_) return;
    imageLayer_ = layer;
    addChild(layer);
}

QVText* QVQuiltLayerCell::getTextLayer() {
    if (textLayer_) return textLayer_;

    textLayer_ = QVText::Create();
    textLayer_->setTextAlign(QXAlign::Center);
    textLayer_->setTextColor(QXColor::Create()->init(Color::WHITE));
    addChild(textLayer_);

    Node* backdrop = ColorLayer::create(captionBackdrop, Size());
    textLayer_->addChild(backdrop, backmostZOrder);
    textLayer_->setUserData(backdrop);
    return textLayer_;
}

void QVQuiltLayerCell::setTextLayer(QVText* layer) {
    textLayer_ = layer;
}

void QVQuiltLayerCell::layerDidAdd() {
    listenForTouches();
    Super::layerDidAdd();
}

void QVQuiltLayerCell::layoutSublayers() {
    const float width = getWidth() - 2 * margin_;
    if (imageLayer_) imageLayer_->setFrame({margin_, margin_, width, getHeight() - 2 * margin_});
    if (!textLayer_) return;

    const float height = textLayer_->getHeight() != 0 ? textLayer_->getHeight() : captionHeight * QXDevice::baseScale;
    textLayer_->setFrame({margin_, margin_, width, height});
    // A label from elsewhere may carry user data of any type.
    for (Node* child : textLayer_->getChildren()) {
        if (child == textLayer_->getUserData()) child->setContentSize(textLayer_->getContentSize());
    }
}

bool QVQuiltLayerCell::onTouchBegan(Touch* touch) {
    if (!getParent() || !getParent()->getParent() || !getParent()->getParent()->getParent()) {
        QX_DEBUG_LOG("[QVQuiltLayerCell][%p] onTouchBegan - parent is null", static_cast<void*>(this));
        return false;
    }
    if (!isOnScreen()) return false;
    return tap_.begin(*this, touch, unselectedLayers_, getIndexPath()) != CellTap::Start::OnUnselectedLayer;
}

void QVQuiltLayerCell::onTouchEnded(Touch* touch) {
    if (tap_.end(*this, touch, getIndexPath())) cellDidSelectAtTouch(touch);
}

void QVQuiltLayerCell::onTouchCancelled(Touch*) {
    tap_.cancel();
}

void QVQuiltLayerCell::cellDidSelectAtTouch(Touch* touch) {
    // The delegate may reload or remove the grid, so both are held until it returns.
    const RefPtr self(this);
    const RefPtr grid = getQuiltLayer();
    QXIndexPath* path = getIndexPath();
    if (path && grid->delegate && grid->isTouchInside(touch)) {
        grid->delegate->quiltLayerDidSelectCellAtIndexPath(grid, path);
    }
}

}  // namespace qorvex
