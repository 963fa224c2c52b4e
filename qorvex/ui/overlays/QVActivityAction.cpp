/*
 * Takes a sheet from its host's child list through a slide in to its dismissal and removal. The
 * `showInLayer` overloads end in the one with a frame, which sizes the sheet and adds it; entry
 * into the scene then registers the touch listener and starts the slide. `dismiss` works only
 * while `showing_` is set, which happens on that entry. The delegate is told of the steps from
 * inside these methods, so they hold a reference to the sheet where a notice or the removal could
 * drop the last one.
 */
#include "qorvex/ui/overlays/QVActivityAction.h"

#include "platform/engine/actions/Delay.h"
#include "platform/engine/actions/Ease.h"
#include "platform/engine/actions/FadeTo.h"
#include "platform/engine/actions/MoveTo.h"
#include "platform/engine/scene/ColorLayer.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXDevice.h"

namespace qorvex {
namespace {

using Animation = QVActivityActionAnimation;

constexpr int sheetTouchDepth = 2;
constexpr uint8_t shadowOpacity = 140;
constexpr float shadowSeconds = 0.3f;
constexpr float instantShadowSeconds = 0.1f;
constexpr float slideInSeconds = 0.2f;
constexpr float slideInRate = 5;
constexpr float slideOutSeconds = 0.3f;
constexpr float slideOutRate = 4;

bool slides(Animation animation) {
    return animation == Animation::Fall || animation == Animation::Top || animation == Animation::Bottom;
}

}  // namespace

QVActivityAction::QVActivityAction() : containerLayer_(adopt(QVLayer::New())) {
    addChild(containerLayer_, frontmostZOrder);
    QVLayer::setTouchDepth(sheetTouchDepth);
}

void QVActivityAction::show() {
    showInLayer(QVApplication::Instance()->keyWindow());
}

void QVActivityAction::showInLayer(QVLayer* host) {
    if (host) showInLayer(host, host->getBounds());
}

void QVActivityAction::showInLayer(QVLayer* host, Animation animation) {
    setShowAnimation(animation);
    showInLayer(host);
}

void QVActivityAction::showInLayer(QVLayer* host, const Rect& containerFrame) {
    if (!host) return;
    // The host does not own the sheet yet, so a delegate that lets go of it in the notice could
    // otherwise destroy it here.
    const RefPtr held(this);
    notify(&QVActivityActionDelegate::activityActionWillShow);

    const Size hostSize = host->getContentSize();
    // Both sizes must be set before the sheet joins the host, because the slide in computes its
    // path from them. The sheet covers the whole host, so touches beside the container still reach
    // it.
    containerLayer_->setFrame(containerFrame);
    setContentSize(hostSize);
    host->addChild(this);

    if (!backgroundShadow_) return;
    removeChild(shadowLayer_);
    shadowLayer_ = ColorLayer::create(Color::CLEAR, hostSize);
    addChild(shadowLayer_, backmostZOrder);
    shadowLayer_->runAction(FadeTo::create(shadowSeconds, shadowOpacity));
}

void QVActivityAction::layerDidAdd() {
    // One ahead, or the controls of the depth below, which have the same priority and registered first, would win.
    if (touchBlock_ && !touchListener_)
        addTouchListener(TouchMode::OneByOne, getTouchDepthPriority() - 1, swallowsTouches_);
    Super::layerDidAdd();

    showing_ = true;
    if (slides(showAnimation_)) slideIn();
}

// With a sheet 800 high, a container 200 high and an offset of 10, Top moves from 800 to 590,
// Bottom from -200 to 10 and Fall from 200 to 10.
void QVActivityAction::slideIn() {
    const float x = containerLayer_->getPositionX();
    const float height = containerLayer_->getHeight();
    float from = showAnimation_ == Animation::Fall ? height : -height;
    float to = containerOffset_.y;
    if (showAnimation_ == Animation::Top) {
        from = getHeight();
        to = getHeight() - height - containerOffset_.y;
    }

    containerLayer_->setPosition(Vec2(x, from));
    const Vec2 place(x, to);
    // The end sets the place outright, so the container rests there even if the movement was cut
    // short.
    entrance_.start(containerLayer_, Ease::out(MoveTo::create(slideInSeconds, place), slideInRate), [this, place] {
        containerLayer_->setPosition(place);
        notify(&QVActivityActionDelegate::activityActionDidShow);
    });
}

void QVActivityAction::dismiss() {
    if (!showing_) return;
    const RefPtr held(this);
    notify(&QVActivityActionDelegate::activityActionWillDismiss);
    if (dismissAnimation_ == Animation::Instant) return dismissInstantly();

    // Cleared before the slide out, so that another `dismiss` during it does nothing.
    showing_ = false;
    if (slides(dismissAnimation_)) slideOut();
    if (backgroundShadow_ && shadowLayer_) shadowLayer_->runAction(FadeTo::fadeOut(shadowSeconds));
}

void QVActivityAction::slideOut() {
    // Fall and Bottom share the second case: a container 200 high with a top margin of 20 ends at
    // -220.
    const float y =
        dismissAnimation_ == Animation::Top ? QXDevice::winHeight : -containerLayer_->getHeight() - margin_.top;
    auto* movement = Ease::in(MoveTo::create(slideOutSeconds, {containerLayer_->getPositionX(), y}), slideOutRate);
    exit_.start(containerLayer_, movement, [this] {
        // Leaving the host may release the last reference while this callback still runs.
        const RefPtr held(this);
        notify(&QVActivityActionDelegate::activityActionDidDismiss);
        leaveHost();
    });
}

void QVActivityAction::dismissInstantly() {
    if (shadowLayer_) shadowLayer_->runAction(FadeTo::fadeOut(instantShadowSeconds));
    notify(&QVActivityActionDelegate::activityActionDidDismiss);
    // The zero delay puts the removal off until the actions next run, so the sheet is not taken
    // from its parent in the middle of the call that dismissed it, such as its own touch handler.
    exit_.start(containerLayer_, Delay::create(0), [this] { leaveHost(); });
}

void QVActivityAction::leaveHost() {
    // A slide in that is still under way would otherwise finish later and report a sheet that has
    // already left.
    entrance_.cancel();
    removeFromParent();
}

void QVActivityAction::notify(void (QVActivityActionDelegate::*event)(QVActivityAction*)) {
    if (delegate_) (delegate_->*event)(this);
}

// Returning true claims the touch. One outside the sheet's own bounds is claimed but dismisses
// nothing.
bool QVActivityAction::onTouchBegan(Touch* touch) {
    if (!isOnScreen()) return false;
    if (!isTouchInside(touch)) return true;
    // The shadow node decides here, not the flag, so changing the flag after the sheet is shown
    // has no effect on touches.
    if (!autoDismiss_) return shadowLayer_ != nullptr;
    if (!containerLayer_->isTouchInside(touch)) dismiss();
    return true;
}

}  // namespace qorvex
