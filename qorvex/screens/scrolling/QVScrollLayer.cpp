#include "qorvex/screens/scrolling/QVScrollLayer.h"

#include <algorithm>
#include <cmath>

#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/runtime/QXDebug.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/screens/scrolling/QVRefreshControl.h"
#include "qorvex/screens/scrolling/QVScrollKnob.h"
#include "qorvex/ui/overlays/QVActivityIndicator.h"

namespace qorvex {
namespace {

constexpr char tickKey[] = "tick";
constexpr char zoomKey[] = "zoomScale";
constexpr unsigned twoBits = 3;

// What is left, after each frame, of a throw's speed and of an animated scroll's way.
constexpr float tickDecay = 0.88f;
constexpr float scrollToPrecision = 0.1f;
constexpr float smallestThrowStep = 2;
constexpr double shortestThrowTime = 1.0 / 60;

constexpr float pullReach = 50;
constexpr float bounceShareOfThrow = 0.4f;
constexpr float fastestBounce = 3600;
constexpr float springTension = 2.5f;
constexpr float springDamping = 0.3f;
constexpr double longestSpringStep = 0.05;

constexpr float pageFlickSpeed = 800;
constexpr float pageShareOfView = 0.9f;
constexpr float edgeScrollZone = 25;
constexpr float edgeScrollStep = 10;
constexpr float zoomDuration = 0.15f;
constexpr float knobThickness = 7;
constexpr float spinnerSize = 30;

float largerComponent(Vec2 vector) {
    return std::max(std::abs(vector.x), std::abs(vector.y));
}

/// The nearer of the two page boundaries around `offset`.
float snapToPage(float offset, float pageLength, float contentLength) {
    const float position = finiteOrZero(offset / pageLength);
    const float page = std::floor(position);
    const bool nextIsNearer = page - position + 1 < 0.5f;
    const bool nextExists = page + 1 < std::floor(finiteOrZero(contentLength / pageLength));
    return pageLength * (nextIsNearer && nextExists ? page + 1 : page);
}

}  // namespace

QVScrollLayer::QVScrollLayer() : container_(QVLayer::Create()) {
    setTouchPriority(-100);
    setClipsToBounds(true);
    setSwallowsTouches(false);

    container_->setUISpace(true);
    container_->setAnchorPoint({0, 1});
    Super::addChild(container_, 0, noTag);
}

QVScrollLayer::~QVScrollLayer() {
    if (refreshControl_) refreshControl_->setScrollLayer(nullptr);
}

QVScrollLayer* QVScrollLayer::init(const Rect& frame) {
    Super::init(frame);
    container_->setPosition(Vec2(frame.size.width / 2, frame.size.height));
    if (!vertical_.knob) {
        horizontal_.knob = addKnob();
        vertical_.knob = addKnob();
    }
    return this;
}

QVScrollKnob* QVScrollLayer::addKnob() {
    auto* knob = QVScrollKnob::Create()->init(this);
    knob->setHidden(true);
    knob->setOpacity(0);
    addChild(knob, frontmostZOrder, fixedChildTag);
    return knob;
}

void QVScrollLayer::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    child->setIgnoresAnchorForPosition(true);
    if (child == container_ || tag == fixedChildTag) {
        Super::addChild(child, localZOrder, tag);
    } else {
        container_->addChild(child, localZOrder, tag);
    }
}

void QVScrollLayer::setUISpace(bool uiSpace) {
    Super::setUISpace(uiSpace);
    container_->setUISpace(uiSpace);
    container_->setAnchorPoint(uiSpace ? Vec2(0, 1) : Vec2::ZERO);
    _updateScrollKnobs();
}

void QVScrollLayer::layerDidAdd() {
    listenForTouches();
    Super::layerDidAdd();
}

void QVScrollLayer::layoutSublayers() {
    _setContainerOffset(unfixedOffset_);
    _updateScrollKnobs();
}

void QVScrollLayer::cleanUp() {
    Super::cleanUp();
    // The tick has gone with the other timers, so the next entry shows what was under way as finished.
    if (animation_ == Animation::ScrollTo) unfixedOffset_ = _fixProposedContainerOffset(destinationOffset_);
    bouncing_ = false;
    animation_ = Animation::None;
}

