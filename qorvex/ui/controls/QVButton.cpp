/*
 * Draws a button from three child layers, for picture, background and title, and turns touches
 * into control events. Titles, colours and images are kept in maps by state; the setters store an
 * entry, and setNeedsDisplay copies what the current state calls for into the children. Press and
 * release go through setPressed, which changes the state before it redraws. The start point saved
 * in onTouchBegan later decides whether a release counts as a tap.
 */
#include "qorvex/ui/controls/QVButton.h"

#include <cmath>

#include "platform/engine/graphics/Label.h"
#include "platform/engine/graphics/Sprite.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/foundation/values/QXImage.h"
#include "qorvex/runtime/QXDebug.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/images/QVImageLayer.h"
#include "qorvex/ui/images/QVImageStretchable.h"
#include "qorvex/ui/text/QVText.h"

namespace qorvex {
namespace {

// How far, in points, the finger may end from where it started for the touch to remain a tap.
constexpr float tapSlop = 14;

/// The state's entry, else the normal state's; an empty entry counts as none.
template <class T>
T entryFor(const std::map<QVControlState, T>& entries, QVControlState state) {
    // A highlighted button without a title of its own thus shows the normal one. In the normal
    // state both candidates are the same, and the second pass finds nothing new.
    for (const QVControlState candidate : {state, QVControlStateNormal}) {
        const auto found = entries.find(candidate);
        if (found != entries.end() && found->second != T()) return found->second;
    }
    return T();
}

}  // namespace

QVButton::QVButton()
    : textLayer_(adopt(QVText::New())),
      imageLayer_(adopt(QVImageLayer::New())),
      backgroundLayer_(adopt(QVImageStretchable::New())),
      touchUpInsideLock_(tapSlop * QXDevice::baseScale) {
    textLayer_->setTextAlign(QXAlign::Center);
    addChild(imageLayer_);
    addChild(backgroundLayer_, -1);
    addChild(textLayer_);

    QVLayer::setAutoresizesSubviews(true);
    // Node's version is called because the button's own setColor would also tint the picture's
    // sprite black.
    Node::setColor(Color::BLACK);
    // May redraw at once, so the three children have to exist by now.
    setTextColor(QXColor::Create()->init(Color::BLACK));
}

QVButton* QVButton::init(const Rect& frame) {
    Super::init(frame);
    return this;
}

QVButton* QVButton::init(std::string_view title) {
    setText(std::string(title));
    return this;
}

QVButton* QVButton::init(QXImage* image) {
    setImage(image);
    return this;
}

void QVButton::setText(const std::string& title, QVControlState state) {
    titles_[state] = title;
    redrawIfCurrent(state);
}

void QVButton::setTextColor(QXColor* color, QVControlState state) {
    textColors_[state] = color;
    redrawIfCurrent(state);
}

void QVButton::setImage(QXImage* image, QVControlState state) {
    images_[state] = image;
    redrawIfCurrent(state);
}

void QVButton::setBackgroundImage(QXImage* image, QVControlState state) {
    backgroundImages_[state] = image;
    redrawIfCurrent(state);
}

void QVButton::redrawIfCurrent(QVControlState state) {
    // Entries for other states wait until a redraw needs them. That includes a new normal entry on
    // which the current state falls back.
    if (state == getState()) setNeedsDisplay(true);
}

std::string QVButton::textForState(QVControlState state) const {
    return entryFor(titles_, state);
}

QXColor* QVButton::textColorForState(QVControlState state) const {
    return entryFor(textColors_, state);
}

QXImage* QVButton::imageForState(QVControlState state) const {
    return entryFor(images_, state);
}

QXImage* QVButton::backgroundImageForState(QVControlState state) const {
    return entryFor(backgroundImages_, state);
}

void QVButton::setFont(QXFont* font) {
    if (textLayer_) textLayer_->setFont(font);
}

void QVButton::setImageColor(QXColor* color) {
    imageLayer_->setColor(color);
}

void QVButton::setColor(Color color) {
    Super::setColor(color);
    imageLayer_->getSprite()->setColor(color);
}

void QVButton::setOpacity(uint8_t opacity) {
    // Remembered too, because a fade starts from what it reads here.
    Super::setOpacity(opacity);
    if (textLayer_) textLayer_->getLabel()->setOpacity(opacity);
}

void QVButton::setAdjustBackgroundImage(bool adjusts) {
    adjustBackgroundImage_ = adjusts;
    setNeedsDisplay(true);
}

void QVButton::setTextLayer(QVText* layer) {
    // Only the reference changes: the new layer is not added as a child, nor the old one removed.
    // Null is accepted, since the methods that use the title layer test for it.
    textLayer_ = layer;
}

void QVButton::setBackgroundLayer(QVImageStretchable* layer) {
    backgroundLayer_ = layer;
}

void QVButton::setEnabled(bool enabled) {
    Super::setEnabled(enabled);
    setNeedsDisplay(true);
}

void QVButton::setSelected(bool selected) {
    Super::setSelected(selected);
    // The state has to change before the redraw, which picks its entries by getState. Deselecting
    // goes to normal, whatever the state was.
    setState(selected ? QVControlStateSelected : QVControlStateNormal);
    setNeedsDisplay(true);
}

void QVButton::setHighlighted(bool highlighted) {
    Super::setHighlighted(highlighted);
    setNeedsDisplay(true);
}

void QVButton::setAnchorPoint(Vec2 anchor) {
    // The children draw at -size x anchor from their origins, so they need the button's anchor to
    // cover the same area as the button.
    if (textLayer_) textLayer_->setAnchorPoint(anchor);
    imageLayer_->setAnchorPoint(anchor);
    if (backgroundLayer_) backgroundLayer_->setAnchorPoint(anchor);
    Super::setAnchorPoint(anchor);
}

void QVButton::setContentSize(Size size) {
    Super::setContentSize(size);
    // QVLayer redraws on a new size only after the first entry; this call also sizes the children
    // before it.
    setNeedsDisplay(true);
}

void QVButton::layerDidAdd() {
    setNeedsDisplay(true);
    listenForTouches();
    Super::layerDidAdd();
}

void QVButton::setNeedsDisplay(bool flag) {
    Super::setNeedsDisplay(flag);
    const QVControlState state = getState();

    // The background goes first: it may take the size that the title had until now.
    if (backgroundLayer_) displayBackground();

    if (QXImage* image = imageForState(state)) {
        // With no image for the state or for normal, the picture layer keeps what it had.
        imageLayer_->setImage(image);
        imageLayer_->setContentSize(getContentSize());
    }

    if (!textLayer_) return;
    textLayer_->setTextColor(textColorForState(state));
    if (const std::string title = textForState(state); !title.empty()) {
        textLayer_->setContentSize(getContentSize());
        textLayer_->setText(title);
    }
    textLayer_->setVisible(true);
    // The insets shift the title without narrowing it. Left 10, right 4, top 2 and bottom 5 put it
    // at (6, 3); equal opposite insets cancel out.
    textLayer_->setPosition(
        Vec2(textEdgeInsets_.left - textEdgeInsets_.right, textEdgeInsets_.bottom - textEdgeInsets_.top));
}

void QVButton::displayBackground() {
    Size size = getContentSize();
    // An adjusted background fills the button. Otherwise each axis takes the preferred size, or
    // the title's where that is not positive: a preferred 120 x 0 with a title box of 80 x 30
    // gives 120 x 30. Without a title layer the missing axis becomes zero.
    if (!adjustBackgroundImage_) {
        const Size titleSize = textLayer_ ? textLayer_->getBoundingBox().size : Size::ZERO;
        size = backgroundLayer_->getPreferredSize();
        if (size.width <= 0) size.width = titleSize.width;
        if (size.height <= 0) size.height = titleSize.height;
    }
    backgroundLayer_->setContentSize(size);
    if (QXImage* image = backgroundImageForState(getState())) backgroundLayer_->setImage(image);
    backgroundLayer_->setVisible(true);
}

bool QVButton::onTouchBegan(Touch* touch) {
    if (!getParent()) {
        QX_DEBUG_LOG("[QVButton][%p] onTouchBegan - parent is null", static_cast<void*>(this));
        return false;
    }
    if (!isOnScreen() || !isEnabled() || !isTouchInside(touch)) return false;

    touchStartLocation_ = touch->getLocationInView();
    tracking_ = true;
    // The look changes before the event goes out, so targets find the button already highlighted.
    setPressed(true);
    sendActionsForControlEvents(QVControlEventTouchDown);
    return true;
}

void QVButton::onTouchMoved(Touch* touch) {
    // A button that is disabled or selected during the touch drops its highlight and sends no drag
    // events.
    if (!isEnabled() || !tracking_ || isSelected()) {
        if (isHighlighted()) setHighlighted(false);
        return;
    }

    const bool inside = isOnScreen() && isTouchInside(touch);
    // The highlight remembers on which side the finger was last. Leaving sends DragExit once,
    // further moves outside send DragOutside, and coming back sends DragEnter.
    if (inside == isHighlighted())
        return sendActionsForControlEvents(inside ? QVControlEventDragInside : QVControlEventDragOutside);
    setPressed(inside);
    sendActionsForControlEvents(inside ? QVControlEventDragEnter : QVControlEventDragExit);
}

void QVButton::onTouchEnded(Touch* touch) {
    tracking_ = false;
    setPressed(false);
    // A button that left the screen while it was held is no longer under the finger.
    if (!isOnScreen() || !isTouchInside(touch)) {
        sendActionsForControlEvents(QVControlEventTouchUpOutside);
    } else if (isTap(touch)) {
        // A release inside that fails isTap sends neither of the two events.
        sendActionsForControlEvents(QVControlEventTouchUpInside);
    }
}

void QVButton::onTouchCancelled(Touch*) {
    tracking_ = false;
    setPressed(false);
    sendActionsForControlEvents(QVControlEventTouchCancel);
}

void QVButton::setPressed(bool pressed) {
    // A selected button keeps its state while pressed, so it goes on showing the selected entries.
    // The state is set first because setHighlighted redraws.
    if (getState() != QVControlStateSelected) setState(pressed ? QVControlStateHighlighted : QVControlStateNormal);
    setHighlighted(pressed);
}

bool QVButton::isTap(const Touch* touch) const {
    const Vec2 start = touchStartLocation_;
    const Vec2 end = touch->getLocationInView();
    const Size reach = getContentSize() * touchUpInsideScale_;
    // Both limits must hold: the straight distance stays within the slop, and the move along each
    // axis within the scaled size. If touchUpInsideScale_ is 1, a button 10 high rejects a
    // vertical move of 12, although 12 is within a slop of 14.
    return start.distanceTo(end) <= touchUpInsideLock_ &&
           std::abs(std::abs(end.x) - std::abs(start.x)) <= reach.width &&
           std::abs(std::abs(end.y) - std::abs(start.y)) <= reach.height;
}

}  // namespace qorvex
