/*
 * Draws a switch from two overlapping tracks, two labels and a handle, all placed from one number,
 * the handle's position. Touch moves set that position directly; the release picks the new state
 * and calls setOn, which either schedules a step per frame or jumps to the end. Drags, steps and
 * jumps go through _layoutSubviewsWithHandlePosition to layoutParts, which also tells the
 * delegate. The position is stored unlimited and is held to the track when the parts are laid out
 * or a settling starts.
 */
#include "qorvex/ui/controls/QVSwitch.h"

#include <algorithm>
#include <cmath>

#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/foundation/values/QXImage.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/Skin.h"
#include "qorvex/ui/controls/QVButton.h"
#include "qorvex/ui/images/QVImageStretchable.h"
#include "qorvex/ui/text/QVText.h"

namespace qorvex {
namespace {

constexpr char skin[] = "QVSwitch";
constexpr Color onTrackColor{100, 130, 255};
constexpr Color offTextColor{120, 120, 120};

// In design units.
constexpr float defaultHandleWidth = 25;
constexpr float stepPerFrame = 10;
constexpr float tapSlop = 5;
constexpr float fontSize = 14;

// In points.
constexpr float labelsMargin = 3;
constexpr float offTrackIndent = 8;
constexpr float onLabelShift = -1;
constexpr float offLabelShift = -4;

constexpr char settleKey[] = "settle";

/// Unlike `std::clamp`, it copes with a switch that is narrower than its handle.
float limitToTrack(float x, float travel) {
    // The lower bound is applied last, so it wins: a width of 20 with a handle of 25 gives a
    // travel of -5, and every x becomes 0.
    return std::max(0.0f, std::min(x, travel));
}

}  // namespace

QVSwitch::QVSwitch() : handleWidth_(defaultHandleWidth * QXDevice::baseScale) {
    _initialize();
}

void QVSwitch::_initialize() {
    // The container must exist before any change of size or anchor, because setNeedsLayout uses it
    // unchecked.
    containerLayer_ = QVLayer::Create();
    addChild(containerLayer_);

    // Children are added from back to front: the off track covers part of the on track, and the
    // handle lies over both tracks and the labels.
    onTrack_ = addTrack();
    onTrack_->setColor(QXColor::Create()->init(onTrackColor));
    offTrack_ = addTrack();

    labelsLayer_ = QVLayer::Create();
    containerLayer_->addChild(labelsLayer_);
    onLabel_ = addLabel("ON", Color::WHITE);
    offLabel_ = addLabel("OFF", offTextColor);

    handleButton_ = QVButton::Create();
    // The button only carries the handle's picture; the touch has to go on to the switch's own
    // handlers, which do the dragging.
    handleButton_->setSwallowsTouches(false);
    containerLayer_->addChild(handleButton_);
    handleImage_ = skinImage(skin, "full_shadowed.png");
    handleImageHighlighted_ = skinImage(skin, "full_shadowed_down.png");

    QVLayer::setClipsToBounds(true);
}

QVImageStretchable* QVSwitch::addTrack() {
    QVImageStretchable* track = QVImageStretchable::Create()->init(skinImage(skin, "track.png"));
    containerLayer_->addChild(track);
    return track;
}

QVText* QVSwitch::addLabel(const char* text, Color color) {
    QVText* label = QVText::Create();
    label->setText(text);
    label->setTextAlign(QXAlign::Center);
    label->setTextColor(QXColor::Create()->init(color));
    label->setFont(QXFont::Create()->init(fontSize));
    // Anchored at the middle of its left side, which is why layoutParts gives the labels a y of
    // half the inner height.
    label->setAnchorPoint({0, 0.5f});
    labelsLayer_->addChild(label, frontmostZOrder);
    return label;
}

QVSwitch* QVSwitch::init(const Rect& frame) {
    Super::init(frame);
    return this;
}

void QVSwitch::setOn(bool on, bool animated, bool sendEvent) {
    // The delegate, told during layout, or a value changed handler may drop the last other
    // reference, and members are still used after the layout.
    const RefPtr held(this);
    on_ = on;
    if (animated) {
        // A drag may have left the position far beyond an end, from where the handle would seem stuck for a while.
        handlePosition_ = limitToTrack(handlePosition_, travel());
        moveStep_ = (on ? stepPerFrame : -stepPerFrame) * QXDevice::baseScale;
        schedule(settleKey, [this](float elapsed) { _tickMove(elapsed); });
    } else {
        // A settling still under way would otherwise carry the handle on from its new place.
        unschedule(settleKey);
        _layoutSubviewsWithHandlePosition(restingPosition());
    }
    if (sendEvent) sendActionsForControlEvents(QVControlEventValueChanged);
}

void QVSwitch::setHandleImage(QXImage* image) {
    handleImage_ = image;
}

void QVSwitch::setHandleImageHighlighted(QXImage* image) {
    handleImageHighlighted_ = image;
}

void QVSwitch::setStyle(QVSwitchStyle style) {
    style_ = style;
    setNeedsDisplay(true);
}

void QVSwitch::_layoutSubviewsWithHandlePosition(float x) {
    // The unlimited positions are compared, so with a travel of 55 a drag from 60 to 70 still lays
    // out and tells the delegate, though the handle stays at 55.
    if (std::exchange(handlePosition_, x) != x) layoutParts();
}

void QVSwitch::layoutParts() {
    const auto [width, height] = getContentSize();
    const QVEdgeInsets& insets = trackEdgeInsets_;
    const float x = limitToTrack(handlePosition_, travel());
    const float innerHeight = height - insets.vertical();

    handleButton_->setBackgroundImage(handleImage_);
    // The picture is wider than the handle by its shadow: with a width of 25, a shadow of 2 and no
    // insets, the frame starts 2 before x and is 29 wide.
    handleButton_->setFrame({x - handleShadowWidth_ + insets.left, insets.top,
                             handleWidth_ + 2 * handleShadowWidth_ - insets.horizontal(), innerHeight});

    // The on track fills the whole switch, and the off track hides it from just inside the handle
    // to the right edge, so moving the handle uncovers one and covers the other.
    const float offTrackX = x + insets.left + offTrackIndent;
    onTrack_->setFrame(getBounds());
    offTrack_->setFrame({offTrackX, 0, width - offTrackX, height});

    const Size labelSize(travel() - insets.horizontal(), innerHeight);
    labelsLayer_->setFrame(
        {labelsMargin + insets.left, insets.top, width - 2 * labelsMargin - insets.horizontal(), innerHeight});
    // The labels travel with the handle, one on each side. With a width of 80, a handle of 25 and
    // no insets, the on label starts at -56 when x is 0, mostly clipped, and at -1 when x is 55.
    onLabel_->setFrame({{x - labelSize.width - insets.left + onLabelShift, innerHeight / 2}, labelSize});
    offLabel_->setFrame({{x + handleWidth_ - insets.right + offLabelShift, innerHeight / 2}, labelSize});

    // A switch no wider than its handle has no travel to divide by and reports 0.
    if (delegate_) delegate_->switchHandleDidMove(this, travel() > 0 ? x / travel() : 0);
}

// The elapsed time is ignored, so the speed follows the frame rate. At a scale of 1 and a travel
// of 55, the handle goes from 0 to 60 in six steps, is drawn at 55 and stops.
void QVSwitch::_tickMove(float) {
    const RefPtr held(this);
    _layoutSubviewsWithHandlePosition(handlePosition_ + moveStep_);
    if (on_ ? handlePosition_ >= travel() : handlePosition_ <= 0) unschedule(settleKey);
}

void QVSwitch::_handleDragged_event(Touch* touch, Ref*) {
    const float x = containerLayer_->convertTouchToNodeSpace(touch).x;
    if (std::abs(x - touchStart_.x) <= tapSlop * QXDevice::baseScale) return;
    // Stays set even if the finger comes back within the slop, so the release still counts as the
    // end of a drag.
    dragging_ = true;
    _layoutSubviewsWithHandlePosition(x - handleWidth_ / 2);
}

void QVSwitch::_handleReleased(Ref*) {
    const float handleCenter = handleButton_->getPositionX() + (handleWidth_ - handleShadowWidth_) / 2;
    // A handle centred exactly on the middle counts as off. The flag is cleared before setOn runs
    // any callbacks.
    setOn(std::exchange(dragging_, false) ? getWidth() / 2 < handleCenter : !on_, true);
}

void QVSwitch::_handleDraggingEnded(Ref* sender) {
    dragging_ = false;
    _handleReleased(sender);
}

void QVSwitch::setAnchorPoint(Vec2 anchor) {
    Super::setAnchorPoint(anchor);
    setNeedsLayout();
}

void QVSwitch::setContentSize(Size size) {
    Super::setContentSize(size);
    setNeedsLayout();
}

void QVSwitch::layerDidAdd() {
    listenForTouches();
    Super::layerDidAdd();
    // The position starts at a huge negative number that no real resting position matches, so a
    // switch that was never placed gets its layout here.
    _layoutSubviewsWithHandlePosition(restingPosition());
}

void QVSwitch::setNeedsLayout() {
    // Calls layoutParts directly, because a new size moves the parts even when the handle's
    // position is unchanged.
    Super::setNeedsLayout();
    containerLayer_->setFrame({getAnchorOffset(), getContentSize()});
    layoutParts();
}

// The check has to come before the base call, after which the settling is no longer scheduled.
void QVSwitch::cleanUp() {
    // Cleaning up ends the settling, and the next entry lays the handle out wherever it is then.
    if (isScheduled(settleKey)) handlePosition_ = restingPosition();
    Super::cleanUp();
}

bool QVSwitch::onTouchBegan(Touch* touch) {
    if (!isOnScreen() || !containerLayer_->isTouchInside(touch)) return false;
    dragging_ = false;
    touchStart_ = containerLayer_->convertTouchToNodeSpace(touch);
    return true;
}

void QVSwitch::onTouchMoved(Touch* touch) {
    _handleDragged_event(touch, nullptr);
}

void QVSwitch::onTouchEnded(Touch*) {
    _handleReleased(this);
}

void QVSwitch::onTouchCancelled(Touch*) {
    _handleReleased(this);
}

}  // namespace qorvex