// The content

Size QVScrollLayer::getContainerSize() const {
    return {container_->getWidth() * container_->getScaleX(), container_->getHeight() * container_->getScaleY()};
}

void QVScrollLayer::setContainerSize(Size size) {
    container_->setContentSize(size);
}

void QVScrollLayer::setContainerInset(QVEdgeInsets inset) {
    if (inset == containerInset_) return;
    containerInset_ = inset;
    if (!_pulling() && !dragging_) setContainerOffset(getContainerOffset());
    if (refreshControl_) refreshControl_->reloadContentInset();
}

Vec2 QVScrollLayer::getContainerOffset() const {
    const Vec2 offset = unfixedOffset_ + getBounceOffset() + getPullOffset();
    return {std::round(offset.x), std::round(offset.y)};
}

void QVScrollLayer::setContainerOffset(Vec2 offset) {
    const RefPtr self(this);  // the delegate may remove this layer
    _setContainerOffset(_fixProposedContainerOffset(offset));
    if (const RefPtr control = refreshControl_) control->reloadContentOffset();
    layoutSublayers();
}

void QVScrollLayer::setContainerOffset(Vec2 offset, QXAnimated animated) {
    destinationOffset_ = offset;
    if (animated) {
        _startTimer(Animation::ScrollTo);
    } else {
        setContainerOffset(offset);
    }
}

void QVScrollLayer::_setContainerOffset(Vec2 offset) {
    unfixedOffset_ = offset;
    container_->setPosition(getContainerOffset());
    if (delegate) delegate->scrollLayerDidScroll(this);
}

Vec2 QVScrollLayer::_fixProposedContainerOffset(Vec2 offset) const {
    const Size content = getContainerSize();
    const float spareWidth = getWidth() - content.width;
    const float spareHeight = getHeight() - (content.height + containerInset_.top);
    return {std::clamp(offset.x, std::min(spareWidth, 0.0f), std::max(spareWidth, 0.0f)),
            spareHeight < 0 ? std::clamp(offset.y, spareHeight, 0.0f) : spareHeight};
}

Vec2 QVScrollLayer::getPullOffset() const {
    if (pagingEnabled_) return {x_.offset(), 0};
    return bounces_ ? Vec2(x_.offset(), y_.offset()) : Vec2::ZERO;
}

Vec2 QVScrollLayer::getBounceOffset() const {
    if (!bouncing_) return Vec2::ZERO;
    if (pagingEnabled_) return {bounceOffset_.x, 0};
    return bounces_ ? bounceOffset_ : Vec2::ZERO;
}

Rect QVScrollLayer::getVisibleRect() const {
    return {-getContainerOffset(), getBoundingBox().size};
}

Rect QVScrollLayer::getViewRect() const {
    Size size = getContentSize();
    for (const Node* node = this; node; node = node->getParent()) {
        size = {size.width * node->getScaleX(), size.height * node->getScaleY()};
    }
    const Vec2 flipped(std::min(size.width, 0.0f), std::min(size.height, 0.0f));
    return {convertToWorldSpace(Vec2::ZERO) + flipped, {std::abs(size.width), std::abs(size.height)}};
}

// Scrolling by command

float QVScrollLayer::topDestinationOffset() const {
    return getVisibleRect().size.height - getContainerSize().height;
}

void QVScrollLayer::scrollToTop(QXAnimated animated) {
    setContainerOffset({0, topDestinationOffset()}, animated);
}

void QVScrollLayer::scrollToBottom(QXAnimated animated) {
    setContainerOffset({0, getContainerSize().height}, animated);
    setNeedsDisplay(true);
}

void QVScrollLayer::scrollRectToVisible(const Rect& rect, QXAnimated animated) {
    const Rect visible = getVisibleRect();
    if (rect.minY() < visible.minY()) {
        setContainerOffset({0, -rect.minY()}, animated);
    } else if (rect.maxY() > visible.maxY()) {
        setContainerOffset({0, visible.size.height - rect.maxY()}, animated);
    }
}

void QVScrollLayer::pageDown(QXObject*) {
    scrollByPage(1);
}

