#pragma once

#include "platform/engine/actions/Tween.h"
#include "qorvex/runtime/QXAnimated.h"
#include "qorvex/ui/QVEdgeInsets.h"
#include "qorvex/ui/QVLayer.h"

namespace qorvex {

class QVActivityIndicator;
class QVRefreshControl;
class QVScrollKnob;
class QVScrollLayer;
class QXEvent;
class QXObject;

enum class QVScrollLayerIndicator { Vertical = 0, Horizontal = 1 };

/// When the knob of an axis that can scroll is shown. Only the low two bits of a value are kept.
enum class QVScrollLayerIndicatorVisibility { Never = 0, WhileAnimating = 1, WhileAnimatingOrPointed = 2, Always = 3 };

/// Two bits that are only stored: every style looks the same.
using QVScrollLayerIndicatorStyle = unsigned;

class QVScrollLayerDelegate {
public:
    virtual ~QVScrollLayerDelegate() = default;

    /// Usually comes twice for one change of the offset.
    virtual void scrollLayerDidScroll(QVScrollLayer*) {}
    virtual void scrollLayerDidZoom(QVScrollLayer*) {}
    virtual void scrollLayerWillBeginDragging(QVScrollLayer*) {}
    virtual void scrollLayerDidEndDraggingWillDecelerate(QVScrollLayer*, bool /*decelerate*/) {}
    /// After a throw or a bounce, but not after an animated scroll to an offset.
    virtual void scrollLayerDidEndDecelerating(QVScrollLayer*) {}
    virtual void scrollLayerWillShowScrollIndicator(QVScrollLayer*, QVScrollLayerIndicator) {}
    virtual void scrollLayerDidShowScrollIndicator(QVScrollLayer*, QVScrollLayerIndicator) {}
    virtual void scrollLayerWillHideScrollIndicator(QVScrollLayer*, QVScrollLayerIndicator) {}
    virtual void scrollLayerDidHideScrollIndicator(QVScrollLayer*, QVScrollLayerIndicator) {}
};

/// Shows a larger layer, the container, through its own bounds, and moves it by drags, throws and animations.
///
/// The offset is the container's position, and is 0 or negative. At first the container is in UI space: its origin is
/// the top left corner, the content hangs below it, and offset 0 shows the top. After `setUISpace(false)`, as in a
/// table, the content stands on the origin and offset 0 shows the bottom.
class QVScrollLayer : public QVLayer, public TweenReceiver {
    QX_CLASS(QVScrollLayer, QVLayer)

public:
    /// A child that is added with this tag stays in place; every other one goes into the container.
    static constexpr int fixedChildTag = std::numeric_limits<int>::min();

    /// What moves the container from frame to frame.
    enum class Animation { None = 0, Throw = 1, ScrollTo = 2, EdgeScroll = 3 };

    QVScrollLayer();
    ~QVScrollLayer() override;

    using Super::init;
    QVScrollLayer* init(const Rect& frame) override;

    /// Not retained.
    QVScrollLayerDelegate* delegate = nullptr;

    using Super::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void setUISpace(bool uiSpace) override;

    // The content

    QVLayer* getContainer() const { return container_; }

    /// As zoomed. Setting it moves nothing until the next offset or layout.
    virtual Size getContainerSize() const;
    virtual void setContainerSize(Size size);

    /// Only the top takes part in scrolling.
    virtual QVEdgeInsets getContainerInset() const { return containerInset_; }
    virtual void setContainerInset(QVEdgeInsets inset);

    /// In whole points, with any bounce or pull. The setter clamps.
    virtual Vec2 getContainerOffset() const;
    virtual void setContainerOffset(Vec2 offset);
    void setContainerOffset(Vec2 offset, QXAnimated animated);

    /// How far a finger holds the content past an edge, and how far it still is out while it springs back.
    virtual Vec2 getPullOffset() const;
    virtual Vec2 getBounceOffset() const;

    /// The part of the container that is in view.
    virtual Rect getVisibleRect() const;
    /// This layer's rectangle in the world.
    Rect getViewRect() const;

