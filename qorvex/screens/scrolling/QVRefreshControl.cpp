#include "qorvex/screens/scrolling/QVRefreshControl.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/actions/CallFunction.h"
#include "platform/engine/actions/MoveTo.h"
#include "platform/engine/actions/RepeatForever.h"
#include "platform/engine/actions/RotateBy.h"
#include "platform/engine/actions/ScaleTo.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/actions/TintTo.h"
#include "platform/engine/graphics/DrawNode.h"
#include "platform/engine/graphics/Sprite.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/screens/tables/QVTableLayer.h"
#include "qorvex/ui/Skin.h"
#include "qorvex/ui/images/QVImageLayer.h"
#include "qorvex/ui/overlays/QVActivityIndicator.h"

namespace qorvex {
namespace {

constexpr float openHeight = 44;
constexpr float parkedDiscY = 88;
constexpr float discRadius = 14;
constexpr float iconSize = 16;
constexpr float spinnerSize = 25;

// A pull is complete after a lead in plain points and a stretch in design units.
constexpr float pullLead = 43;
constexpr float pullStretch = 53;

constexpr float tintDuration = 0.06f;
constexpr float parkDuration = 0.3f;
constexpr float turnDuration = 1.5f;

void pulse(Node* node, float peak) {
    node->runAction(Sequence::create({ScaleTo::create(0.1f, peak), ScaleTo::create(0.2f, 1)}));
}

}  // namespace

QVRefreshControl::QVRefreshControl()
    : tintColor_(QXColor::Create()->init(95, 208, 125, 255)),
      backgroundColor_(QXColor::Create()->init(40, 40, 40, 255)) {}

QVRefreshControl* QVRefreshControl::initInScrollLayer(QVScrollLayer* scrollLayer) {
    return initInScrollLayer(scrollLayer, nullptr);
}

QVRefreshControl* QVRefreshControl::initInScrollLayer(QVScrollLayer* scrollLayer, QVLayer* customLayer) {
    const float scale = QXDevice::baseScale;
    scrollLayer_ = scrollLayer;
    placeAtTop();
    setAutoresizingMask(QVAutoresizing::Width);
    scrollLayer->addChild(this, frontmostZOrder, QVScrollLayer::fixedChildTag);
    if (!customLayer) return this;

    customLayer_ = customLayer;
    customLayer->setPosition(Vec2(getWidth() / 2, openHeight / 2 * scale));
    customLayer->setHidden(true);
    if (auto* spinner = kindCast<QVActivityIndicator>(customLayer)) {
        spinner->setContentSize(Size(spinnerSize, spinnerSize) * scale);
        spinner->startAnimating();
    }
    addChild(customLayer);
    return this;
}

void QVRefreshControl::placeAtTop() {
    const float height = openHeight * QXDevice::baseScale;
    restingInset_ = scrollLayer_->getContainerInset();
    setFrame({0, scrollLayer_->getHeight() + restingInset_.top - height, scrollLayer_->getWidth(), height});
}

void QVRefreshControl::setTintColor(QXColor* color) {
    tintColor_ = color;
}

void QVRefreshControl::setBackgroundColor(QXColor* color) {
    backgroundColor_ = color;
}

void QVRefreshControl::layerDidAdd() {
    Super::layerDidAdd();
    const float scale = QXDevice::baseScale;

    circleNode_ = DrawNode::create();
    circleNode_->drawDot(Vec2::ZERO, discRadius * scale,
                         backgroundColor_ ? backgroundColor_->getColor4B() : Color::CLEAR);
    circleNode_->setPosition(getWidth() / 2, parkedDiscY * scale);
    circleNode_->setAnchorPoint({0.5f, 0.5f});
    circleNode_->setOpacity(0);
    addChild(circleNode_);

    iconLayer_ = QVImageLayer::Create()->init(skinPath("QVRefreshControl", "icon_refresh.png"));
    iconLayer_->setContentSize(Size(iconSize, iconSize) * scale);
    circleNode_->addChild(iconLayer_);
    Sprite* icon = iconLayer_->getSprite();
    icon->setOpacity(0);
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setPosition(Vec2::ZERO);
}

void QVRefreshControl::beginRefreshing() {
    if (refreshing_ || !scrollLayer_) return;
    if (customLayer_) customLayer_->setHidden(false);
    const Vec2 offset = scrollLayer_->getContainerOffset();
    setInsetTop(restingInset_.top + openHeight * QXDevice::baseScale);
    scrollLayer_->setContainerOffset(offset, true);
    refreshing_ = true;
    armed_ = false;
}

void QVRefreshControl::endRefreshing() {
    if (!std::exchange(refreshing_, false)) return;
    if (customLayer_) customLayer_->setHidden(true);
    setInsetTop(restingInset_.top);
    if (!circleNode_) return;

    auto* park = MoveTo::create(parkDuration, {circleNode_->getPositionX(), parkedDiscY * QXDevice::baseScale});
    circleNode_->runAction(Sequence::create({park, CallFunction::create([this] {
                                                 if (refreshing_) return;  // it has begun again meanwhile
                                                 iconLayer_->stopAllActions();
                                                 setInsetTop(restingInset_.top);
                                             })}));
}

void QVRefreshControl::setInsetTop(float top) {
    if (!scrollLayer_) return;
    QVEdgeInsets inset = restingInset_;
    inset.top = top;
    const bool wasAdjusting = std::exchange(adjustingInset_, true);
    scrollLayer_->setContainerInset(inset);
    adjustingInset_ = wasAdjusting;
}

void QVRefreshControl::reloadContentInset() {
    if (!adjustingInset_ && scrollLayer_) placeAtTop();
}

void QVRefreshControl::reloadContentOffset() {
    if (!isEnabled() || offsetGuard_ || !scrollLayer_) return;
    const float distance = distanceFromTop();
    if (refreshing_) {
        offsetGuard_ = true;
        holdOpen(distance);
        offsetGuard_ = false;
        return;
    }

    const bool isPastTop = distance < 0;
    if (armed_ != isPastTop) return;
    if (!armed_) {
        armed_ = true;
        headerCheckDone_ = false;
    }
    if (circleNode_) followPull(distance);
}

float QVRefreshControl::distanceFromTop() const {
    const float offset = scrollLayer_->getContainerOffset().y;
    const float distance =
        scrollLayer_->getContainer()->getUISpace()
            ? -offset - restingInset_.top
            : offset - scrollLayer_->getHeight() + scrollLayer_->getContainerSize().height + restingInset_.top;
    return std::floor(distance) + 1;
}

void QVRefreshControl::holdOpen(float distance) {
    const float open = openHeight * QXDevice::baseScale;
    if (distance > 0 && hasSectionHeaders_) setInsetTop(restingInset_.top);
    if (distance >= 0 || distance < -open) return;

    if (scrollLayer_->getDragging()) {
        if (headerCheckDone_ && hasSectionHeaders_) setInsetTop(restingInset_.top - distance);
        return;
    }

    if (!std::exchange(headerCheckDone_, true)) hasSectionHeaders_ = tableHasSectionHeaders();
    // The distance falls a point short of the gap. Taken as it is, it would close the gap by that much at every frame.
    const float top = restingInset_.top + (hasSectionHeaders_ ? std::min(1 - distance, open) : open);
    if (top == scrollLayer_->getContainerInset().top) return;
    setInsetTop(top);
    const bool hangsDown = scrollLayer_->getContainer()->getUISpace();
    const float y = hangsDown ? top : scrollLayer_->getHeight() - (scrollLayer_->getContainerSize().height + top);
    scrollLayer_->setContainerOffset({0, y}, true);
}

bool QVRefreshControl::tableHasSectionHeaders() const {
    const auto* table = kindCast<QVTableLayer>(scrollLayer_);
    for (long section = 0; table && section < table->numberOfSections(); ++section) {
        if (table->rectForHeaderOfSection(section).size.height != 0) return true;
    }
    return false;
}

void QVRefreshControl::followPull(float distance) {
    const float scale = QXDevice::baseScale;
    const float open = openHeight * scale;
    const float stretch = -(distance + pullLead);
    Sprite* icon = iconLayer_->getSprite();

    if (stretch <= 0) {
        icon->setColor(Color::WHITE);
    } else if (stretch < pullStretch * scale) {
        icon->runAction(TintTo::create(tintDuration, Color::WHITE));
    } else {
        if (tintColor_) icon->runAction(TintTo::create(tintDuration, tintColor_->getColor3B()));
        if (!scrollLayer_->getDragging()) return trigger();
    }

    const auto setAlpha = [this](float alpha) {
        circleNode_->setOpacity(static_cast<uint8_t>(alpha * 255));
        iconLayer_->setAlpha(alpha);
    };
    if (distance < -open) {
        const float growth = (distance / -open - 1) / 3.5f;
        const float shift = growth * circleNode_->getContentSize().width / 2;
        circleNode_->setScale(1 + growth);
        circleNode_->setPosition(getWidth() / 2 + shift, 21 * scale + shift);
        icon->setRotation(growth * 360);
        setAlpha(1);
        return;
    }

    circleNode_->setPosition(getWidth() / 2, distance + 65 * scale);
    circleNode_->setScale(1);
    icon->setRotation(0);
    if (std::abs(distance) > open / 2) {
        setAlpha(std::min(std::abs(distance) / open * 2 - 1, 1.0f));
    } else if (customLayer_) {
        setAlpha(0);
    }
}

void QVRefreshControl::trigger() {
    if (customLayer_) {
        circleNode_->setScale(1);
        circleNode_->setPosition(getWidth() / 2, parkedDiscY * QXDevice::baseScale);
        iconLayer_->getSprite()->setRotation(0);
        customLayer_->setHidden(false);
        customLayer_->setScale(1.4f);
        pulse(customLayer_, 1.6f);
    } else {
        pulse(circleNode_, 1.3f);
        iconLayer_->runAction(RepeatForever::create(RotateBy::create(turnDuration, 360)));
    }
    refreshing_ = true;
    armed_ = false;
    sendActionsForControlEvents(QVControlEventValueChanged);
}

}  // namespace qorvex