void QVScrollLayer::pageUp(QXObject*) {
    scrollByPage(-1);
}

void QVScrollLayer::scrollByPage(float direction) {
    const float page = std::round(getVisibleRect().size.height * pageShareOfView);
    setContainerOffset(getContainerOffset() + Vec2(0, direction * page), true);
}

void QVScrollLayer::beginContinuousScrollForDragAtPoint(Vec2 point, QXAnimated animated) {
    const float zone = edgeScrollZone * QXDevice::baseScale;
    if (point.y > zone && point.y < getBoundingBox().size.height - zone) return endContinuousScroll(animated);
    continuousScrollPoint_ = point;
    _startTimer(Animation::EdgeScroll);
}

void QVScrollLayer::endContinuousScroll(QXAnimated) {
    if (animation_ == Animation::EdgeScroll) _stopTimer();
}

// Zoom

void QVScrollLayer::setZoomScale(float scale) {
    if (getZoomScale() == scale) return;
    const RefPtr self(this);
    const Vec2 oldFocus = convertToWorldSpace(getContentSize().center());
    const Vec2 focusInContent = container_->convertToNodeSpace(oldFocus);
    container_->setScale(std::max(minZoomScale_, std::min(maxZoomScale_, scale)));
    Vec2 shift = oldFocus - container_->convertToWorldSpace(focusInContent);
    if (container_->getUISpace()) shift.y = -shift.y;  // the world's y grows upwards, this offset's downwards

    if (delegate) delegate->scrollLayerDidZoom(this);
    setContainerOffset(container_->getPosition() + shift);
}

void QVScrollLayer::setZoomScale(float scale, QXAnimated animated) {
    setZoomScaleInDuration(scale, animated ? zoomDuration : 0);
}

void QVScrollLayer::setZoomScaleInDuration(float scale, float seconds) {
    if (seconds <= 0) return setZoomScale(scale);
    if (getZoomScale() != scale) runAction(Tween::create(seconds, zoomKey, getZoomScale(), scale));
}

void QVScrollLayer::tweenDidUpdate(const std::string&, float value) {
    setZoomScale(value);
}

// Accessories

QVActivityIndicator* QVScrollLayer::getActivityIndicator() {
    if (!activityIndicator_) {
        activityIndicator_ = QVActivityIndicator::Create()->init(QVActivityIndicatorStyle::Light);
        activityIndicator_->setContentSize(Size(spinnerSize, spinnerSize) * QXDevice::baseScale);
        addChild(activityIndicator_, 0, fixedChildTag);
    }
    activityIndicator_->setPosition(getContentSize().center());
    return activityIndicator_;
}

void QVScrollLayer::setRefreshControl(QVRefreshControl* control) {
    if (control == refreshControl_) return;
    if (refreshControl_) {
        refreshControl_->endRefreshing();
        refreshControl_->setScrollLayer(nullptr);
        refreshControl_->removeFromParent();
    }
    refreshControl_ = control;
    if (control && !control->getScrollLayer()) control->initInScrollLayer(this);
}

// Dragging

bool QVScrollLayer::onTouchBegan(Touch* touch) {
    if (!getParent()) QX_DEBUG_LOG("[QVScrollLayer][%p] onTouchBegan - parent is null", static_cast<void*>(this));
    if (!isOnScreen()) return false;
    touchStartPoint_ = convertTouchToNodeSpace(touch);
    if (!getBounds().contains(touchStartPoint_)) return false;
    beginGestureWithEvent(nullptr);
    return true;
}

void QVScrollLayer::onTouchMoved(Touch* touch) {
    if (isVisible() && dragging_) scrollWheel(touch);
}

void QVScrollLayer::onTouchEnded(Touch*) {
    if (isVisible()) endGestureWithEvent(nullptr);
}

void QVScrollLayer::onTouchCancelled(Touch*) {
    endGestureWithEvent(nullptr);
}

void QVScrollLayer::beginGestureWithEvent(QXEvent*) {
    if (delegate) delegate->scrollLayerWillBeginDragging(this);
    if (!bounces_) return;
    dragging_ = true;
    throwing_ = false;
}

