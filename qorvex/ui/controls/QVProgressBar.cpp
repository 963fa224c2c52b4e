#include "qorvex/ui/controls/QVProgressBar.h"

#include <algorithm>

#include "qorvex/ui/Skin.h"
#include "qorvex/ui/images/QVImageLayer.h"

namespace qorvex {
namespace {

// In points, whatever the scale.
constexpr float fillInset = 2;
constexpr Rect countFrame{5, 6, 32, 17};

QVImageLayer* makePiece(const char* file, const Rect& frame) {
    auto* piece = QVImageLayer::Create()->init(frame);
    piece->setImage(skinImage("QVProgressBar", file));
    return piece;
}

}  // namespace

QVProgressBar* QVProgressBar::init(const Rect& frame) {
    Super::init(frame);
    return this;
}

void QVProgressBar::setValue(float value) {
    const bool isInRange = value >= minValue_ && value <= maxValue_;
    if (value == value_ || !isInRange) return;
    value_ = value;
    setNeedsDisplay(true);
}

void QVProgressBar::layerDidAdd() {
    Super::layerDidAdd();
    trackLayer_ = makePiece("background_track.png", getBounds());
    addChild(trackLayer_);
    fillLayer_ = makePiece("fill.png", {1, 0, 0, getHeight()});
    addChild(fillLayer_);

    // The badge for a count is prepared, but the bar does not show one.
    countLayer_ = QVLayer::Create()->init(countFrame);
    countLayer_->addChild(makePiece("background_count.png", countLayer_->getBounds()));
}

void QVProgressBar::setNeedsDisplay(bool flag) {
    Super::setNeedsDisplay(flag);
    if (!fillLayer_) return;
    const float range = maxValue_ - minValue_;
    const float fraction = range > 0 ? std::clamp((value_ - minValue_) / range, 0.0f, 1.0f) : 0;
    fillLayer_->setFrame({fillInset, fillInset, fraction * (trackLayer_->getWidth() - 2 * fillInset),
                          trackLayer_->getHeight() - 2 * fillInset});
}

}  // namespace qorvex
