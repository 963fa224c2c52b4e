#pragma once

#include <list>
#include <vector>

#include "qorvex/screens/QVLayerController.h"
#include "qorvex/screens/ScreenSlide.h"

namespace qorvex {

class QVNavigationBar;
class QXArray;

enum class QVNavigationControllerAnimationStyle { Slide = 0 };

/// A pop is reported as `Push`, with the popped controller in both places.
enum class QVNavigationControllerOperation { Replace = 0, Push = 1 };

class QVNavigationControllerDelegate {
public:
    virtual ~QVNavigationControllerDelegate() = default;

    virtual void navigationControllerWillShowLayerController(QVNavigationController*, QVLayerController*, QXAnimated) {}
    virtual void navigationControllerDidShowLayerController(QVNavigationController*, QVLayerController*, QXAnimated) {}
    /// Comes before the stack changes. Either controller may be null.
    virtual void navigationControllerAnimationController(QVNavigationController*, QVNavigationControllerOperation,
                                                         QVLayerController* /*newTop*/, QVLayerController* /*oldTop*/) {
    }
};

/// A stack of screens under a bar. Only the top one's layer is in the scene, and the one that it is sliding out.
///
/// In every change each of the two screens is given the other's context. The stack may be changed at any time: a slide
/// that is in the way is completed first, and a change made from an appearance call shows once the calls in progress
/// have been made.
class QVNavigationController : public QVLayerController {
    QX_CLASS(QVNavigationController, QVLayerController)

public:
    /// Loads the layer at once, so a subclass's `loadLayer` is never used.
    QVNavigationController();
    ~QVNavigationController() override;

    using Super::init;
    virtual QVNavigationController* init(QVLayerController* root);

    /// No copy: this controller, with a reference that the caller owns.
    virtual QVNavigationController* clone();

    /// Not retained.
    virtual QVNavigationControllerDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(QVNavigationControllerDelegate* delegate) { delegate_ = delegate; }

    // The stack

    /// The stack itself, bottom first.
    virtual QXArray* getLayerControllers() const { return layerControllers_; }
    virtual QVLayerController* getTopLayerController() const;

    /// Shows each controller in turn, and animates at most the last. A list that the stack begins with, the empty one
    /// included, changes nothing.
    void setLayerControllers(QXArray* controllers, QXAnimated animated);
    virtual void setLayerControllers(QXArray* controllers) { setLayerControllers(controllers, false); }
    void setLayerControllers(QVLayerController* controller, QXAnimated animated);

    void pushLayerController(QVLayerController* controller, QXAnimated animated);

    /// The popped controller, autoreleased. The last one is never popped: the answer is then null.
    QVLayerController* popLayerController(QXAnimated animated);
    /// Both give what they popped, the former top first.
    QXArray* popToLayerController(QVLayerController* target, QXAnimated animated);
    QXArray* popToRootLayerController(QXAnimated animated);

    // The bar

    /// Never null: a plain bar is made when there is none.
    virtual QVNavigationBar* getNavigationBar();
    virtual void setNavigationBar(QVNavigationBar* bar);

    virtual bool isNavigationBarHidden() const { return navigationBarHidden_; }
    virtual void setNavigationBarHidden(bool hidden);
    /// Never animated; the bar's own `setHidden` can be.
    void setNavigationBarHidden(bool hidden, QXAnimated) { setNavigationBarHidden(hidden); }

    // Animation

    virtual float getAnimationDuration() const { return animationDuration_; }
    virtual void setAnimationDuration(float seconds) { animationDuration_ = seconds; }

    /// The style and the flag are only stored.
    virtual QVNavigationControllerAnimationStyle getAnimationStyle() const { return animationStyle_; }
    virtual void setAnimationStyle(QVNavigationControllerAnimationStyle style) { animationStyle_ = style; }
    void startAnimating() { animating_ = true; }
    void endAnimating() { animating_ = false; }

    /// Places the bar along the top edge.
    void layerDidLoad() override;

    // These go on to the top controller.
    void layerWillAppear(QXContext* context) override;
    void layerDidAppear(QXContext* context) override;
    void layerWillDisappear(QXContext* context) override;
    void layerDidDisappear(QXContext* context) override;
    bool dispatchKeyEvent(QXKeyEvent* event) override;

private:
    enum class Transition { None = 0, Push = 1, Pop = 2 };

    struct Change {
        Transition transition = Transition::None;
        /// Null for the first screen.
        RefPtr<QVLayerController> leaving;
        RefPtr<QVLayerController> arriving;
    };

    struct Slide {
        Change change;
        ScreenSlide movement;
    };

    Rect _controllerFrameForTransition(Transition transition);
    void _setVisibleLayerControllerNeedsUpdate(Transition transition);
    void _updateVisibleLayerController();
    void updateWhileNeeded();

    void showAtOnce(const Change& change);
    void startSlide(const Change& change);
    bool areSlidesInTheWay() const;
    void slideDidEnd(const Slide* slide);
    void finishOldestSlide();
    void announceWillShow(const Change& change);
    void announceDidShow(const Change& change);

    void reportOperation(QVNavigationControllerOperation operation, QVLayerController* newTop);
    void noteDeparture(QVLayerController* controller);
    void unlinkDeparted();
    void takeOffScreen(QVLayerController* controller);

    RefPtr<QXArray> layerControllers_;
    RefPtr<QVLayerController> visibleLayerController_;
    /// Off the stack, but still linked to it, because a `layerDidAppear` may be owed to them.
    std::vector<RefPtr<QVLayerController>> departed_;
    QVNavigationControllerDelegate* delegate_ = nullptr;

    RefPtr<QVNavigationBar> navigationBar_;
    bool navigationBarHidden_ = false;

    QVNavigationControllerAnimationStyle animationStyle_ = QVNavigationControllerAnimationStyle::Slide;
    float animationDuration_ = 0.24f;
    bool animating_ = false;

    Transition currentTransition_ = Transition::None;
    bool visibleNeedsUpdate_ = false;
    bool updating_ = false;
    /// Oldest first, and all in one direction.
    std::list<Slide> slides_;
};

}  // namespace qorvex
