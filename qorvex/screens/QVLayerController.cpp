/*
 * Runs a screen's layer and the modal presentation of one screen by another. Presenting moves
 * `modalState_` from `None` through `Arriving` to `Shown`, and dismissing takes it through
 * `Leaving` back to `None`; the slides finish those steps through callbacks. Appearance calls run
 * subclass code that may present or dismiss again, so the state is checked anew after them. The
 * presenter also hides what its modal covers and works out, across the whole window, which
 * presented layers may be visible.
 */
#include "qorvex/screens/QVLayerController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/actions/Ease.h"
#include "platform/engine/actions/MoveTo.h"
#include "platform/engine/actions/ScaleTo.h"
#include "platform/engine/actions/Spawn.h"
#include "platform/engine/input/Acceleration.h"
#include "qorvex/foundation/values/QXContext.h"
#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/screens/navigation/QVNavigationBar.h"
#include "qorvex/screens/navigation/QVNavigationController.h"
#include "qorvex/screens/navigation/QVRevealSideLayerController.h"
#include "qorvex/ui/text/QVText.h"

namespace qorvex {
namespace {

constexpr float slideSeconds = 0.25f;
constexpr float slideEaseRate = 4;
constexpr float shrunkScale = 0.9f;
/// Of the layer's width.
constexpr float shrunkMargin = 0.05f;

constexpr double shakeThreshold = 1.8f;
constexpr double shakePauseSeconds = 0.5;

}  // namespace

QVLayerController::~QVLayerController() {
    detachLayer();
    if (!modalLayerController_) return;
    // Set before the layers are settled: a controller still counted as `Shown` would keep the
    // screens behind its modal hidden.
    modalState_ = ModalState::None;
    showCoveredLayer();
    takeModalLayerOffWindow();
}

QVLayer* QVLayerController::getLayer() {
    if (!layer_) loadLayer();
    return layer_;
}

void QVLayerController::setLayer(QVLayer* layer) {
    if (!layer || layer == layer_) return;
    detachLayer();
    layer_ = layer;
    layer->_setLayerController(this);
    // The callback holds a bare `this`, so `detachLayer` has to clear it before the controller is
    // destroyed or changes its layer.
    layer->firstEnterCallback = [this] { firstEnterLayer(); };
}

void QVLayerController::detachLayer() {
    // The layer may have been given to another controller meanwhile, whose link and callback must
    // stay.
    if (!layer_ || layer_->getLayerController() != this) return;
    layer_->_setLayerController(nullptr);
    layer_->firstEnterCallback = nullptr;
}

void QVLayerController::loadLayer() {
    // An override that does not go through `setLayer` leaves `getLayer` returning null.
    setLayer(QVLayer::Create()->init(QVScreenBounds()));
}

Size QVLayerController::getLayerSize() {
    return getLayer()->getContentSize();
}

bool QVLayerController::isLayerLoaded() const {
    return layer_ && layer_->isRunning();
}

void QVLayerController::setTitle(const std::string& title) {
    if (std::exchange(title_, title) == title) return;
    const QVNavigationController* stack = getNavigationController();
    if (stack && stack->isNavigationBarHidden()) setNavigationBarTitle(title);
}

void QVLayerController::setContext(QXContext* context) {
    context_ = context;
}

QVLayerController* QVLayerController::_nearestParentLayerControllerThatIsKindOf(std::string_view typeName) const {
    QVLayerController* ancestor = parentLayerController_;
    while (ancestor && !ancestor->isKindOfClassID(typeName)) ancestor = ancestor->parentLayerController_;
    return ancestor;
}

QVNavigationController* QVLayerController::getNavigationController() const {
    return kindCast<QVNavigationController>(
        _nearestParentLayerControllerThatIsKindOf(typeid(QVNavigationController*).name()));
}

float QVLayerController::navigationBarHeight() const {
    QVNavigationController* stack = getNavigationController();
    return stack ? stack->getNavigationBar()->getBarHeight() : 0;
}

void QVLayerController::setNavigationBarTitle(const std::string& text) {
    if (QVNavigationController* stack = getNavigationController()) {
        stack->getNavigationBar()->getTitleLabel()->setText(text);
    }
}

void QVLayerController::setRevealSideLayerController(QVRevealSideLayerController* drawer) {
    revealSideLayerController_ = drawer;
}

void QVLayerController::presentLayerController(QVLayerController* controller, QXAnimated animated,
                                               std::function<void()> completion) {
    presentCompletion_ = std::move(completion);
    // A controller that already has a parent is refused, since presenting it would overwrite the
    // link to its container or presenter.
    if (modalLayerController_ || !controller || controller == this || controller->parentLayerController_) return;

    // Either side may dismiss or drop the other from any of the calls below.
    const RefPtr<QVLayerController> self = this;
    const RefPtr<QVLayerController> modal = controller;
    const auto isArriving = [&] { return modalLayerController_ == modal && modalState_ == ModalState::Arriving; };

    modalLayerController_ = modal;
    modalState_ = ModalState::Arriving;
    modal->_setParentLayerController(this);
    QVLayer* modalLayer = modal->getLayer();
    modalLayer->setHidden(false);
    // Saved before the slide moves the layer, for `takeModalLayerOffWindow` to restore.
    modalHome_ = modalLayer->getPosition();
    QVApplication::Instance()->keyWindow()->addChild(modalLayer);
    // Entering the window can run the modal's `layerDidLoad`, which may already have dismissed it.
    if (!isArriving()) return;

    if (animated) {
        // The zoom starts first so that it also ends first, before the layer is hidden.
        if (modalTransitionStyle_ == QVModalTransitionStyle::FromBottomShrinking) {
            shrunk_ = true;
            // At a width of 400, the layer goes to x = 20 and is drawn 360 wide.
            zoomLayer(shrunkScale, {shrunkMargin * getLayerSize().width, getLayer()->getPositionY()});
        }
        const Vec2 place = modalLayer->getShownFrame().origin;
        // The layer starts one window away from its place and slides back to it. Until it arrives,
        // the covered layer stays visible.
        modalLayer->setPosition(place + modalSlideOffset());
        slideModal(place, &QVLayerController::finishPresentation);
    } else {
        hideCoveredLayer();
    }

    modal->layerWillAppear(getContext());
    // Checked again before each step, because the call just made may have ended the presentation.
    if (isArriving()) layerWillDisappear(getContext());
    if (isArriving() && !animated) finishPresentation();
}

void QVLayerController::finishPresentation() {
    // `layerDidDisappear` may drop the modal, which still has to get its `layerDidAppear`.
    const RefPtr<QVLayerController> modal = modalLayerController_;
    modalState_ = ModalState::Shown;
    hideCoveredLayer();
    settlePresentedLayers();
    layerDidDisappear(getContext());
    modal->layerDidAppear(getContext());
}

void QVLayerController::dismissLayerController() {
    dismissLayerControllerAnimated(true);
}

void QVLayerController::dismissLayerControllerAnimated(QXAnimated animated) {
    if (!modalLayerController_) return forwardDismissal(animated);

    const RefPtr<QVLayerController> self = this;
    const RefPtr<QVLayerController> modal = modalLayerController_;
    // A dismissal during the slide completes the presentation first, so both screens get their
    // "did" calls before the "will" calls of the way back.
    if (modalState_ == ModalState::Arriving) {
        modalSlide_.cancel();
        presenterZoom_.cancel();
        finishPresentation();
    }
    // Those calls may have dismissed or replaced the modal. The check also makes a second
    // dismissal during the slide out do nothing.
    if (modalLayerController_ != modal || modalState_ != ModalState::Shown) return;
    modalState_ = ModalState::Leaving;

    // If A presents B and B presents C, dismissing from A starts C's dismissal before B gets its
    // own calls.
    if (modal->modalLayerController_) modal->dismissLayerControllerAnimated(animated);

    showCoveredLayer();
    coveredController()->layerWillAppear(modal->getContext());
    modal->layerWillDisappear(nullptr);

    restoreShrunkLayer(animated);
    const RefPtr<QXContext> context = modal->getContext();
    // The appearance calls above may have removed the modal already.
    if (modalLayerController_ == modal) {
        if (animated) {
            const Vec2 place = modal->getLayer()->getShownFrame().origin;
            slideModal(place + modalSlideOffset(), &QVLayerController::finishDismissal);
        } else {
            finishDismissal();
        }
    }

    // Taken first, because either call may present again with a completion of its own.
    const auto completion = std::exchange(presentCompletion_, nullptr);
    layerDidAppear(context);
    if (completion) completion();
}

void QVLayerController::forwardDismissal(QXAnimated animated) {
    const QVLayerController* stack = getNavigationController();
    // For a screen in a presented stack, the stack's parent is the presenter: if P presents stack
    // S, a screen in S asks P. Without such a parent the request goes to this controller's own
    // parent, or ends here if there is none.
    QVLayerController* presenter =
        stack && stack->parentLayerController_ ? stack->parentLayerController_ : parentLayerController_;
    if (presenter) presenter->dismissLayerControllerAnimated(animated);
}

void QVLayerController::finishDismissal() {
    const RefPtr<QVLayerController> modal = modalLayerController_;
    // Called while the modal is still linked to its presenter. The callback may remove it itself,
    // which is why `_removeModalLayerController` accepts having none.
    modal->layerDidDisappear(nullptr);
    _removeModalLayerController();
}

void QVLayerController::_removeModalLayerController() {
    if (!modalLayerController_) return;
    const RefPtr<QVLayerController> self = this;
    // The slide's callback uses `modalLayerController_`, so it must not fire after the reset
    // below.
    modalSlide_.cancel();
    modalState_ = ModalState::Leaving;
    showCoveredLayer();
    takeModalLayerOffWindow();
    // Does nothing after a normal dismissal, which has already cleared `shrunk_`, so a zoom back
    // that is still running is not cut short.
    restoreShrunkLayer(false);

    // The call often comes from one of the presented controller's own buttons.
    modalLayerController_->retain();
    modalLayerController_->autorelease();
    modalLayerController_.reset();
    modalState_ = ModalState::None;
}

void QVLayerController::takeModalLayerOffWindow() {
    const RefPtr<QVLayer> modalLayer = modalLayerController_->getLayer();
    modalLayer->removeFromParent();
    // Where it would otherwise be left, it could not be presented a second time.
    modalLayer->setPosition(modalHome_);
    modalLayerController_->_setParentLayerController(nullptr);
}

const QVLayerController* QVLayerController::getPresenter() const {
    // A parent may also be a mere container, so the link has to hold in both directions.
    return parentLayerController_ && parentLayerController_->modalLayerController_ == this ? parentLayerController_
                                                                                           : nullptr;
}

QVLayerController* QVLayerController::coveredController() {
    QVLayerController* stack = getNavigationController();
    // Within a stack the stack's layer is what gets covered, not just this screen's.
    return stack ? stack : this;
}

void QVLayerController::hideCoveredLayer() {
    // A presented controller finds its presenter's stack, which is covered already and has to stay so: otherwise the
    // buttons of the screens underneath would take the touches.
    QVLayer* covered = (getPresenter() ? this : coveredController())->getLayer();
    // Only one hidden layer is remembered, so a different one has to be shown before it is
    // forgotten.
    if (coveredLayer_.lock() != covered) showCoveredLayer();
    covered->setHidden(true);
    coveredLayer_ = covered;
}

void QVLayerController::showCoveredLayer() {
    // The layer that was hidden, since this controller may have left its stack meanwhile.
    if (const auto covered = std::exchange(coveredLayer_, {}).lock()) covered->setHidden(false);
    settlePresentedLayers();
}

/// Two screens of one stack may each be presenting, and may dismiss in either order. So whatever lies behind the
/// frontmost screen that has arrived stays hidden, or its buttons would take that screen's touches.
void QVLayerController::settlePresentedLayers() {
    const Node* window = modalLayerController_ ? modalLayerController_->getLayer()->getParent() : nullptr;
    if (!window) return;

    // Gathered in the order of the window's children, from the back to the front.
    std::vector<const QVLayerController*> presenters;
    for (Node* child : window->getChildren()) {
        const auto* layer = kindCast<QVLayer>(child);
        const QVLayerController* screen = layer ? layer->getLayerController() : nullptr;
        if (screen && screen->getPresenter()) presenters.push_back(screen->getPresenter());
    }

    // Two presenters in one stack cover the same layer. When one of them shows it again, the
    // other's claim hides it here.
    for (const QVLayerController* presenter : presenters) {
        if (const auto covered = presenter->coveredLayer_.lock()) covered->setHidden(true);
    }
    std::ranges::reverse(presenters);
    bool isCovered = false;
    // From the front: with C arriving over B and A, both shown, C and B stay visible and A is
    // hidden. C does not count as a cover until it has arrived.
    for (const QVLayerController* presenter : presenters) {
        presenter->modalLayerController_->getLayer()->setHidden(isCovered);
        isCovered = isCovered || presenter->modalState_ == ModalState::Shown;
    }
}

Vec2 QVLayerController::modalSlideOffset() const {
    if (modalTransitionStyle_ == QVModalTransitionStyle::FromRight) return {QXDevice::winWidth, 0};
    return {0, -QXDevice::winHeight};
}

void QVLayerController::slideModal(Vec2 destination, void (QVLayerController::*finish)()) {
    const auto arrive = [this, destination, finish] {
        // `finish` makes appearance calls that may drop the last other reference to this
        // controller.
        const RefPtr<QVLayerController> self = this;
        modalLayerController_->getLayer()->setPosition(destination);
        (this->*finish)();
    };
    modalSlide_.start(modalLayerController_->getLayer(),
                      Ease::out(MoveTo::create(slideSeconds, destination), slideEaseRate), arrive, this);
}

void QVLayerController::zoomLayer(float scale, Vec2 position) {
    auto* zoom = Spawn::create({ScaleTo::create(slideSeconds, scale), MoveTo::create(slideSeconds, position)});
    presenterZoom_.start(getLayer(), zoom, [this, scale, position] {
        getLayer()->setScale(scale);
        getLayer()->setPosition(position);
    });
}

void QVLayerController::restoreShrunkLayer(QXAnimated animated) {
    // Clearing the flag makes the restoration happen once per presentation.
    if (!std::exchange(shrunk_, false)) return;
    // Off scene the zoom would wait, and play when the screen is next shown.
    if (animated && isLayerLoaded()) {
        getLayer()->setPosition(Vec2(shrunkMargin * getLayerSize().width, 0));
        zoomLayer(1, Vec2::ZERO);
    } else {
        presenterZoom_.cancel();
        getLayer()->setScale(1);
        getLayer()->setPosition(Vec2::ZERO);
    }
}

void QVLayerController::onAcceleration(const Acceleration& acceleration) {
    // The strongest single axis counts, not the combined length: 1.5 on two axes at once stays
    // below the threshold.
    const double strongest = std::max({std::abs(acceleration.x), std::abs(acceleration.y), std::abs(acceleration.z)});
    // Only a rise above the threshold counts. Samples of 2.0, 2.1, 1.0 and 2.0 contain two rises,
    // the first and the last.
    const bool wasShaking = std::exchange(shakeArmed_, strongest > shakeThreshold);
    if (!shakeArmed_ || wasShaking) return;

    const double now = QXDate::timeNow();
    // The time is updated even for a rise that is not reported, so the pause runs from the latest
    // one. After a reported shake, rises 0.4 and 0.8 seconds later are both swallowed.
    if (now - std::exchange(lastShakeTime_, now) > shakePauseSeconds) didMotionShake(this);
}

}  // namespace qorvex
