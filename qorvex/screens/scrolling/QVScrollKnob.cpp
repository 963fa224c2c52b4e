#include "qorvex/screens/scrolling/QVScrollKnob.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/graphics/Sprite.h"
#include "platform/engine/graphics/TextureCache.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/screens/scrolling/QVScrollLayer.h"
#include "qorvex/screens/scrolling/RectFitting.h"
#include "qorvex/ui/Skin.h"
#include "qorvex/ui/images/QVImageLayer.h"

namespace qorvex {
namespace {

// These three are points, whatever the scale. The skin is three cells, one above the other.
constexpr float cellSize = 10;
constexpr float shortestBar = 25;
constexpr float longestBar = 2000;

constexpr float margin = 2;
constexpr float bodySize = 6;

struct Bar {
    float start;
    float length;
};

Bar barAlong(float track, float scrolled, float visible, float content) {
    const float length = finiteOrZero(std::max(track * visible / content, shortestBar));
    const float range = content - visible;
    return {finiteOrZero((1 - (range - scrolled) / range) * (track - length)), std::min(length, longestBar)};
}

}  // namespace

float finiteOrZero(float number) {
    return std::isfinite(number) ? number : 0;
}

QVScrollKnob::QVScrollKnob()
    : knobBody_(QVLayer::Create()->init(Rect(0, 0, bodySize, bodySize) * QXDevice::baseScale)),
      topSlice_(addSlice(0)),
      middleSlice_(addSlice(1)),
      bottomSlice_(addSlice(2)) {
    addChild(knobBody_);
}

QVImageLayer* QVScrollKnob::addSlice(int cell) {
    auto* slice = QVImageLayer::Create()->init(Rect::ZERO);
    slice->setTexture(TextureCache::getInstance()->addImage(skinPath("QVScrollKnob", "knob.png")));
    slice->getSprite()->setTextureRect({0, cell * cellSize, cellSize, cellSize});
    knobBody_->addChild(slice);
    return slice;
}

QVScrollKnob* QVScrollKnob::init(QVScrollLayer* scrollLayer) {
    setScrollLayer(scrollLayer);
    _updateKnob();
    return this;
}

bool QVScrollKnob::isVertical() const {
    const Size track = getBoundingBox().size;
    return track.height > track.width;
}

void QVScrollKnob::_updateKnob() {
    if (!scrollLayer_) return;
    const auto place = isVertical() ? &QVScrollKnob::placeVerticalBar : &QVScrollKnob::placeHorizontalBar;
    (this->*place)(getBoundingBox().size, scrollLayer_->getVisibleRect(), scrollLayer_->getContainerSize());
}

void QVScrollKnob::placeVerticalBar(Size track, const Rect& visible, Size content) {
    const auto [start, length] = barAlong(track.height, visible.minY(), visible.size.height, content.height);
    if (track.width <= 0 || length <= 0) return;

    const auto* parent = kindCast<QVLayer>(getParent());
    const bool runsDown = (parent && parent->getUISpace()) || scrollLayer_->isReverseKnob();
    const float y = runsDown ? track.height - start - length : start;
    const float inset = margin * QXDevice::baseScale;
    Rect bar = QVRectRoundOrigin({inset, y + inset, track.width - 2 * inset, length - 2 * inset});

    // An overshoot squeezes the bar against the end of its track.
    if (bar.minY() < 0 && bar.maxY() > 0) {
        bar = {bar.minX(), 0, bar.size.width, bar.maxY()};
    } else if (bar.maxY() > visible.size.height) {
        bar.size.height = visible.size.height - bar.minY();
    }

    const auto [width, height] = bar.size;
    knobBody_->setPosition(bar.origin);
    for (Node* slice : knobBody_->getChildren()) slice->setRotation(0);
    topSlice_->setFrame({0, height - cellSize, width, cellSize});
    middleSlice_->setFrame({0, cellSize, width, height - 2 * cellSize});
    bottomSlice_->setFrame({0, 0, width, cellSize});
}

void QVScrollKnob::placeHorizontalBar(Size track, const Rect& visible, Size content) {
    const auto [start, length] = barAlong(track.width, visible.minX(), visible.size.width, content.width);
    if (length <= 0 || track.height <= 0) return;

    const float inset = margin * QXDevice::baseScale;
    const Rect bar = QVRectRoundOrigin({start + inset, inset, length - 2 * inset, track.height - 2 * inset});

    // Each slice lies down to the left of its origin.
    const float width = bar.size.width;
    knobBody_->setPosition(bar.origin);
    for (Node* slice : knobBody_->getChildren()) slice->setRotation(270);
    topSlice_->setFrame({cellSize, 0, cellSize, cellSize});
    middleSlice_->setFrame({width - cellSize, 0, cellSize, width - 2 * cellSize});
    bottomSlice_->setFrame({width, 0, cellSize, cellSize});
}

}  // namespace qorvex