void QVScrollLayer::scrollWheel(Touch* touch) {
    if (!scrollEnabled_) return;
    throwing_ = false;
    _stopTimer();

    const Size content = getContainerSize();
    Vec2 delta;
    if (alwaysBounceHorizontal_ || _horizontalScrollKnobNeededForContentSize(content)) delta.x = touch->getDelta().x;
    if (alwaysBounceVertical_ || _verticalScrollKnobNeededForContentSize(content)) {
        delta.y = reverseVerticalTouch_ ? touch->getDelta().y : -touch->getDelta().y;
    }
    if (largerComponent(delta) > 0.00001f) {
        dragDelta_ = delta;
        dragTime_ = QXDate::timeNow();
    }

    const Vec2 step(delta.x, -delta.y);
    const Vec2 proposed = unfixedOffset_ + Vec2(x_.pulling ? x_.amount : step.x, y_.pulling ? y_.amount : step.y);
    const Vec2 allowed = _fixProposedContainerOffset(proposed);
    if (dragging_) {
        x_.drag(step.x, proposed.x != allowed.x);
        y_.drag(step.y, proposed.y != allowed.y);
    }
    setContainerOffset(allowed);
}

void QVScrollLayer::Pull::drag(float step, bool overshoots) {
    if (overshoots && !pulling) {
        amount = step;
    } else if (overshoots) {
        // The band resists more the further it is stretched, and gives way freely on the way back.
        const float reach = pullReach * QXDevice::baseScale * QXDevice::baseScale;
        amount += step * amount < 0 ? step : step * std::exp(-std::abs(amount) / reach);
    }
    pulling = overshoots;
}

void QVScrollLayer::endGestureWithEvent(QXEvent*) {
    if (!bounces_) {
        // No spring takes the overshoot over, and the next drag would have to undo it before anything moved.
        x_ = y_ = {};
        return container_->setPosition(getContainerOffset());
    }
    dragging_ = false;
    if (pagingEnabled_) {
        _pageSnapAnimation();
    } else {
        _startThrow();
    }
    if (delegate) delegate->scrollLayerDidEndDraggingWillDecelerate(this, throwing_);
}

// Motion

Vec2 QVScrollLayer::releaseVelocity() const {
    return dragDelta_ / static_cast<float>(std::max(QXDate::timeNow() - dragTime_, shortestThrowTime));
}

void QVScrollLayer::_startThrow() {
    if (throwing_ || (!_pulling() && largerComponent(dragDelta_) < smallestThrowStep)) return;
    throwing_ = true;
    throwVelocity_ = releaseVelocity();
    _startTimer(Animation::Throw);

    const auto handOverToSpring = [this](Pull& pull, float& velocity, float& bounce) {
        if (!std::exchange(pull.pulling, false)) return;
        if (pull.amount * velocity < 0) velocity = 0;
        _startBounce();
        bounce = pull.amount;
    };
    handOverToSpring(x_, throwVelocity_.x, bounceOffset_.x);
    handOverToSpring(y_, throwVelocity_.y, bounceOffset_.y);
}

void QVScrollLayer::_pageSnapAnimation() {
    const Vec2 offset = getContainerOffset();
    const Size content = getContainerSize();
    Vec2 destination(snapToPage(offset.x, getWidth(), content.width),
                     snapToPage(offset.y, getHeight(), content.height));

    const float speed = releaseVelocity().x / QXDevice::baseScaleX;
    if (std::abs(speed) > pageFlickSpeed) destination.x += std::copysign(getWidth(), speed);

    if (destination == offset) return;
    if (offset.x > 0 || std::abs(offset.x) + getWidth() > content.width) return _startThrow();
    setContainerOffset(destination, true);
}

void QVScrollLayer::_startTimer(Animation animation) {
    animation_ = animation;
    lastTickTime_ = QXDate::timeNow();
    bouncing_ = false;
    unschedule(tickKey);
    schedule(tickKey, [this](float elapsed) { tick(elapsed); });
}

void QVScrollLayer::_stopTimer() {
    unschedule(tickKey);
    bouncing_ = false;
    animation_ = Animation::None;
    container_->setPosition(getContainerOffset());
    _updateScrollKnobs();
}

