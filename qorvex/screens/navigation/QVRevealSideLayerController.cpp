/*
 * Slides a centre screen aside to uncover a side screen beneath it, and slides it home again. The
 * push calls meet in pushLayerControllerWithOffsetForceToPopPush, which closes, opens, or does one
 * after the other. The pop calls meet in one method that ends in bigAnimBlock, whose last step may
 * push the next screen. No field records which side is open: getSideToClose works it out from the
 * centre's position, so moving the centre by other means changes the answer. animationInProgress_
 * is raised at the start of an opening, closing or nudge and lowered in its end step, and new
 * requests are turned away in between.
 */
#include "qorvex/screens/navigation/QVRevealSideLayerController.h"

#include <algorithm>

#include "platform/engine/actions/Ease.h"
#include "platform/engine/actions/MoveTo.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/app/Director.h"
#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/input/TouchListener.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/QVLayer.h"

namespace qorvex {
namespace {

using Side = QVRevealSideDirection;

// The bounce is on and the resizing of side layers is off, so canCrossOffsets() holds until the
// options are changed.
constexpr QVRevealSideOptions defaultOptions = 2 | QVRevealSideOptionBounce | QVRevealSideOptionCloseBeforeOpening;
constexpr float defaultBouncingOffset = -5;
constexpr int guardTouchPriority = -128;
constexpr int guardTouchDepth = 2;

// An opening lasts two steps, 0.18 s, whether it bounces or not. A closing lasts 0.3 s, plus one
// more step of 0.09 s when an old centre first has to slide out.
constexpr float stepSeconds = 0.09f;
constexpr float closeSeconds = 0.3f;
constexpr float nudgeSeconds = 0.045f;
constexpr float nudgeDistance = 14;
constexpr float gentleRate = 2;
constexpr float sharpRate = 4;

bool isHorizontal(Side side) {
    return side == QVRevealSideDirectionLeft || side == QVRevealSideDirectionRight;
}

}  // namespace

// Padding and insets add up on each edge. With a window 400 wide, a padding of 10 on both sides
// and a left inset of 20, x is 30 and the width is 400 - 20 - 20 = 360.
Rect QVScreenBounds() {
    const QVEdgeInsets insets = QVApplication::Instance()->safeAreaInsets();
    const QVEdgeInsets padding = QVApplication::Instance()->getWinPadding();
    const Size window = Director::getInstance()->getWinSize();
    return {insets.left + padding.left, insets.bottom + padding.bottom,
            window.width - padding.horizontal() - insets.horizontal(),
            window.height - padding.vertical() - insets.vertical()};
}

QVRevealSideLayerController::QVRevealSideLayerController() {
    QVLayer* layer = QVLayerController::getLayer();
    layer->setTouchPriority(guardTouchPriority);
    layer->setTouchDepth(guardTouchDepth);
    layer->setFrame(QVScreenBounds());
}

QVRevealSideLayerController::~QVRevealSideLayerController() {
    // The listener's callbacks hold a bare pointer to the drawer, so it must be unregistered
    // before the drawer is gone.
    Director::getInstance()->getEventDispatcher()->removeListener(touchListener_);
}

QVRevealSideLayerController* QVRevealSideLayerController::init(QVLayerController* center) {
    setOptions(defaultOptions);
    setBouncingOffset(defaultBouncingOffset * QXDevice::baseScale);
    setPanInteractionsWhenClosed(2);
    setPanInteractionsWhenOpened(6);
    setTapInteractionsWhenOpened(6);
    setDirectionsToShowBounce(QVRevealSideDirectionNone);
    // Comes after the settings, because attaching the centre already calls into its controller,
    // which may then ask the drawer for its options or offsets.
    setRootViewController(center);
    return this;
}

void QVRevealSideLayerController::setRootViewControllerReplaceToOrigin(QVLayerController* center,
                                                                       bool replaceToOrigin) {
    // Setting the same centre again does nothing at all: it is neither attached anew nor moved
    // back to the origin.
    if (center == centerController_) return;
    // The old centre may hold the last reference to the drawer, and it is released below. The new
    // one is held because the disappearance calls of the old one can run code that drops it.
    const RefPtr self(this);
    const RefPtr newCenter(center);
    removeControllerFromLayer(centerController_);
    centerController_ = newCenter;
    // With a null centre the work ends here: the old one is detached, the stored sides stay, and
    // every side counts as closed.
    if (!newCenter) return;

    // A side that becomes the centre must not be detached when its side closes.
    std::erase_if(sideControllers_, [&](const auto& entry) { return entry.second == newCenter; });
    attachCenter(replaceToOrigin);
}

void QVRevealSideLayerController::attachCenter(bool replaceToOrigin) {
    centerController_->setRevealSideLayerController(this);
    const RefPtr layer = centerController_->getLayer();
    layer->setHidden(false);
    getLayer()->addChild(layer);
    // Without the move to the origin the layer keeps the frame it came with. bigAnimBlock relies
    // on this, since it has already put the new centre where the old one stood and slides it home
    // from there.
    if (!replaceToOrigin) return;

    const Rect frame = getLayer()->getShownFrame();
    layer->setFrame({{frame.origin.x, 0}, frame.size});
}

// Accepts null. The controller is held throughout, because either disappearance call may make its
// owner let go of it. Both calls are made even if the layer had no parent, so callers that care
// check for a parent first.
void QVRevealSideLayerController::removeControllerFromLayer(QVLayerController* controller, QXAnimated) {
    const RefPtr held(controller);
    if (!held) return;
    held->layerWillDisappear(nullptr);
    held->getLayer()->removeFromParent();
    held->layerDidDisappear(nullptr);
}

// Needs a centre, which callers check beforehand. The end step runs when the movement is over.
void QVRevealSideLayerController::slideCenter(TimedAction* movement, std::function<void()> endStep) {
    // A centre that is hidden under a presented screen would start from far outside the window.
    QVLayer* layer = centerController_->getLayer();
    layer->setPosition(centerFrame().origin);
    centerSlide_.start(layer, movement, [this, endStep = std::move(endStep)] {
        // The end step calls completions and delegates, which may release the drawer; this keeps
        // it alive until the step returns.
        const RefPtr self(this);
        endStep();
    });
}

void QVRevealSideLayerController::pushLayerController(QVLayerController* controller, Side side, QXAnimated animated,
                                                      const Completion& completion) {
    pushLayerControllerWithOffset(controller, side, defaultOffset, animated, completion);
}

void QVRevealSideLayerController::pushLayerControllerWithOffset(QVLayerController* controller, Side side, float offset,
                                                                QXAnimated animated, const Completion& completion) {
    pushLayerControllerWithOffsetForceToPopPush(controller, side, offset, animated, false, completion);
}

void QVRevealSideLayerController::pushLayerControllerWithOffsetForceToPopPush(QVLayerController* controller, Side side,
                                                                              float offset, QXAnimated animated,
                                                                              bool force,
                                                                              const Completion& completion) {
    if (animationInProgress_) return;
    const Side opened = getSideToClose();
    // Without `force`, a push to the open side works as a toggle. The controller, offset and
    // completion of the request are not used then.
    if (opened == side && !force) return popLayerController(animated);

    // Passing the current centre makes this a plain closing that goes on to open the new screen.
    // When another side is open and CloseBeforeOpening is off, the branch below is taken instead,
    // and the centre travels straight from one displaced position to the other.
    if (opened && (opened == side || isOptionEnabled(QVRevealSideOptionCloseBeforeOpening))) {
        popLayerControllerWithNewCenterControllerAndPresentNewControllerOffset(centerController_, animated, controller,
                                                                               side, offset, completion);
    } else if (controller && centerController_ && controller != centerController_) {
        open(controller, side, offset, animated, completion);
    }
}

// Stores the controller for its side, puts its layer under the centre and moves the centre away.
// The caller has checked that the controller and the centre are not null and that nothing is
// moving.
void QVRevealSideLayerController::open(QVLayerController* sideController, Side side, float offset, QXAnimated animated,
                                       const Completion& completion) {
    const RefPtr self(this);
    const RefPtr controller(sideController);
    const RefPtr center = centerController_;
    if (delegate_) delegate_->revealSideLayerControllerWillPushController(this, controller);
    animationInProgress_ = true;
    setOffset(offset, side);

    // A different screen stored for this side is detached before its entry is overwritten.
    // Afterwards the map would no longer lead to it, and its layer would stay behind in the
    // drawer.
    if (controllerForSide(side) != controller) removeControllerFromLayer(controllerForSide(side));
    sideControllers_[side] = controller;
    controller->setRevealSideLayerController(this);
    controller->getLayer()->setFrame(getLayer()->getShownFrame());
    // The layer may still hang in the drawer from a preload or an earlier opening, so it is
    // detached before it is added at its new depth.
    removeControllerFromLayer(controller);
    // One level below the centre: a centre at 5 gives 4. The maximum keeps the result from falling
    // below backmostZOrder when the centre is itself at the back.
    getLayer()->addChild(controller->getLayer(),
                         std::max(center->getLayer()->getLocalZOrder(), backmostZOrder + 1) - 1);

    // An offset of 0 sends the centre out of view completely, so there is no resting place to
    // bounce to.
    const bool bounces = offset != 0 && animated && canCrossOffsets();
    const Rect askedFor = getSlidingRectForOffset(offset, side);
    // With an offset of 70 and a bouncing offset of -5, the target is the frame for 75. For a
    // centre 320 wide that opens the left side, askedFor is at x = 250 and target at x = 245. The
    // stored offset remains 70.
    const Rect target = bounces ? getSlidingRectForOffset(offset - bouncingOffset_, side) : askedFor;
    controller->getLayer()->setFrame(getSideViewFrameFromRootFrame(target, side));

    const auto endStep = [this, controller, completion] {
        // Lowered before the completion runs, so that the completion can start the next opening or
        // closing. The delegate hears of the opening last.
        animationInProgress_ = false;
        if (completion) completion();
        if (delegate_) delegate_->revealSideLayerControllerDidPushController(this, controller);
    };
    // The centre is checked again, since the disappearance calls above may have removed it.
    if (animated && centerController_) {
        controller->getLayer()->setHidden(false);
        slideCenter(openingMovement(askedFor.origin, target.origin), endStep);
    } else {
        openAnimBlock(controller, target);
        endStep();
    }
}

// Builds the slide to the open position: one move without a bounce, otherwise one move out and one
// back. When both points are the same, as with an offset of 0, the second move covers no distance.
TimedAction* QVRevealSideLayerController::openingMovement(Vec2 askedFor, Vec2 bounced) const {
    if (!canCrossOffsets()) return Ease::out(MoveTo::create(2 * stepSeconds, askedFor), gentleRate);

    // The sign decides which point is further out. At -5 the centre goes to x = 250 and rests at
    // 245; at +5 it goes to 255 and rests at 250, where the offset asked for it.
    const auto [furthest, rest] = bouncingOffset_ < 0 ? std::pair(askedFor, bounced) : std::pair(bounced, askedFor);
    return Sequence::create({Ease::out(MoveTo::create(stepSeconds, furthest), gentleRate),
                             Ease::in(MoveTo::create(stepSeconds, rest), sharpRate)});
}

void QVRevealSideLayerController::openAnimBlock(QVLayerController* controller, const Rect& centerFrame) {
    if (controller) controller->getLayer()->setHidden(false);
    if (centerController_) centerController_->getLayer()->setFrame(centerFrame);
}

void QVRevealSideLayerController::pushOldLayerController(Side side, QXAnimated animated, const Completion& completion) {
    pushOldLayerControllerWithOffset(side, defaultOffset, animated, completion);
}

void QVRevealSideLayerController::pushOldLayerControllerWithOffset(Side side, float offset, QXAnimated,
                                                                   const Completion& completion) {
    // A stored controller takes the usual push route, so if its side is already open, this closes
    // it.
    if (QVLayerController* stored = controllerForSide(side)) {
        pushLayerControllerWithOffset(stored, side, offset, false, completion);
    } else if ((side & ~directionsToShowBounce_) == 0) {
        nudge(side, completion);
    }
}

void QVRevealSideLayerController::nudge(Side side, const Completion& completion) {
    if (animationInProgress_ || !centerController_) return;
    animationInProgress_ = true;

    const Rect home = centerFrame();
    const float length = isHorizontal(side) ? home.size.width : home.size.height;
    // Offsets count what stays in view, so a move of 14 is asked for as the length less 14. A
    // centre 320 wide on a screen of the same width gets an offset of 306 and moves to x = 14 for
    // the left side.
    const Vec2 furthest = getSlidingRectForOffset(length - nudgeDistance, side).origin;
    auto* movement = Sequence::create({Ease::out(MoveTo::create(nudgeSeconds, furthest), sharpRate),
                                       Ease::out(MoveTo::create(nudgeSeconds, home.origin), sharpRate)});
    slideCenter(movement, [this, completion] {
        animationInProgress_ = false;
        if (completion) completion();
    });
}

void QVRevealSideLayerController::popLayerController(QXAnimated animated, const Completion& completion) {
    popLayerControllerWithNewCenterController(centerController_, animated, completion);
}

void QVRevealSideLayerController::popLayerControllerWithNewCenterController(QVLayerController* newCenter,
                                                                            QXAnimated animated,
                                                                            const Completion& completion) {
    popLayerControllerWithNewCenterControllerAndPresentNewControllerOffset(newCenter, animated, nullptr,
                                                                           QVRevealSideDirectionNone, 0, completion);
}

void QVRevealSideLayerController::popLayerControllerWithNewCenterControllerAndPresentNewControllerOffset(
    QVLayerController* newCenter, QXAnimated animated, QVLayerController* toPresent, Side side, float offset,
    const Completion& completion) {
    // The request ends here without its completion if something is moving or there is no centre to
    // show.
    if (animationInProgress_ || !newCenter) return;
    const RefPtr self(this);
    const RefPtr center(newCenter);
    const RefPtr next(toPresent);

    // Set before the calls, or a screen that closes the drawer as it appears would never stop.
    animationInProgress_ = true;
    center->layerWillAppear(getContext());
    if (delegate_) delegate_->revealSideLayerControllerWillPopToController(this, center);

    // Read now, while the centre is still displaced. Once it is home the answer would be none, and
    // the end step could not tell which side to detach.
    const Side closing = getSideToClose();
    // Copies the retained pointers and the completion, so they outlive this call while the old
    // centre slides out.
    const auto bringCenterHome = [=, this] {
        bigAnimBlock(true, center, animated, next, side, offset, completion, closing);
    };
    // Only a change of centre has this extra step. The old centre leaves completely, to x = 320
    // for the left side at a width of 320, so the swap happens out of view.
    if (animated && canCrossOffsets() && centerController_ && center != centerController_) {
        const Vec2 outside = getSlidingRectForOffset(0, closing).origin;
        slideCenter(Ease::in(MoveTo::create(stepSeconds, outside), gentleRate), bringCenterHome);
    } else {
        bringCenterHome();
    }
}

void QVRevealSideLayerController::bigAnimBlock(bool finished, QVLayerController* newCenter, QXAnimated animated,
                                               QVLayerController* toPresent, Side side, float offset,
                                               const Completion& completion, Side closing) {
    if (!finished || !newCenter) return;
    const RefPtr self(this);
    const auto endStep = [=, this, center = RefPtr(newCenter), next = RefPtr(toPresent)] {
        // The end position is set outright, so that the checks for an open side find none, also
        // when nothing was animated. A push from this step therefore opens and does not close
        // again.
        if (centerController_) centerController_->getLayer()->setPosition(Vec2::ZERO);
        // animationInProgress_ is still raised here, so a push or pop made from this delegate call
        // is dropped. The completion is the place to start one.
        if (delegate_) delegate_->revealSideLayerControllerDidPopToController(this, center);
        // A side that an earlier opening left under the centre would take the centre's touches.
        for (const auto& [storedSide, stored] : std::map(sideControllers_)) {
            if (!stored || (storedSide != closing && !stored->getLayer()->isOnScreen())) continue;
            stored->getLayer()->setHidden(true);
            removeControllerFromLayer(stored);
        }
        // Must be lowered before the push below, which would otherwise be turned away.
        animationInProgress_ = false;
        if (next) return pushLayerControllerWithOffset(next, side, offset, animated, completion);
        if (completion) completion();
    };

    // Must come before the swap, while centerFrame() still speaks of the old centre. The new one
    // takes over its place and size and slides home from there.
    if (centerController_) newCenter->getLayer()->setFrame(centerFrame());
    setRootViewControllerReplaceToOrigin(newCenter, false);
    if (animated && centerController_) {
        slideCenter(Ease::in(MoveTo::create(closeSeconds, Vec2::ZERO), gentleRate), endStep);
    } else {
        endStep();
    }
}

QVLayerController* QVRevealSideLayerController::controllerForSide(Side side) const {
    // Looks up without inserting, so asking about a side adds no empty entry. Null means either no
    // entry or a null one.
    const auto found = sideControllers_.find(side);
    return found == sideControllers_.end() ? nullptr : found->second.get();
}

void QVRevealSideLayerController::preloadLayerControllerForSide(QVLayerController* controller, Side side) {
    preloadLayerControllerForSideWithOffset(controller, side, defaultOffset);
}

void QVRevealSideLayerController::preloadLayerControllerForSideWithOffset(QVLayerController* controller, Side side,
                                                                          float offset) {
    preloadLayerControllerForSideWithOffsetForceRemoval(controller, side, offset, false);
}

void QVRevealSideLayerController::preloadLayerControllerForSideWithOffsetForceRemoval(QVLayerController* controller,
                                                                                      Side side, float offset,
                                                                                      bool forceRemoval) {
    // When nothing is open, the side to close is none, so a preload for "none" stops here as well.
    if (side == getSideToClose() && !forceRemoval) return;
    // The offset is stored before the controllers are compared, so preloading the same controller
    // again is a way to change just its offset.
    setOffset(offset, side);
    const RefPtr stored = controllerForSide(side);
    if (controller == stored || (controller && controller == centerController_)) return;

    const RefPtr self(this);
    if (stored && stored->getLayer()->getParent()) removeControllerFromLayer(stored);
    // A null controller empties the side but leaves its entry in the map.
    sideControllers_[side] = controller;
    if (!controller) return;

    // Asked before getLayer() is used for this controller. A layer loaded here waits hidden in the
    // drawer; open() later moves it beneath the centre and shows it.
    if (!controller->isLayerLoaded()) {
        getLayer()->addChild(controller->getLayer(), 0);
        controller->getLayer()->setHidden(true);
    }
    controller->getLayer()->setFrame(getLayer()->getShownFrame());
}

void QVRevealSideLayerController::unloadLayerControllerForSide(Side side) {
    // The side's controller may hold the last reference to the drawer.
    const RefPtr self(this);
    removeControllerFromLayer(controllerForSide(side));
    sideControllers_.erase(side);
}

// An empty rectangle stands in for a missing centre. Its origin is zero, so all four checks below
// report closed and getSideToClose gives none.
Rect QVRevealSideLayerController::centerFrame() const {
    return centerController_ ? centerController_->getLayer()->getShownFrame() : Rect();
}

// Takes the sign of the centre's origin: (250, 0) means left, (-250, 0) right, (0, 410) top and
// (0, -410) bottom. The vertical sides are asked first, so they win if the centre is displaced
// both ways.
Side QVRevealSideLayerController::getSideToClose() const {
    if (!isBottomControllerClosed()) return QVRevealSideDirectionBottom;
    if (!isTopControllerClosed()) return QVRevealSideDirectionTop;
    if (!isLeftControllerClosed()) return QVRevealSideDirectionLeft;
    if (!isRightControllerClosed()) return QVRevealSideDirectionRight;
    return QVRevealSideDirectionNone;
}

bool QVRevealSideLayerController::isLeftControllerClosed() const {
    const float x = centerFrame().origin.x;
    // attachCenter places the centre at the x of the drawer's shown frame, which can be the left
    // safe-area inset. Without the second test, a centre at rest there would count as displaced.
    // The comparison is exact.
    return x <= 0 || x == QVApplication::Instance()->safeAreaInsets().left;
}

bool QVRevealSideLayerController::isRightControllerClosed() const {
    return centerFrame().origin.x >= 0;
}

bool QVRevealSideLayerController::isTopControllerClosed() const {
    return centerFrame().origin.y <= 0;
}

bool QVRevealSideLayerController::isBottomControllerClosed() const {
    return centerFrame().origin.y >= 0;
}

// Resizing rules the bounce out, because the side's layer is sized once for the final strip and
// does not follow the centre as it moves.
bool QVRevealSideLayerController::canCrossOffsets() const {
    return isOptionEnabled(QVRevealSideOptionBounce) && !isOptionEnabled(QVRevealSideOptionResizeSideLayer);
}

float QVRevealSideLayerController::getOffset(Side side) const {
    const auto found = sideOffsets_.find(side);
    return found == sideOffsets_.end() ? 0 : found->second;
}

float QVRevealSideLayerController::getOffset(Side side, QVOrientation orientation) const {
    const float offset = getOffset(side);
    const bool landscape = orientation == QVOrientation::LandscapeLeft || orientation == QVOrientation::LandscapeRight;
    if (!landscape || isOptionEnabled(QVRevealSideOptionKeepOffsets)) return offset;

    const Size window = Director::getInstance()->getWinSize();
    const float difference = window.height - window.width;
    // Adding the difference keeps the uncovered strip as wide as before. With the window measured
    // as 375 by 667, an offset of 70 leaves a strip of 305; in landscape the offset becomes 70 +
    // 292 = 362, and 667 - 362 is 305 again.
    if (isHorizontal(side)) return offset + difference;
    return side == QVRevealSideDirectionTop ? offset - difference : offset;
}

// The centre covers the edge opposite the opened side, so a left side with an offset of 70 has a
// right inset of 70. A resized layer ends where the centre begins and has no covered edge.
QVEdgeInsets QVRevealSideLayerController::getEdgetInset(Side side) const {
    if (isOptionEnabled(QVRevealSideOptionResizeSideLayer)) return {};
    const float offset = getOffset(side);
    switch (side) {
    case QVRevealSideDirectionLeft: return {.right = offset};
    case QVRevealSideDirectionRight: return {.left = offset};
    case QVRevealSideDirectionTop: return {.bottom = offset};
    case QVRevealSideDirectionBottom: return {.top = offset};
    default: return {};
    }
}

Rect QVRevealSideLayerController::getSlidingRectForOffset(float offset, Side side, QVOrientation) {
    const Size size = centerFrame().size;
    // The cap stops an oversized offset from pushing the centre the wrong way. For a centre 320
    // wide on a screen of 320, an offset of 70 gives 250, 0 gives 320, and 400 is cut to 320 and
    // gives 0.
    const float across = size.width - std::min(offset, QVScreenBounds().size.width);
    const float along = size.height - std::min(offset, getLayerSize().height);
    switch (side) {
    case QVRevealSideDirectionLeft: return {{across, 0}, size};
    case QVRevealSideDirectionRight: return {{-across, 0}, size};
    case QVRevealSideDirectionTop: return {{0, along}, size};
    case QVRevealSideDirectionBottom: return {{0, -along}, size};
    default: return {Vec2::ZERO, size};
    }
}

// Without resizing, the side's layer has the centre's full size and lies partly beneath it. With
// resizing it fills just the strip: a centre 320 wide at x = -250 gives the right side x = 70 and
// a width of 250. The centre must be displaced towards the given side's opening, or the size turns
// negative.
Rect QVRevealSideLayerController::getSideViewFrameFromRootFrame(const Rect& centerFrame, Side side) const {
    if (!isOptionEnabled(QVRevealSideOptionResizeSideLayer)) return {Vec2::ZERO, centerFrame.size};

    const auto [x, y] = centerFrame.origin;
    const auto [width, height] = centerFrame.size;
    switch (side) {
    case QVRevealSideDirectionLeft: return {0, 0, x, height};
    case QVRevealSideDirectionRight: return {width + x, 0, -x, height};
    case QVRevealSideDirectionTop: return {0, 0, width, y};
    case QVRevealSideDirectionBottom: return {0, height + y, width, -y};
    default: return {};
    }
}

void QVRevealSideLayerController::resizeCurrentView() {
    const Side side = getSideToClose();
    // An open side implies a centre, so the pointer below needs no check of its own.
    if (!side || (isHorizontal(side) && !isOptionEnabled(QVRevealSideOptionKeepOffsets))) return;
    centerController_->getLayer()->setFrame(getSlidingRectForOffset(getOffset(side), side));
}

void QVRevealSideLayerController::layerDidLoad() {
    // The listener is registered once, even if the layer loads again, and its priority is read at
    // that moment.
    if (!touchListener_) {
        auto* listener = TouchListener::create();
        listener->setSwallowsTouches(true);
        listener->onTouchBegan = [this](Touch* touch) { return onTouchBegan(touch); };
        listener->onTouchEnded = [this](Touch* touch) { onTouchEnded(touch); };
        touchListener_ = listener;
        Director::getInstance()->getEventDispatcher()->addListener(listener, getLayer()->getTouchDepthPriority());
    }

    if (!centerController_ || centerController_->getLayer()->getParent()) return;
    removeControllerFromLayer(centerController_);
    // Checked again, because the disappearance calls may have cleared the centre.
    if (centerController_) attachCenter(true);
}

bool QVRevealSideLayerController::dispatchKeyEvent(QXKeyEvent* event) {
    // Held for the length of the call, since handling a key may replace the centre.
    const RefPtr center = centerController_;
    return !center || center->dispatchKeyEvent(event);
}

bool QVRevealSideLayerController::isOnCenter(const Touch* touch) const {
    const QVLayer* layer = centerController_ ? centerController_->getLayer() : nullptr;
    return layer && layer->isOnScreen() && layer->getFrame().contains(layer->convertTouchToUISpace(touch));
}

bool QVRevealSideLayerController::onTouchBegan(Touch* touch) {
    // Claims the touch only while a side is open. The listener swallows what it claims, so the
    // displaced centre's own controls do not react, while a centre at home gets its touches as
    // usual.
    return isOnCenter(touch) && getSideToClose() != QVRevealSideDirectionNone;
}

void QVRevealSideLayerController::onTouchEnded(Touch* touch) {
    // A finger that has left the centre before it lifts closes nothing. During a slide the pop is
    // dropped.
    if (isOnCenter(touch)) popLayerController(true);
}

}  // namespace qorvex