    // Scrolling by command. Top and bottom, up and down are those of a table; in UI space they are swapped.

    float topDestinationOffset() const;
    void scrollToTop(QXAnimated animated);
    void scrollToBottom(QXAnimated animated);
    /// Scrolls vertically as little as it must, and back to the left end.
    void scrollRectToVisible(const Rect& rect, QXAnimated animated);
    void pageDown(QXObject* sender);
    void pageUp(QXObject* sender);

    /// Keeps scrolling for as long as `point` is near the top or bottom edge.
    void beginContinuousScrollForDragAtPoint(Vec2 point, QXAnimated animated);
    void endContinuousScroll(QXAnimated animated);

    /// Nothing marks a scroll as one to the top, so this is always false.
    bool isScrollingToTop() const { return false; }
    bool performKeyAction(QXEvent*) { return false; }

    // Behaviour

    virtual bool getScrollEnabled() const { return scrollEnabled_; }
    virtual void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }

    /// Without bouncing there are no throws either, and the delegate does not hear of the end of a drag.
    virtual bool getBounces() const { return bounces_; }
    virtual void setBounces(bool bounces) { bounces_ = bounces; }

    /// Whether content that fits can be pulled all the same.
    virtual bool getAlwaysBounceVertical() const { return alwaysBounceVertical_; }
    virtual void setAlwaysBounceVertical(bool bounces) { alwaysBounceVertical_ = bounces; }
    virtual bool getAlwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    virtual void setAlwaysBounceHorizontal(bool bounces) { alwaysBounceHorizontal_ = bounces; }

    virtual bool getPagingEnabled() const { return pagingEnabled_; }
    virtual void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }

    /// Only stored.
    virtual float getDecelerationRate() const { return decelerationRate_; }
    virtual void setDecelerationRate(float rate) { decelerationRate_ = rate; }

    /// Both are on for UI space, and have to be turned off with it.
    virtual bool isReverseVerticalTouch() const { return reverseVerticalTouch_; }
    virtual void setReverseVerticalTouch(bool reverse) { reverseVerticalTouch_ = reverse; }
    virtual bool isReverseKnob() const { return reverseKnob_; }
    virtual void setReverseKnob(bool reverse) { reverseKnob_ = reverse; }

    /// True until the first drag has ended, and for good when bouncing is off.
    virtual bool getDragging() const { return dragging_; }

    // Zoom

    virtual float getMinZoomScale() const { return minZoomScale_; }
    virtual void setMinZoomScale(float scale) { minZoomScale_ = scale; }
    virtual float getMaxZoomScale() const { return maxZoomScale_; }
    virtual void setMaxZoomScale(float scale) { maxZoomScale_ = scale; }

    /// Zooms about the middle of the view. Where the limits cross, the minimum wins.
    virtual float getZoomScale() const { return container_->getScale(); }
    virtual void setZoomScale(float scale);
    void setZoomScale(float scale, QXAnimated animated);
    void setZoomScaleInDuration(float scale, float seconds);
    void tweenDidUpdate(const std::string& key, float value) override;

    // Indicators

    virtual QVScrollLayerIndicatorVisibility getVerticalScrollIndicatorVisibility() const {
        return vertical_.visibility;
    }
    virtual void setVerticalScrollIndicatorVisibility(QVScrollLayerIndicatorVisibility visibility);
    virtual QVScrollLayerIndicatorVisibility getHorizontalScrollIndicatorVisibility() const {
        return horizontal_.visibility;
    }
    virtual void setHorizontalScrollIndicatorVisibility(QVScrollLayerIndicatorVisibility visibility);

    virtual bool getVerticalScrollIndicatorShowing() const { return vertical_.showing; }
    virtual bool getHorizontalScrollIndicatorShowing() const { return horizontal_.showing; }
    /// The room that the knobs on show take.
    virtual QVEdgeInsets getScrollIndicatorInsets() const;

    virtual QVScrollLayerIndicatorStyle getScrollIndicatorStyle() const { return indicatorStyle_; }
    virtual void setScrollIndicatorStyle(QVScrollLayerIndicatorStyle style);

    /// A bottom right corner that the knobs keep out of.
    virtual Size getResizeKnobSize() const { return resizeKnobSize_; }
    virtual void setResizeKnobSize(Size size) { resizeKnobSize_ = size; }

    void flashScrollIndicators() {}

    void mouseDownOnSubview(QXEvent* event, QVLayer* subview);
    void mouseUpFromSubview(QXEvent* event, QVLayer* subview);
    void mouseEnteredOnSubview(QXEvent* event, QVLayer* subview);
    void mouseExitedFromSubview(QXEvent*, QVLayer*) {}

    // Accessories

    /// A spinner in the middle of the view, made by the first call.
    virtual QVActivityIndicator* getActivityIndicator();

    virtual QVRefreshControl* getRefreshControl() const { return refreshControl_; }
    virtual void setRefreshControl(QVRefreshControl* control);

    // Touches. Every move scrolls; what counts as a tap is for subclasses and children to decide.

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    /// The three stages of a drag, for subclasses with touch handlers of their own.
    void beginGestureWithEvent(QXEvent* event);
    void scrollWheel(Touch* touch);
    void endGestureWithEvent(QXEvent* event);

    void layerDidAdd() override;
    void layoutSublayers() override;
    void cleanUp() override;