void QVScrollLayer::tick(float) {
    const RefPtr self(this);
    _updateBounce();
    switch (animation_) {
    case Animation::None: return;
    case Animation::Throw: return stepThrow();
    case Animation::ScrollTo: return stepScrollTo();
    case Animation::EdgeScroll: return stepEdgeScroll();
    }
}

void QVScrollLayer::stepThrow() {
    const double now = QXDate::timeNow();
    const auto elapsed = static_cast<float>(now - lastTickTime_);
    const Vec2 offset = unfixedOffset_ + Vec2(throwVelocity_.x, -throwVelocity_.y) * elapsed;
    if (_fixProposedContainerOffset(offset) != offset) _startBounce();
    setContainerOffset(offset);
    lastTickTime_ = now;
    throwVelocity_ = throwVelocity_ * tickDecay;

    const bool isSpent = throwing_ && !_pulling() && !bouncing_ && largerComponent(throwVelocity_) < 1;
    if (isSpent && animation_ == Animation::Throw) endDeceleration();
}

void QVScrollLayer::stepScrollTo() {
    const Vec2 from = unfixedOffset_;
    const Vec2 to = _fixProposedContainerOffset(from * tickDecay + destinationOffset_ * (1 - tickDecay));
    const Vec2 destination = destinationOffset_;
    setContainerOffset(to);
    // The delegate may have chosen another destination meanwhile.
    if (largerComponent(to - from) >= scrollToPrecision || destination != destinationOffset_) return;
    _stopTimer();
    setContainerOffset(destinationOffset_);
}

void QVScrollLayer::stepEdgeScroll() {
    const float zone = edgeScrollZone * QXDevice::baseScale;
    const float fromBottom = continuousScrollPoint_.y;
    const float fromTop = getBoundingBox().size.height - fromBottom;
    const auto stepAt = [zone](float distance) {
        return edgeScrollStep * (1 - std::clamp(distance, 0.0f, zone) / zone);
    };
    setContainerOffset(unfixedOffset_ + Vec2(0, fromBottom <= zone ? stepAt(fromBottom) : -stepAt(fromTop)));
}

void QVScrollLayer::_startBounce() {
    if (std::exchange(bouncing_, true)) return;
    const auto limit = [](float speed) {
        return std::clamp(bounceShareOfThrow * speed, -fastestBounce, fastestBounce);
    };
    bounceOffset_ = Vec2::ZERO;
    bounceVelocity_ = {limit(throwVelocity_.x), limit(-throwVelocity_.y)};
    bounceTime_ = lastTickTime_;
}

void QVScrollLayer::_updateBounce() {
    if (!bouncing_) return;
    const double now = QXDate::timeNow();
    const auto elapsed = static_cast<float>(std::clamp(now - bounceTime_, 0.0, longestSpringStep));
    const auto spring = [elapsed](float& offset, float& velocity) {
        if (offset != 0) velocity -= springTension * offset + springDamping * velocity;
        offset += elapsed * velocity;
    };
    spring(bounceOffset_.x, bounceVelocity_.x);
    spring(bounceOffset_.y, bounceVelocity_.y);
    bounceTime_ = now;

    if (largerComponent(bounceOffset_) < 1 && largerComponent(bounceVelocity_) < 1) endDeceleration();
    _updateScrollKnobs();
}

void QVScrollLayer::endDeceleration() {
    _stopTimer();
    if (delegate) delegate->scrollLayerDidEndDecelerating(this);
}

// Indicators

void QVScrollLayer::setVerticalScrollIndicatorVisibility(QVScrollLayerIndicatorVisibility visibility) {
    vertical_.visibility = static_cast<QVScrollLayerIndicatorVisibility>(static_cast<unsigned>(visibility) & twoBits);
}

void QVScrollLayer::setHorizontalScrollIndicatorVisibility(QVScrollLayerIndicatorVisibility visibility) {
    horizontal_.visibility = static_cast<QVScrollLayerIndicatorVisibility>(static_cast<unsigned>(visibility) & twoBits);
}

QVEdgeInsets QVScrollLayer::getScrollIndicatorInsets() const {
    return {.bottom = horizontal_.showing ? horizontal_.knob->getHeight() : 0,
            .right = vertical_.showing ? vertical_.knob->getWidth() : 0};
}

