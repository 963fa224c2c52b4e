#pragma once

#include <concepts>
#include <functional>
#include <map>

#include "qorvex/screens/QVLayerController.h"
#include "qorvex/screens/ScreenSlide.h"
#include "qorvex/ui/QVEdgeInsets.h"

namespace engine {
class EventListener;
}

namespace qorvex {

/// The values are bits, so that sides can be combined. The centre moves right to open the left side, left for the
/// right side, up for "top" and down for "bottom".
enum QVRevealSideDirection : unsigned long {
    QVRevealSideDirectionNone = 0,
    QVRevealSideDirectionLeft = 2,
    QVRevealSideDirectionRight = 4,
    QVRevealSideDirectionTop = 8,
    QVRevealSideDirectionBottom = 16,
};

using QVRevealSideOptions = unsigned long;

enum QVRevealSideOption : QVRevealSideOptions {
    /// An animated opening overshoots, and an old centre slides out before a new one slides in.
    QVRevealSideOptionBounce = 4,
    QVRevealSideOptionCloseBeforeOpening = 8,
    /// Offsets are the same in landscape, and `resizeCurrentView` acts on every side.
    QVRevealSideOptionKeepOffsets = 16,
    /// A side's layer is only as large as the uncovered strip. This turns the bounce off.
    QVRevealSideOptionResizeSideLayer = 32,
};

enum class QVOrientation : long { Portrait = 1, PortraitUpsideDown = 2, LandscapeRight = 3, LandscapeLeft = 4 };

/// The window, less its padding and its unsafe edges.
Rect QVScreenBounds();

constexpr QVOrientation QVInterfaceOrientation() {
    return QVOrientation::Portrait;
}

class QVRevealSideLayerControllerDelegate {
public:
    virtual ~QVRevealSideLayerControllerDelegate() = default;

    /// The drawer never calls it.
    virtual void revealSideLayerControllerDidChangeCenterController(QVRevealSideLayerController*, QVLayerController*) {}
    virtual void revealSideLayerControllerWillPushController(QVRevealSideLayerController*, QVLayerController*) {}
    virtual void revealSideLayerControllerDidPushController(QVRevealSideLayerController*, QVLayerController*) {}
    virtual void revealSideLayerControllerWillPopToController(QVRevealSideLayerController*, QVLayerController*) {}
    virtual void revealSideLayerControllerDidPopToController(QVRevealSideLayerController*, QVLayerController*) {}
};

/// The side drawer: a centre screen that slides away to uncover a side screen beneath it. A tap on the displaced centre
/// closes it. An offset is always the part of the centre that stays in view, not the width of the uncovered strip.
///
/// While it opens or closes, further requests are dropped together with their completions. No screen ever gets
/// `layerDidAppear` from it. The drawer and its screens retain each other: to free them, set a null centre and unload
/// the sides.
class QVRevealSideLayerController : public QVLayerController {
    QX_CLASS(QVRevealSideLayerController, QVLayerController)

public:
    using Side = QVRevealSideDirection;
    using Completion = std::function<void()>;

    static constexpr float defaultOffset = 70;

    QVRevealSideLayerController();
    ~QVRevealSideLayerController() override;

    using Super::init;
    virtual QVRevealSideLayerController* init(QVLayerController* center);

    /// Not retained.
    virtual QVRevealSideLayerControllerDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(QVRevealSideLayerControllerDelegate* delegate) { delegate_ = delegate; }

    // The centre. It may be null, and then nothing opens.

    QVLayerController* getCenterController() const { return centerController_; }
    void setRootViewController(QVLayerController* center) { setRootViewControllerReplaceToOrigin(center, true); }
    void setRootViewControllerReplaceToOrigin(QVLayerController* center, bool replaceToOrigin);

    // Opening. For a side that is open already it only closes; with `force` it then opens again.

    void pushLayerController(QVLayerController* controller, Side side, QXAnimated animated,
                             const Completion& completion = {});
    /// A template, or else a lambda without captures would be taken for the flag.
    template <std::same_as<bool> Flag>
    void pushLayerController(QVLayerController* controller, Side side, QXAnimated animated, Flag force,
                             const Completion& completion = {}) {
        pushLayerControllerWithOffsetForceToPopPush(controller, side, defaultOffset, animated, force, completion);
    }
    void pushLayerControllerWithOffset(QVLayerController* controller, Side side, float offset, QXAnimated animated,
                                       const Completion& completion = {});
    void pushLayerControllerWithOffsetForceToPopPush(QVLayerController* controller, Side side, float offset,
                                                     QXAnimated animated, bool force,
                                                     const Completion& completion = {});

    /// Opens the side's stored controller, never with animation. If there is none and the side is among the
    /// directions to show a bounce, the centre gives a nudge.
    void pushOldLayerController(Side side, QXAnimated animated, const Completion& completion = {});
    void pushOldLayerControllerWithOffset(Side side, float offset, QXAnimated animated,
                                          const Completion& completion = {});

    // Closing. The centre gets `layerWillAppear` each time, and the side's controller stays stored.

    void popLayerController(QXAnimated animated, const Completion& completion = {});
    void popLayerControllerWithNewCenterController(QVLayerController* newCenter, QXAnimated animated,
                                                   const Completion& completion = {});
    /// Goes on to open `toPresent`, unless that is null; the completion then waits for the opening.
    void popLayerControllerWithNewCenterControllerAndPresentNewControllerOffset(QVLayerController* newCenter,
                                                                                QXAnimated animated,
                                                                                QVLayerController* toPresent, Side side,
                                                                                float offset,
                                                                                const Completion& completion = {});