protected:
    void _setContainerOffset(Vec2 offset);
    Vec2 _fixProposedContainerOffset(Vec2 offset) const;
    bool _pulling() const { return x_.pulling || y_.pulling; }

    void _startTimer(Animation animation);
    void _stopTimer();
    void tick(float elapsed);
    void _startThrow();
    void _startBounce();
    void _updateBounce();
    void _pageSnapAnimation();

    void _updateScrollKnobs(QXAnimated animated = false);
    bool _verticalScrollKnobNeededForContentSize(Size size) const;
    bool _horizontalScrollKnobNeededForContentSize(Size size) const;

    /// In this layer's space.
    Vec2 touchStartPoint_;
    bool throwing_ = false;

private:
    /// The rubber band of one axis.
    struct Pull {
        void drag(float step, bool overshoots);
        float offset() const { return pulling ? amount : 0; }

        bool pulling = false;
        float amount = 0;
    };

    struct Indicator {
        RefPtr<QVScrollKnob> knob;
        QVScrollLayerIndicatorVisibility visibility = QVScrollLayerIndicatorVisibility::Always;
        bool showing = false;
    };

    QVScrollKnob* addKnob();
    bool wantsToShow(const Indicator& indicator) const;
    void setKnobPressed(const QVLayer* subview, bool pressed);
    void scrollByPage(float direction);
    /// In points a second, from the last step of the drag alone.
    Vec2 releaseVelocity() const;
    void stepThrow();
    void stepScrollTo();
    void stepEdgeScroll();
    void endDeceleration();

    RefPtr<QVLayer> container_;
    QVEdgeInsets containerInset_;
    /// The offset without bounce and pull.
    Vec2 unfixedOffset_;

    bool scrollEnabled_ = true;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool pagingEnabled_ = false;
    bool reverseVerticalTouch_ = true;
    bool reverseKnob_ = true;
    float decelerationRate_ = 0.88f;
    float minZoomScale_ = 1;
    float maxZoomScale_ = 1;

    bool dragging_ = true;
    Vec2 dragDelta_;
    double dragTime_ = 0;
    Pull x_;
    Pull y_;

    Animation animation_ = Animation::None;
    double lastTickTime_ = 0;
    Vec2 throwVelocity_;
    Vec2 destinationOffset_;
    Vec2 continuousScrollPoint_;

    bool bouncing_ = false;
    Vec2 bounceOffset_;
    Vec2 bounceVelocity_;
    double bounceTime_ = 0;

    Indicator vertical_;
    Indicator horizontal_;
    QVScrollLayerIndicatorStyle indicatorStyle_ = 0;
    Size resizeKnobSize_;
    bool pointerInside_ = false;
    bool knobPressed_ = false;

    RefPtr<QVActivityIndicator> activityIndicator_;
    RefPtr<QVRefreshControl> refreshControl_;
};

}  // namespace qorvex