void QVScrollLayer::setScrollIndicatorStyle(QVScrollLayerIndicatorStyle style) {
    indicatorStyle_ = style & twoBits;
    if (!vertical_.knob) return;
    vertical_.knob->setScrollIndicatorStyle(style);
    horizontal_.knob->setScrollIndicatorStyle(style);
}

void QVScrollLayer::mouseDownOnSubview(QXEvent*, QVLayer* subview) {
    setKnobPressed(subview, true);
}

void QVScrollLayer::mouseUpFromSubview(QXEvent*, QVLayer* subview) {
    setKnobPressed(subview, false);
}

void QVScrollLayer::mouseEnteredOnSubview(QXEvent*, QVLayer*) {
    pointerInside_ = true;
    _updateScrollKnobs();
}

void QVScrollLayer::setKnobPressed(const QVLayer* subview, bool pressed) {
    if (subview != vertical_.knob && subview != horizontal_.knob) return;
    knobPressed_ = pressed;
    _updateScrollKnobs();
}

bool QVScrollLayer::_verticalScrollKnobNeededForContentSize(Size size) const {
    return size.height > getBoundingBox().size.height;
}

bool QVScrollLayer::_horizontalScrollKnobNeededForContentSize(Size size) const {
    return size.width > getBoundingBox().size.width;
}

bool QVScrollLayer::wantsToShow(const Indicator& indicator) const {
    const bool animating = animation_ != Animation::None;
    switch (indicator.visibility) {
    case QVScrollLayerIndicatorVisibility::Never: return false;
    case QVScrollLayerIndicatorVisibility::WhileAnimating: return animating;
    case QVScrollLayerIndicatorVisibility::WhileAnimatingOrPointed: return animating || pointerInside_ || knobPressed_;
    default: return true;
    }
}

void QVScrollLayer::_updateScrollKnobs(QXAnimated) {
    if (!vertical_.knob) return;
    const Size view = getBoundingBox().size;
    const float thickness = knobThickness * QXDevice::baseScale;
    const bool needsVertical = _verticalScrollKnobNeededForContentSize(getContainerSize());
    const bool needsHorizontal = _horizontalScrollKnobNeededForContentSize(getContainerSize());

    const float bottom = (needsHorizontal ? thickness : 0) + resizeKnobSize_.height;
    const float right = (needsVertical ? thickness : 0) + resizeKnobSize_.width;
    vertical_.knob->setFrame({std::round(view.width - thickness), std::round(bottom), thickness, view.height - bottom});
    horizontal_.knob->setFrame({0, 0, view.width - right, thickness});

    const struct {
        QVScrollLayerIndicator axis;
        Indicator& indicator;
        bool showed;
        bool shows;
    } axes[] = {
        {QVScrollLayerIndicator::Vertical, vertical_, vertical_.showing, needsVertical && wantsToShow(vertical_)},
        {QVScrollLayerIndicator::Horizontal, horizontal_, horizontal_.showing,
         needsHorizontal && wantsToShow(horizontal_)},
    };
    using Event = void (QVScrollLayerDelegate::*)(QVScrollLayer*, QVScrollLayerIndicator);
    const auto announce = [&](Event show, Event hide) {
        for (const auto& each : axes) {
            if (delegate && each.shows != each.showed) (delegate->*(each.shows ? show : hide))(this, each.axis);
        }
    };

    announce(&QVScrollLayerDelegate::scrollLayerWillShowScrollIndicator,
             &QVScrollLayerDelegate::scrollLayerWillHideScrollIndicator);
    for (const auto& each : axes) {
        each.indicator.knob->setOpacity(255);
        each.indicator.knob->setHidden(!each.shows);
        each.indicator.showing = each.shows;
    }
    announce(&QVScrollLayerDelegate::scrollLayerDidShowScrollIndicator,
             &QVScrollLayerDelegate::scrollLayerDidHideScrollIndicator);
    for (const auto& each : axes) {
        if (each.shows) each.indicator.knob->setNeedsLayout();
    }
}

}  // namespace qorvex
