/*
 * Turns drags into values and values into handle positions, by one linear mapping along a track
 * inset at both ends. init builds a container holding the tracks and both handles, and touches are
 * measured in that container. A drag writes the selected value through valueForX, asks for layout
 * and sends value changed. layoutSublayers then places the handles from the stored values through
 * xForValue and refits the highlight.
 */
#include "qorvex/ui/controls/QVSlider.h"

#include <algorithm>

#include "qorvex/foundation/values/QXImage.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/Skin.h"
#include "qorvex/ui/images/QVImageLayer.h"
#include "qorvex/ui/images/QVImageStretchable.h"

namespace qorvex {
namespace {

constexpr char skin[] = "QVSlider";
constexpr float handleInset = 15;
constexpr float leastHighlightWidth = 1;

// A zero whole gives 0, so a slider whose limits are equal puts its handles at the left end of the
// track instead of dividing by zero.
float fractionOf(float part, float whole) {
    return whole != 0 ? part / whole : 0;
}

}  // namespace

QVSlider* QVSlider::init(const Rect& frame) {
    Super::init(frame);
    touchedHandle_ = Handle::None;
    // Must precede the tracks, since trackLength subtracts it twice: a width of 300 with an inset
    // of 15 leaves 270.
    handleInset_ = handleInset * QXDevice::baseScale;

    removeChild(containerLayer_);
    containerLayer_ = QVLayer::Create()->init({getAnchorOffset(), frame.size});
    containerLayer_->setIgnoresAnchorForPosition(false);
    addChild(containerLayer_);

    addTrack("background.png", handleInset_, trackLength());
    highlightTrack_ = addTrack("highlight.png", 0, getWidth());
    minHandle_ = addHandle();
    maxHandle_ = addHandle();
    return this;
}

QVImageStretchable* QVSlider::addTrack(const char* fileName, float x, float width) {
    QVImageStretchable* track = QVImageStretchable::Create()->init(skinImage(skin, fileName));
    track->setFrame({x, getHeight() / 2, width, getHeight() / 2});
    track->setAnchorPoint({0, 0.5f});
    containerLayer_->addChild(track);
    return track;
}

QVImageLayer* QVSlider::addHandle() {
    QVImageLayer* handle = QVImageLayer::Create()->init(skinImage(skin, "handle.png"));
    handle->setHighlightedImage(skinImage(skin, "handle.png"));
    handle->setFrame({0, 0, getHeight(), getHeight()});
    handle->setAnchorPoint({0.5f, 0.5f});
    containerLayer_->addChild(handle);
    return handle;
}

float QVSlider::getSelectedMaxValue() const {
    return rangeSlider_ ? selectedMaxValue_ : minValue_ + selectedMaxValue_;
}

void QVSlider::setSelectedMaxValue(float value) {
    // With a minimum of 10, setting 30 on a single slider stores 20, and the getter adds the 10
    // back.
    selectedMaxValue_ = rangeSlider_ ? value : value - minValue_;
}

float QVSlider::trackLength() const {
    return getWidth() - 2 * handleInset_;
}

float QVSlider::xForValue(float value) const {
    const float range = maxValue_ - minValue_;
    // Limits of 10 and 50 give a range of 40, so a range slider's 30 and a single slider's stored
    // 20 both yield 0.5.
    const float fraction = fractionOf(rangeSlider_ ? value - minValue_ : std::min(value, range), range);
    return handleInset_ + trackLength() * fraction;
}

float QVSlider::valueForX(float x) const {
    // Measured from the end as a drag reaches it, so that rounding cannot keep the value just short of the maximum.
    const float end = handleInset_ + trackLength();
    const float offset = fractionOf(x - handleInset_, end - handleInset_) * (maxValue_ - minValue_);
    return rangeSlider_ ? minValue_ + offset : offset;
}

void QVSlider::updateTrackHighlight() {
    if (!containerLayer_) return;
    const float left = minHandle_->getPositionX();
    const float width = std::max(maxHandle_->getPositionX() - left, leastHighlightWidth);
    highlightTrack_->setFrame({left, highlightTrack_->getPositionY(), width, highlightTrack_->getHeight()});
}

void QVSlider::setAnchorPoint(Vec2 anchor) {
    Super::setAnchorPoint(anchor);
    if (containerLayer_) containerLayer_->setPosition(getAnchorOffset());
}

void QVSlider::layerDidAdd() {
    listenForTouches();
    Super::layerDidAdd();
    // Hidden but kept, because the highlight still starts at its x.
    if (!rangeSlider_ && minHandle_) minHandle_->setHidden(true);
}

void QVSlider::layoutSublayers() {
    Super::layoutSublayers();
    if (!containerLayer_) return;
    minHandle_->setPosition(Vec2(xForValue(selectedMinValue_), getHeight() / 2));
    maxHandle_->setPosition(Vec2(xForValue(selectedMaxValue_), getHeight() / 2));
    // Goes last, since it reads the positions just given to both handles.
    updateTrackHighlight();
}

bool QVSlider::onTouchBegan(Touch* touch) {
    if (!isOnScreen() || !containerLayer_ || !containerLayer_->isTouchInside(touch)) return false;

    const Vec2 point = containerLayer_->convertTouchToNodeSpace(touch);
    const auto isUnderFinger = [point](const QVLayer* handle) {
        return handle->getFrame().contains(point + handle->getContentSize().center());
    };
    // The right handle wins where the two overlap. A touch that hits neither is still claimed, but
    // moves nothing.
    touchedHandle_ = isUnderFinger(maxHandle_) ? Handle::Max : isUnderFinger(minHandle_) ? Handle::Min : Handle::None;
    // Keeps the grip: a handle at 100 touched at 104 stores 4, so a finger at 124 asks for 120 and
    // nothing jumps.
    touchOffset_ = point.x - (touchedHandle_ == Handle::Min ? minHandle_ : maxHandle_)->getPositionX();
    return true;
}

void QVSlider::onTouchMoved(Touch* touch) {
    if (touchedHandle_ == Handle::None) return;
    const float x = containerLayer_->convertTouchToNodeSpace(touch).x - touchOffset_;

    if (touchedHandle_ == Handle::Max) {
        // With limits 0 and 100, a left value of 20 and a least gap of 10, the handle stops at the
        // x of 30. The track's end is applied last and wins over the gap.
        const float rightOfMin = std::max(x, xForValue(selectedMinValue_ + minRange_));
        selectedMaxValue_ = valueForX(std::min(rightOfMin, handleInset_ + trackLength()));
    } else if (rangeSlider_) {
        const float leftOfMax = std::min(x, xForValue(selectedMaxValue_ - minRange_));
        selectedMinValue_ = valueForX(std::max(leftOfMax, xForValue(minValue_)));
    }
    setNeedsLayout();
    sendActionsForControlEvents(QVControlEventValueChanged);
}

void QVSlider::onTouchEnded(Touch*) {
    touchedHandle_ = Handle::None;
}

void QVSlider::onTouchCancelled(Touch*) {
    touchedHandle_ = Handle::None;
}

}  // namespace qorvex