    // Stored controllers

    QVLayerController* controllerForSide(Side side) const;
    /// Stores without opening. The open side is left alone, unless `forceRemoval` is set.
    void preloadLayerControllerForSide(QVLayerController* controller, Side side);
    void preloadLayerControllerForSideWithOffset(QVLayerController* controller, Side side, float offset);
    void preloadLayerControllerForSideWithOffsetForceRemoval(QVLayerController* controller, Side side, float offset,
                                                             bool forceRemoval);
    void unloadLayerControllerForSide(Side side);

    // What is open is read from the centre's position.

    Side getSideToClose() const;
    virtual Side getSideDirectionOpened() const { return getSideToClose(); }
    bool isLeftControllerClosed() const;
    bool isRightControllerClosed() const;
    bool isTopControllerClosed() const;
    bool isBottomControllerClosed() const;

    virtual bool isAnimationInProgress() const { return animationInProgress_; }
    virtual void setAnimationInProgress(bool inProgress) { animationInProgress_ = inProgress; }

    // Offsets and frames. Setting an offset moves nothing.

    void setOffset(float offset, Side side) { sideOffsets_[side] = offset; }
    void changeOffset(float offset, Side side, QXAnimated = false) { setOffset(offset, side); }
    float getOffset(Side side) const;
    float getOffset(Side side, QVOrientation orientation) const;
    /// The edge of the side's layer that the centre still covers.
    QVEdgeInsets getEdgetInset(Side side) const;

    /// The centre's frame while the side is open. The orientation makes no difference.
    Rect getSlidingRectForOffset(float offset, Side side, QVOrientation = QVInterfaceOrientation());
    Rect getSideViewFrameFromRootFrame(const Rect& centerFrame, Side side) const;
    /// Puts the displaced centre where the stored offset says.
    void resizeCurrentView();

    // Options

    virtual QVRevealSideOptions getOptions() const { return options_; }
    virtual void setOptions(QVRevealSideOptions options) { options_ = options; }
    void setOption(QVRevealSideOptions bits) { options_ |= bits; }
    /// Toggles the bits.
    void resetOption(QVRevealSideOptions bits) { options_ ^= bits; }
    bool isOptionEnabled(QVRevealSideOptions bits) const { return (options_ & bits) == bits; }
    bool canCrossOffsets() const;

    /// When negative, the centre goes as far as the offset asks and then comes to rest that much short of it.
    virtual float getBouncingOffset() const { return bouncingOffset_; }
    virtual void setBouncingOffset(float offset) { bouncingOffset_ = offset; }

    virtual unsigned long getDirectionsToShowBounce() const { return directionsToShowBounce_; }
    virtual void setDirectionsToShowBounce(unsigned long sides) { directionsToShowBounce_ = sides; }

    /// Only stored: there is no pan gesture, and a tap always closes.
    virtual void setPanInteractionsWhenClosed(unsigned long bits) { panInteractionsWhenClosed_ = bits; }
    virtual void setPanInteractionsWhenOpened(unsigned long bits) { panInteractionsWhenOpened_ = bits; }
    virtual void setTapInteractionsWhenOpened(unsigned long bits) { tapInteractionsWhenOpened_ = bits; }

    // Building blocks

    /// Detaches the layer between the controller's two disappearance calls, never with animation.
    void removeControllerFromLayer(QVLayerController* controller, QXAnimated = false);
    void openAnimBlock(QVLayerController* controller, const Rect& centerFrame);
    /// The second half of a closing: installs the new centre and brings it home. Does nothing unless `finished`.
    void bigAnimBlock(bool finished, QVLayerController* newCenter, QXAnimated animated, QVLayerController* toPresent,
                      Side side, float offset, const Completion& completion, Side closing);

    /// These do nothing.
    void handleShadows() {}
    void addShadow() {}
    void removeShadow() {}
    void informDelegateWithOptionalSelectorWithParam(
        void (QVRevealSideLayerControllerDelegate::*)(QVRevealSideLayerController*, QVLayerController*),
        QVLayerController*) {}

    void layerDidLoad() override;
    /// Goes on to the centre.
    bool dispatchKeyEvent(QXKeyEvent* event) override;
    bool onTouchBegan(Touch* touch) override;
    virtual void onTouchEnded(Touch* touch);

private:
    Rect centerFrame() const;
    bool isOnCenter(const Touch* touch) const;
    void attachCenter(bool replaceToOrigin);
    void slideCenter(TimedAction* movement, std::function<void()> endStep);

    void open(QVLayerController* controller, Side side, float offset, QXAnimated animated,
              const Completion& completion);
    TimedAction* openingMovement(Vec2 askedFor, Vec2 bounced) const;
    void nudge(Side side, const Completion& completion);

    RefPtr<QVLayerController> centerController_;
    std::map<Side, RefPtr<QVLayerController>> sideControllers_;
    std::map<Side, float> sideOffsets_;
    QVRevealSideLayerControllerDelegate* delegate_ = nullptr;
    RefPtr<EventListener> touchListener_;

    QVRevealSideOptions options_ = 0;
    float bouncingOffset_ = 0;
    unsigned long directionsToShowBounce_ = 0;
    unsigned long panInteractionsWhenClosed_ = 0;
    unsigned long panInteractionsWhenOpened_ = 0;
    unsigned long tapInteractionsWhenOpened_ = 0;

    bool animationInProgress_ = false;
    ScreenSlide centerSlide_;
};

}  // namespace qorvex
