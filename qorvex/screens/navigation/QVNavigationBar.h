#pragma once

#include "qorvex/runtime/QXAnimated.h"
#include "qorvex/ui/QVLayer.h"

namespace qorvex {

class QVButton;
class QVNavigationController;
class QVText;
class QXColor;

/// The strip at the top of a navigation controller: a title between a left and a right item. While more than one screen
/// is stacked, a back button takes the left item's place. The bar has no background of its own.
class QVNavigationBar : public QVLayer {
    QX_CLASS(QVNavigationBar, QVLayer)

public:
    enum class Transition { None = 0, Push = 1, Pop = 2 };

    QVNavigationBar();

    using Super::init;
    QVNavigationBar* init(const Rect& frame) override;

    /// Holds everything that the bar shows, and is what moves when the bar hides.
    QVLayer* getContentLayer() const { return contentLayer_; }
    QVText* getTitleLabel() const { return titleLabel_; }

    /// The height that the navigation controller gives the bar when its layer loads.
    virtual float getBarHeight() const { return barHeight_; }
    virtual void setBarHeight(float height) { barHeight_ = height; }

    /// These are only stored.
    virtual void set_LandscapeBarHeight(float height) { landscapeBarHeight_ = height; }
    virtual QXColor* getTintColor() const { return tintColor_; }
    virtual void setTintColor(QXColor* color);

    // Items. A new one replaces the old one, and null removes it.

    virtual QVLayer* getLeftLayer() const { return leftLayer_; }
    virtual void setLeftLayer(QVLayer* layer);
    virtual QVLayer* getRightLayer() const { return rightLayer_; }
    virtual void setRightLayer(QVLayer* layer);

    /// Never null: a button with the word for "Back" is made when there is none.
    virtual QVButton* getBackButton();
    virtual void setBackButton(QVButton* button);

    /// Takes effect at the next layout.
    virtual bool getHidesBackButton() const { return hidesBackButton_; }
    virtual void setHidesBackButton(bool hides) { hidesBackButton_ = hides; }

    virtual bool isBackAnimated() const { return backAnimated_; }
    virtual void setBackAnimated(bool animated) { backAnimated_ = animated; }

    /// Sized to fill the bar. Null is ignored, and an earlier background stays underneath.
    virtual Layer* getBackgroundLayer() const { return backgroundLayer_.lock(); }
    virtual void setBackgroundLayer(Layer* layer);

    /// The content moves up out of the window; the bar itself stays visible and in place.
    bool isHidden() const override { return hidden_; }
    void setHidden(bool hidden) override { setHidden(hidden, false); }
    void setHidden(bool hidden, QXAnimated animated);

    void layoutSublayers() override;

    // For the controller that owns the bar.

    /// Not retained.
    QVLayerController* getOwnerController() const { return ownerController_.lock(); }
    void setOwnerController(QVLayerController* owner);
    /// The owner if it is one, or else the owner's.
    QVNavigationController* _getNavigationController() const;

    void _updateNavigation(QVNavigationController*);
    void _backButtonClicked(Ref* sender);
    /// When animated, the left item and the title glide in from the side that the new screen comes from.
    void _setLayersWithTransition(Transition transition, bool animated);

private:
    void addDebugLabel();
    void layoutDebugLabel();
    void layoutBackButton();
    void replaceItem(RefPtr<QVLayer>& item, QVLayer* layer);

    WeakRef<QVLayerController> ownerController_;
    RefPtr<QVLayer> contentLayer_;
    RefPtr<QVText> titleLabel_;
    RefPtr<QVLayer> leftLayer_;
    RefPtr<QVLayer> rightLayer_;
    RefPtr<QVButton> backButton_;
    WeakRef<Layer> backgroundLayer_;
    RefPtr<Layer> debugLayer_;
    RefPtr<QXColor> tintColor_;

    float barHeight_;
    float landscapeBarHeight_;
    bool hidesBackButton_ = false;
    bool backAnimated_ = true;
    bool hidden_ = false;
    bool needsItemLayout_ = true;
};

}  // namespace qorvex
