/*
 * Builds an icon from a picture layer that exists from construction and a label that is added only
 * when the type asks for one.
 */
#include "qorvex/ui/images/QVIcon.h"

#include "qorvex/ui/images/QVImageLayer.h"
#include "qorvex/ui/text/QVText.h"

namespace qorvex {
namespace {

constexpr float imageCenterShare = 0.3f;

}  // namespace

QVIcon::QVIcon() : imageLayer_(adopt(QVImageLayer::New())) {
    imageLayer_->setAnchorPoint({0.5f, 0.5f});
    addChild(imageLayer_);
}

QVIcon* QVIcon::init(QVIconType type, const Rect& frame) {
    Super::init(frame);
    iconType_ = type;
    // The null check keeps a repeated init from adding a second label.
    if (!textLayer_ && (type == QVIconType::ImageAndText || type == QVIconType::TextAndImage)) {
        textLayer_ = QVText::Create();
        addChild(textLayer_);
    }
    return this;
}

void QVIcon::layerDidAdd() {
    Super::layerDidAdd();
    // A 200 by 40 icon gets a 40 by 40 picture centred at (60, 20).
    imageLayer_->setFrame({imageCenterShare * getWidth(), getHeight() / 2, getHeight(), getHeight()});
}

}  // namespace qorvex
