#pragma once

#include "qorvex/screens/ScreenSlide.h"
#include "qorvex/ui/QVEdgeInsets.h"
#include "qorvex/ui/QVLayer.h"

namespace engine {
class ColorLayer;
}

namespace qorvex {

class QVActivityAction;

/// How a sheet's container comes and goes. With any other code it does not move, and a dismissed sheet stays in its
/// parent.
enum class QVActivityActionAnimation {
    /// Falls from one height above its place, and leaves through the bottom edge.
    Fall = 18,
    /// Comes and goes through the top edge.
    Top = 19,
    /// Comes and goes through the bottom edge.
    Bottom = 35,
    /// No slide; a dismissed sheet is gone in the next frame.
    Instant = 36,
};

class QVActivityActionDelegate {
public:
    virtual ~QVActivityActionDelegate() = default;

    virtual void activityActionWillShow(QVActivityAction*) {}
    /// Follows a slide only.
    virtual void activityActionDidShow(QVActivityAction*) {}
    virtual void activityActionWillDismiss(QVActivityAction*) {}
    virtual void activityActionDidDismiss(QVActivityAction*) {}
};

/// A modal sheet: it dims its host, slides its container in, and keeps touches from everything below. Subclasses and
/// callers fill the container, with widgets at the sheet's touch depth (2) or more. A sheet shows once.
class QVActivityAction : public QVLayer {
    QX_CLASS(QVActivityAction, QVLayer)

public:
    QVActivityAction();

    QVLayer* getContainerLayer() const { return containerLayer_; }

    /// In the key window.
    virtual void show();
    /// The container gets the host's size.
    virtual void showInLayer(QVLayer* host);
    virtual void showInLayer(QVLayer* host, QVActivityActionAnimation animation);
    virtual void showInLayer(QVLayer* host, const Rect& containerFrame);

    /// Slides out and leaves the host, which is usually the sheet's only owner. Does nothing unless it is showing.
    virtual void dismiss();

    /// From the start of the slide in to the start of the slide out.
    virtual bool isShowing() const { return showing_; }

    virtual QVActivityActionAnimation getShowAnimation() const { return showAnimation_; }
    virtual void setShowAnimation(QVActivityActionAnimation animation) { showAnimation_ = animation; }
    virtual QVActivityActionAnimation getDismissAnimation() const { return dismissAnimation_; }
    virtual void setDismissAnimation(QVActivityActionAnimation animation) { dismissAnimation_ = animation; }

    /// Not retained.
    virtual QVActivityActionDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(QVActivityActionDelegate* delegate) { delegate_ = delegate; }

    /// Whether the host is dimmed. A sheet that neither dims nor dismisses itself lets touches through.
    virtual bool isBackgroundShadow() const { return backgroundShadow_; }
    virtual void setBackgroundShadow(bool dims) { backgroundShadow_ = dims; }

    /// Whether a touch outside the container dismisses the sheet.
    virtual bool isAutoDismiss() const { return autoDismiss_; }
    virtual void setAutoDismiss(bool dismisses) { autoDismiss_ = dismisses; }

    /// Whether the sheet listens to touches at all; read at its first entry into the scene.
    virtual bool isTouchBlock() const { return touchBlock_; }
    virtual void setTouchBlock(bool blocks) { touchBlock_ = blocks; }

    /// Its y is how far the container rests from the edge that it comes through; x is not used.
    virtual Vec2 getContainerOffset() const { return containerOffset_; }
    virtual void setContainerOffset(Vec2 offset) { containerOffset_ = offset; }

    /// Its top is how much further the container travels past the bottom edge; the rest is not used.
    virtual QVEdgeInsets getMargin() const { return margin_; }
    virtual void setMargin(QVEdgeInsets margin) { margin_ = margin; }

    void layerDidAdd() override;
    bool onTouchBegan(Touch* touch) override;

private:
    void slideIn();
    void slideOut();
    void dismissInstantly();
    void leaveHost();
    void notify(void (QVActivityActionDelegate::*event)(QVActivityAction*));

    QVActivityActionAnimation showAnimation_ = QVActivityActionAnimation::Bottom;
    QVActivityActionAnimation dismissAnimation_ = QVActivityActionAnimation::Bottom;
    QVActivityActionDelegate* delegate_ = nullptr;
    bool showing_ = false;
    bool backgroundShadow_ = true;
    bool touchBlock_ = true;
    bool autoDismiss_ = true;
    Vec2 containerOffset_;
    QVEdgeInsets margin_;
    RefPtr<QVLayer> containerLayer_;
    RefPtr<ColorLayer> shadowLayer_;
    /// They end even if the host leaves the scene meanwhile, which would otherwise come back under a dead sheet.
    ScreenSlide entrance_;
    ScreenSlide exit_;
};

}  // namespace qorvex
