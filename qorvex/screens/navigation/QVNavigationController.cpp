/*
 * Keeps a stack of screen controllers and makes the scene follow its top. Pushes, pops and
 * replacements first tell the delegate, then edit layerControllers_, then call
 * _setVisibleLayerControllerNeedsUpdate, which records the transition and runs the update loop.
 * One pass of that loop completes slides that are in the way, compares visibleLayerController_
 * with the top, and shows the new screen at once or starts a slide. The updating_ flag makes
 * changes from within appearance calls wait for the running loop. Removed controllers stay in
 * departed_, still linked to the stack, until unlinkDeparted finds that no slide is bringing them
 * in.
 */
#include "qorvex/screens/navigation/QVNavigationController.h"

#include <algorithm>

#include "platform/engine/actions/Ease.h"
#include "platform/engine/actions/MoveTo.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/screens/navigation/QVNavigationBar.h"
#include "qorvex/screens/navigation/QVRevealSideLayerController.h"

namespace qorvex {
namespace {

using Operation = QVNavigationControllerOperation;

constexpr float slideEaseRate = 2;

QXContext* contextOf(const QVLayerController* controller) {
    return controller ? controller->getContext() : nullptr;
}

// Copies the list into references of its own, so the stack can be cleared or changed while the
// result is walked. Entries that are not layer controllers are dropped.
std::vector<RefPtr<QVLayerController>> controllersIn(const QXArray* array) {
    std::vector<RefPtr<QVLayerController>> controllers;
    for (long index = 0; index < count(array); ++index) {
        if (auto* controller = kindCast<QVLayerController>(array->getObjectAtIndex(index))) {
            controllers.emplace_back(controller);
        }
    }
    return controllers;
}

}  // namespace

QVNavigationController::QVNavigationController() : layerControllers_(adopt(QXArray::New())) {
    QVNavigationController::setNavigationBar(QVNavigationBar::Create());
}

QVNavigationController::~QVNavigationController() {
    // Whoever else holds one of the screens finds it free to be shown elsewhere.
    for (const Slide& slide : slides_) takeOffScreen(slide.change.leaving);
    slides_.clear();
    // This covers the remaining layers: a slide's arriving screen is either the next slide's
    // leaving one or the visible one.
    takeOffScreen(visibleLayerController_);

    std::ranges::copy(controllersIn(layerControllers_), std::back_inserter(departed_));
    // unlinkDeparted skips controllers that are on the stack or arriving in a slide, so both lists
    // must be empty before it runs.
    layerControllers_->removeAllObjects();
    unlinkDeparted();
}

QVNavigationController* QVNavigationController::init(QVLayerController* root) {
    setLayerControllers(root, false);
    return this;
}

QVNavigationController* QVNavigationController::clone() {
    retain();
    return this;
}

QVLayerController* QVNavigationController::getTopLayerController() const {
    return kindCast<QVLayerController>(layerControllers_->getLastObject());
}

void QVNavigationController::setLayerControllers(QVLayerController* controller, QXAnimated animated) {
    const auto list = adopt(QXArray::New());
    list->addObject(controller);
    setLayerControllers(list.get(), animated);
}

// Rebuilds the stack through separate pushes. With [A, B, C] and animation, A and B are shown at
// once and C then slides in over B. A list without any controller is ignored while the stack has a
// top.
void QVNavigationController::setLayerControllers(QXArray* controllers, QXAnimated animated) {
    if (!controllers || controllers->isEqualToArray(layerControllers_)) return;
    const auto newStack = controllersIn(controllers);
    if (newStack.empty() && getTopLayerController()) return;

    const RefPtr self(this);
    reportOperation(Operation::Replace, newStack.empty() ? nullptr : newStack.back());
    // A controller that is also in the new list is noted too; unlinkDeparted later finds it on the
    // stack and keeps its link.
    for (QVLayerController* controller : controllersIn(layerControllers_)) noteDeparture(controller);
    layerControllers_->removeAllObjects();
    for (const auto& controller : newStack) {
        // Compares the places in the list, not the controllers, so an earlier duplicate of the
        // last one is not animated.
        pushLayerController(controller, animated && &controller == &newStack.back());
    }
}

void QVNavigationController::pushLayerController(QVLayerController* controller, QXAnimated animated) {
    if (!controller) return;
    const RefPtr self(this);
    // Reported before the stack changes, so the delegate still gets the former top as the old one.
    reportOperation(Operation::Push, controller);
    layerControllers_->addObject(controller);
    controller->_setParentLayerController(this);
    _setVisibleLayerControllerNeedsUpdate(animated ? Transition::Push : Transition::None);
}

QVLayerController* QVNavigationController::popLayerController(QXAnimated animated) {
    if (layerControllers_->count() < 2) return nullptr;
    const RefPtr self(this);
    reportOperation(Operation::Push, getTopLayerController());
    if (layerControllers_->count() < 2) return nullptr;  // the delegate has popped

    QVLayerController* popped = getTopLayerController();
    // Must come before the removal, which may drop the last other reference to the popped
    // controller.
    noteDeparture(popped);
    layerControllers_->removeLastObject();

    // With no visible screen yet, the popped one is put at the full frame so that the slide has
    // something to move out.
    if (animated && !visibleLayerController_) {
        visibleLayerController_ = popped;
        popped->getLayer()->setFrame(_controllerFrameForTransition(Transition::None));
        getLayer()->addChild(popped->getLayer(), 0);
    }
    _setVisibleLayerControllerNeedsUpdate(animated ? Transition::Pop : Transition::None);
    return popped;
}

QXArray* QVNavigationController::popToLayerController(QVLayerController* target, QXAnimated animated) {
    const RefPtr self(this);
    auto* popped = QXArray::Create();
    // Both conditions are tested anew after each pop, because the delegate and the screens may
    // change the stack meanwhile. A target that is not on the stack pops nothing. For [A, B, C]
    // and target A, the result is [C, B].
    while (layerControllers_->containsObject(target) && getTopLayerController() != target) {
        QVLayerController* controller = popLayerController(animated);
        if (!controller) break;
        popped->addObject(controller);
    }
    return popped;
}

QXArray* QVNavigationController::popToRootLayerController(QXAnimated animated) {
    return popToLayerController(kindCast<QVLayerController>(layerControllers_->getObjectAtIndex(0)), animated);
}

void QVNavigationController::reportOperation(Operation operation, QVLayerController* newTop) {
    if (delegate_) delegate_->navigationControllerAnimationController(this, operation, newTop, getTopLayerController());
}

void QVNavigationController::noteDeparture(QVLayerController* controller) {
    // The call often comes from one of the controller's own buttons.
    controller->retain();
    controller->autorelease();
    departed_.emplace_back(controller);
}

// Clears the parent link of removed controllers, except those that are back on the stack or have
// been given another parent. One that a slide is still bringing in is put back on the list, which
// is safe because the loop walks the exchanged copy.
void QVNavigationController::unlinkDeparted() {
    for (const auto& controller : std::exchange(departed_, {})) {
        if (layerControllers_->containsObject(controller) || controller->getParentLayerController() != this) continue;
        if (std::ranges::any_of(slides_, [&](const Slide& slide) { return slide.change.arriving == controller; })) {
            departed_.push_back(controller);
        } else {
            controller->_setParentLayerController(nullptr);
        }
    }
}

// Gives the frame from which an arriving screen starts. In a layer 320 wide, a push starts at x =
// 320, a pop at x = -320, and no transition at 0.
Rect QVNavigationController::_controllerFrameForTransition(Transition transition) {
    const Size size = getLayerSize();
    switch (transition) {
    case Transition::Push: return {{size.width, 0}, size};
    case Transition::Pop: return {{-size.width, 0}, size};
    default: return {Vec2::ZERO, size};
    }
}

void QVNavigationController::_setVisibleLayerControllerNeedsUpdate(Transition transition) {
    currentTransition_ = transition;
    visibleNeedsUpdate_ = true;
    updateWhileNeeded();
}

void QVNavigationController::updateWhileNeeded() {
    // A nested call returns here and leaves visibleNeedsUpdate_ raised for the loop that is
    // already running.
    if (std::exchange(updating_, true)) return;
    while (visibleNeedsUpdate_) _updateVisibleLayerController();
    updating_ = false;
}

void QVNavigationController::_updateVisibleLayerController() {
    while (areSlidesInTheWay()) finishOldestSlide();
    unlinkDeparted();
    // Lowered only after the old slides are finished: changes made by their calls are picked up
    // just below, when the transition and the top are read. Changes made by the calls further down
    // raise the flag again and cause another pass.
    visibleNeedsUpdate_ = false;

    const Change change{currentTransition_, visibleLayerController_, getTopLayerController()};
    // An empty stack leaves the scene as it is.
    if (!change.arriving) return;
    visibleLayerController_ = change.arriving;
    // Undoes the hiding that showAtOnce applied when this screen last left.
    change.arriving->getLayer()->setHidden(false);

    // The top can end up unchanged, as when an appearance call pushes a screen and pops it again.
    // The delegate and the bar are told, but the screen gets no appearance calls.
    if (change.arriving == change.leaving) {
        const Change stay{Transition::None, nullptr, change.arriving};
        if (delegate_) delegate_->navigationControllerWillShowLayerController(this, stay.arriving, false);
        announceDidShow(stay);
    } else if (change.transition == Transition::None) {
        showAtOnce(change);
    } else {
        startSlide(change);
    }
}

// Slides in the same direction may overlap, so two quick pushes run side by side. A change of
// direction, an unanimated change, or a new top that is already part of a slide requires that
// slide to be completed first.
bool QVNavigationController::areSlidesInTheWay() const {
    const QVLayerController* top = getTopLayerController();
    return std::ranges::any_of(slides_, [&](const Slide& slide) {
        const Change& change = slide.change;
        return change.transition != currentTransition_ || change.leaving == top || change.arriving == top;
    });
}

void QVNavigationController::showAtOnce(const Change& change) {
    QVLayer* layer = change.arriving->getLayer();
    if (change.leaving) change.leaving->getLayer()->setHidden(true);
    if (const auto* drawer = getRevealSideLayerController(); drawer && drawer->getSideDirectionOpened()) {
        layer->setFrame(_controllerFrameForTransition(Transition::None));
    }
    announceWillShow(change);

    takeOffScreen(change.leaving);
    // Asked for again because layerWillAppear has run since the first call.
    layer = change.arriving->getLayer();
    // Keeps the layer's x and resets only y, which is why takeOffScreen sets x back to 0.
    layer->setPosition(Vec2(layer->getShownFrame().origin.x, 0));
    if (layer->getParent() != getLayer()) getLayer()->addChild(layer, 0);

    // Here the leaving screen hears first; at the end of a slide the arriving one does.
    if (change.leaving) change.leaving->layerDidDisappear(contextOf(change.arriving));
    change.arriving->layerDidAppear(contextOf(change.leaving));
    announceDidShow(change);
}

void QVNavigationController::startSlide(const Change& change) {
    const Rect entrance = _controllerFrameForTransition(change.transition);
    // The frame is set before the announcement, so layerWillAppear already finds the layer at its
    // size and starting point.
    change.arriving->getLayer()->setFrame(entrance);
    announceWillShow(change);

    const RefPtr layer = change.arriving->getLayer();
    const int zOrder = change.transition == Transition::Push ? 0 : layer->getLocalZOrder();
    if (layer->getParent() == getLayer()) {
        getLayer()->reorderChild(layer, zOrder);
    } else {
        getLayer()->addChild(layer, zOrder);
    }

    const auto moveTo = [this](float x) { return Ease::in(MoveTo::create(animationDuration_, {x, 0}), slideEaseRate); };
    // The leaving screen moves to the opposite side: in a push at width 320 the new one goes from
    // 320 to 0 and the old one to -320.
    if (change.leaving) change.leaving->getLayer()->runAction(moveTo(-entrance.origin.x));
    Slide& slide = slides_.emplace_back();
    slide.change = change;
    // Capturing the slide's address relies on std::list, whose elements stay in place when others
    // are added or removed.
    slide.movement.start(layer, moveTo(0), [this, &slide] { slideDidEnd(&slide); });
}

// Completes this slide and any older ones, so the slide has to be in the list still. Raising
// updating_ holds back changes made by the appearance calls until all of these slides are done;
// the last call then carries them out, or leaves them to an outer loop.
void QVNavigationController::slideDidEnd(const Slide* slide) {
    const RefPtr self(this);
    const bool wasUpdating = std::exchange(updating_, true);
    // Slides that began together end in one frame, but in the order of their layers.
    while (&slides_.front() != slide) finishOldestSlide();
    finishOldestSlide();
    unlinkDeparted();
    updating_ = wasUpdating;
    updateWhileNeeded();
}

void QVNavigationController::finishOldestSlide() {
    // Copied because removing the slide destroys its own change, and removed before the calls
    // below so that they no longer find it in the list.
    const Change change = slides_.front().change;
    slides_.pop_front();
    // While a newer slide remains, this arriving screen is the one that slide is moving out, and
    // resetting its position would make it jump back.
    if (slides_.empty()) change.arriving->getLayer()->setPosition(Vec2::ZERO);

    change.arriving->layerDidAppear(contextOf(change.leaving));
    if (change.leaving) change.leaving->layerDidDisappear(contextOf(change.arriving));
    takeOffScreen(change.leaving);
    announceDidShow(change);
}

void QVNavigationController::announceWillShow(const Change& change) {
    if (change.leaving) change.leaving->layerWillDisappear(contextOf(change.arriving));
    change.arriving->layerWillAppear(contextOf(change.leaving));
    if (!delegate_) return;
    delegate_->navigationControllerWillShowLayerController(this, change.arriving,
                                                           change.transition != Transition::None);
}

void QVNavigationController::announceDidShow(const Change& change) {
    // The bar is marked for layout before the delegate hears of the change, and held because the
    // delegate may replace it.
    if (const RefPtr bar = navigationBar_) bar->_updateNavigation(this);
    if (!delegate_) return;
    delegate_->navigationControllerDidShowLayerController(this, change.arriving, change.transition != Transition::None);
}

void QVNavigationController::takeOffScreen(QVLayerController* controller) {
    if (!controller) return;
    const RefPtr layer = controller->getLayer();
    // A layer that has been placed under another parent is left where it is.
    if (layer->getParent() != getLayer()) return;
    layer->removeFromParent();
    // A change without animation shows a layer at whatever x it has.
    layer->setPosition(Vec2(0, layer->getPositionY()));
}

QVNavigationBar* QVNavigationController::getNavigationBar() {
    if (!navigationBar_) QVNavigationController::setNavigationBar(QVNavigationBar::Create());
    return navigationBar_;
}

void QVNavigationController::setNavigationBar(QVNavigationBar* bar) {
    if (bar == navigationBar_) return;
    if (const RefPtr old = std::exchange(navigationBar_, bar)) old->removeFromParent();
    if (!bar) return;
    // A bar that already has an owner keeps it.
    if (!bar->getOwnerController()) bar->setOwnerController(this);
    // The member is set before this line because the first getLayer() loads the layer, and
    // layerDidLoad then asks for the bar. Otherwise it would make a second one.
    getLayer()->addChild(bar, frontmostZOrder);
}

void QVNavigationController::setNavigationBarHidden(bool hidden) {
    navigationBarHidden_ = hidden;
    getNavigationBar()->setHidden(hidden);
}

void QVNavigationController::layerDidLoad() {
    const Size size = getLayerSize();
    QVNavigationBar* bar = getNavigationBar();
    // The origin is at the bottom, so a layer 480 high and a bar of 44 give y = 436.
    bar->setFrame({0, size.height - bar->getBarHeight(), size.width, bar->getBarHeight()});
}

void QVNavigationController::layerWillAppear(QXContext* context) {
    // Held during the call, since the screen may pop itself from the stack in its own handler. The
    // three methods below do the same.
    if (const RefPtr top = getTopLayerController()) top->layerWillAppear(context);
}

void QVNavigationController::layerDidAppear(QXContext* context) {
    if (const RefPtr top = getTopLayerController()) top->layerDidAppear(context);
}

void QVNavigationController::layerWillDisappear(QXContext* context) {
    if (const RefPtr top = getTopLayerController()) top->layerWillDisappear(context);
}

void QVNavigationController::layerDidDisappear(QXContext* context) {
    if (const RefPtr top = getTopLayerController()) top->layerDidDisappear(context);
}

bool QVNavigationController::dispatchKeyEvent(QXKeyEvent* event) {
    const RefPtr top = getTopLayerController();
    // With an empty stack the answer is true.
    return !top || top->dispatchKeyEvent(event);
}

}  // namespace qorvex
