#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/base/Geometry.h"
#include "qorvex/foundation/QXObject.h"
#include "qorvex/runtime/QXAnimated.h"
#include "qorvex/screens/ScreenSlide.h"

namespace engine {
class Touch;
struct Acceleration;
}  // namespace engine

namespace qorvex {

class QVLayer;
class QVNavigationController;
class QVRevealSideLayerController;
class QXContext;
class QXKeyEvent;

/// How a controller slides in the controllers that it presents.
enum class QVModalTransitionStyle {
    FromBottom = 0,
    FromRight = 1,
    /// From the bottom, while the presenter shrinks a little.
    FromBottomShrinking = 2,
};

/// One screen. It owns the screen's layer, which it makes on first use, and can present another screen over the whole
/// window. A subclass builds its content in `layerDidLoad` and handles its buttons in `buttonTapped`.
class QVLayerController : public QXObject {
    QX_CLASS(QVLayerController, QXObject)

public:
    ~QVLayerController() override;

    /// Calls `loadLayer` if there is no layer yet.
    virtual QVLayer* getLayer();
    /// The new layer gets a `layerDidLoad` of its own when it is first shown. Null is ignored.
    virtual void setLayer(QVLayer* layer);
    Size getLayerSize();

    /// Both say whether the layer is in the running scene, and neither loads it.
    bool isLayerLoaded() const;
    bool isBeingPresented() const { return isLayerLoaded(); }

    virtual std::string getTitle() const { return title_; }
    /// It reaches the navigation bar only while that is hidden: a screen calls `setNavigationBarTitle` as it appears.
    virtual void setTitle(const std::string& title);

    /// What this controller hands to the appearance calls that it causes. Retained.
    virtual QXContext* getContext() const { return context_; }
    virtual void setContext(QXContext* context);

    // Containers.

    /// The presenter, or the container that holds this controller.
    QVLayerController* getParentLayerController() const { return parentLayerController_; }
    /// For containers. Not retained; the container clears it when it lets go.
    void _setParentLayerController(QVLayerController* parent) { parentLayerController_ = parent; }
    /// The nearest ancestor that passes `isKindOfClassID(typeName)`, never this controller itself.
    QVLayerController* _nearestParentLayerControllerThatIsKindOf(std::string_view typeName) const;

    /// The nearest one among the ancestors, presenters included.
    virtual QVNavigationController* getNavigationController() const;
    /// 0 outside a navigation controller.
    float navigationBarHeight() const;
    void setNavigationBarTitle(const std::string& text);

    /// Retained.
    virtual QVRevealSideLayerController* getRevealSideLayerController() const { return revealSideLayerController_; }
    virtual void setRevealSideLayerController(QVRevealSideLayerController* drawer);

    // Modal presentation.

    virtual QVModalTransitionStyle getModalTransitionStyle() const { return modalTransitionStyle_; }
    virtual void setModalTransitionStyle(QVModalTransitionStyle style) { modalTransitionStyle_ = style; }

    /// Shows `controller` on the key window and holds it until it has been dismissed. `completion` runs at the
    /// dismissal, not at the end of the slide. While another controller is presented, only the completion is replaced.
    void presentLayerController(QVLayerController* controller, QXAnimated animated,
                                std::function<void()> completion = {});
    /// What this controller presents, until that has slid out.
    QVLayerController* getModalLayerController() const { return modalLayerController_; }

    /// Dismisses what this controller presents; if that is nothing, it asks its own presenter to. The presenter's
    /// `layerDidAppear` and the completion do not wait for the slide.
    virtual void dismissLayerControllerAnimated(QXAnimated animated);
    virtual void dismissLayerController();
    /// Takes the presented controller away without any appearance call.
    void _removeModalLayerController();

    // For subclasses to override.

    /// Makes a layer that fills the window, less its padding. An override calls `setLayer`.
    virtual void loadLayer();
    /// Called once per layer, when it first enters the running scene, which is later than `loadLayer`.
    virtual void layerDidLoad() {}
    /// The framework never calls it.
    virtual void layerDidUnload() {}

    virtual void layerWillAppear(QXContext*) {}
    virtual void layerDidAppear(QXContext*) {}
    virtual void layerWillDisappear(QXContext*) {}
    virtual void layerDidDisappear(QXContext*) {}

    virtual void buttonTapped(Ref* /*sender*/) {}
    virtual bool dispatchKeyEvent(QXKeyEvent*) { return true; }
    virtual bool onTouchBegan(Touch*) { return false; }

    /// Turns accelerometer samples into `didMotionShake`. A screen that wants shakes feeds the samples in itself.
    virtual void onAcceleration(const Acceleration& acceleration);
    virtual void didMotionShake(QVLayerController*) {}

    /// The layer calls it at its first entry.
    void firstEnterLayer() { layerDidLoad(); }

private:
    enum class ModalState { None, Arriving, Shown, Leaving };

    const QVLayerController* getPresenter() const;
    QVLayerController* coveredController();
    void hideCoveredLayer();
    void showCoveredLayer();
    void settlePresentedLayers();
    Vec2 modalSlideOffset() const;
    void slideModal(Vec2 destination, void (QVLayerController::*finish)());
    void zoomLayer(float scale, Vec2 position);
    void restoreShrunkLayer(QXAnimated animated);
    void takeModalLayerOffWindow();
    void finishPresentation();
    void finishDismissal();
    void forwardDismissal(QXAnimated animated);
    void detachLayer();

    RefPtr<QVLayer> layer_;
    std::string title_;
    RefPtr<QXContext> context_;
    QVLayerController* parentLayerController_ = nullptr;
    RefPtr<QVRevealSideLayerController> revealSideLayerController_;

    RefPtr<QVLayerController> modalLayerController_;
    QVModalTransitionStyle modalTransitionStyle_ = QVModalTransitionStyle::FromBottom;
    ModalState modalState_ = ModalState::None;
    Vec2 modalHome_;
    WeakRef<QVLayer> coveredLayer_;
    bool shrunk_ = false;
    ScreenSlide modalSlide_;
    ScreenSlide presenterZoom_;
    std::function<void()> presentCompletion_;

    double lastShakeTime_ = 0;
    bool shakeArmed_ = false;
};

}  // namespace qorvex
