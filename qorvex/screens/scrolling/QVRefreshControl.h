#pragma once

#include "qorvex/ui/QVEdgeInsets.h"
#include "qorvex/ui/controls/QVControl.h"

namespace engine {
class DrawNode;
}

namespace qorvex {

class QVImageLayer;
class QVScrollLayer;
class QXColor;

/// Pull to refresh. Pulled far enough past the top and let go, it spins, holds the content open and sends value
/// changed, until its owner calls `endRefreshing`. Attach it with `QVScrollLayer::setRefreshControl`.
class QVRefreshControl : public QVControl {
    QX_CLASS(QVRefreshControl, QVControl)

public:
    QVRefreshControl();

    virtual QVRefreshControl* initInScrollLayer(QVScrollLayer* scrollLayer);
    /// `customLayer` takes the disc's place while refreshing.
    virtual QVRefreshControl* initInScrollLayer(QVScrollLayer* scrollLayer, QVLayer* customLayer);

    /// Not retained.
    virtual QVScrollLayer* getScrollLayer() const { return scrollLayer_; }
    virtual void setScrollLayer(QVScrollLayer* scrollLayer) { scrollLayer_ = scrollLayer; }

    /// What the icon turns to when the pull is complete.
    virtual QXColor* getTintColor() const { return tintColor_; }
    virtual void setTintColor(QXColor* color);

    /// Of the disc; read at the first entry into the scene.
    virtual QXColor* getBackgroundColor() const { return backgroundColor_; }
    virtual void setBackgroundColor(QXColor* color);

    /// Sends no event.
    void beginRefreshing();
    void endRefreshing();

    /// The scroll view calls these after every change.
    void reloadContentInset();
    void reloadContentOffset();

    void layerDidAdd() override;

private:
    void placeAtTop();
    /// Negative while the content is past its top.
    float distanceFromTop() const;
    void setInsetTop(float top);
    void holdOpen(float distance);
    bool tableHasSectionHeaders() const;
    void followPull(float distance);
    void trigger();

    QVScrollLayer* scrollLayer_ = nullptr;
    /// The scroll view's inset when the control is not holding it open.
    QVEdgeInsets restingInset_;
    RefPtr<QXColor> tintColor_;
    RefPtr<QXColor> backgroundColor_;
    DrawNode* circleNode_ = nullptr;
    QVImageLayer* iconLayer_ = nullptr;
    RefPtr<QVLayer> customLayer_;

    bool refreshing_ = false;
    /// The content has been back at rest since the last refresh began.
    bool armed_ = true;
    bool adjustingInset_ = false;
    bool offsetGuard_ = false;
    bool headerCheckDone_ = false;
    bool hasSectionHeaders_ = false;
};

}  // namespace qorvex
