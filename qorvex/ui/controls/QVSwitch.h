#pragma once

#include <limits>

#include "qorvex/ui/QVEdgeInsets.h"
#include "qorvex/ui/controls/QVControl.h"

namespace qorvex {

class QVButton;
class QVImageStretchable;
class QVSwitch;
class QVText;
class QXImage;

enum class QVSwitchStyle { Default = 0 };
enum class QVSwitchLabelStyle { Default = 0 };

class QVSwitchDelegate {
public:
    virtual ~QVSwitchDelegate() = default;

    /// `fraction` runs from 0 at the off end to 1 at the on end.
    virtual void switchHandleDidMove(QVSwitch* sender, float fraction) = 0;
};

/// An on/off switch that a tap flips and a drag slides. The state changes at once, and the handle then settles by a
/// fixed step in every frame. Touches and setters alike send value changed, even when the state is the same.
/// It takes touches even while it is disabled.
class QVSwitch : public QVControl {
    QX_CLASS(QVSwitch, QVControl)

public:
    QVSwitch();

    using Super::init;
    QVSwitch* init(const Rect& frame) override;

    virtual bool isOn() const { return on_; }
    /// Not animated.
    virtual void setOn(bool on) { setOn(on, false); }
    void setOn(bool on, bool animated, bool sendEvent = true);
    void toggle(bool animated = true) { setOn(!on_, animated); }

    /// Not retained.
    virtual QVSwitchDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(QVSwitchDelegate* delegate) { delegate_ = delegate; }

    // These apply from the next layout on.

    virtual QXImage* getHandleImage() const { return handleImage_; }
    virtual void setHandleImage(QXImage* image);
    virtual float getHandleWidth() const { return handleWidth_; }
    virtual void setHandleWidth(float width) { handleWidth_ = width; }
    /// How far the handle's picture reaches beyond each of its sides.
    virtual float getHandleShadowWidth() const { return handleShadowWidth_; }
    virtual void setHandleShadowWidth(float width) { handleShadowWidth_ = width; }
    virtual QVEdgeInsets getTrackEdgeInsets() const { return trackEdgeInsets_; }
    virtual void setTrackEdgeInsets(QVEdgeInsets insets) { trackEdgeInsets_ = insets; }

    // These are only stored.

    virtual QXImage* getHandleImageHighlighted() const { return handleImageHighlighted_; }
    virtual void setHandleImageHighlighted(QXImage* image);
    virtual QVSwitchStyle getStyle() const { return style_; }
    virtual void setStyle(QVSwitchStyle style);
    virtual QVSwitchLabelStyle getSwitchLabelStyle() const { return switchLabelStyle_; }
    virtual void setSwitchLabelStyle(QVSwitchLabelStyle style) { switchLabelStyle_ = style; }

    // The steps of a touch and of settling.

    /// Puts the handle's left edge at `x`, or as near to it as the track allows.
    void _layoutSubviewsWithHandlePosition(float x);
    void _tickMove(float elapsed);
    void _handleDragged_event(Touch* touch, Ref* event);
    /// After a drag the switch takes the side that the handle is on; otherwise it flips.
    void _handleReleased(Ref* sender);
    /// Forgets the drag first, and so always flips.
    void _handleDraggingEnded(Ref* sender);

    void setAnchorPoint(Vec2 anchor) override;
    void setContentSize(Size size) override;
    void layerDidAdd() override;
    void setNeedsLayout() override;
    void cleanUp() override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

protected:
    Rect getClipRect() const override { return {getAnchorOffset(), getContentSize()}; }

private:
    void _initialize();
    QVImageStretchable* addTrack();
    QVText* addLabel(const char* text, Color color);
    void layoutParts();
    float travel() const { return getWidth() - handleWidth_; }
    float restingPosition() const { return on_ ? travel() : 0; }

    bool on_ = false;
    QVSwitchStyle style_ = QVSwitchStyle::Default;
    QVSwitchLabelStyle switchLabelStyle_ = QVSwitchLabelStyle::Default;
    QVSwitchDelegate* delegate_ = nullptr;
    RefPtr<QXImage> handleImage_;
    RefPtr<QXImage> handleImageHighlighted_;
    float handleWidth_;
    float handleShadowWidth_ = 2;
    QVEdgeInsets trackEdgeInsets_;
    RefPtr<QVLayer> containerLayer_;
    RefPtr<QVImageStretchable> onTrack_;
    RefPtr<QVImageStretchable> offTrack_;
    RefPtr<QVLayer> labelsLayer_;
    RefPtr<QVText> onLabel_;
    RefPtr<QVText> offLabel_;
    RefPtr<QVButton> handleButton_;
    bool dragging_ = false;
    float moveStep_ = 0;
    /// As last asked for, before it is limited to the track.
    float handlePosition_ = static_cast<float>(std::numeric_limits<int>::min());
    Vec2 touchStart_;
};

}  // namespace qorvex
