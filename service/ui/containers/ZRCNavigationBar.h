#pragma once

#include "qorvex/screens/navigation/QVNavigationBar.h"
#include "service/Namespace.h"

namespace engine {
class ColorLayer;
}

namespace service {

/// Any other number looks like `Normal`.
enum class ZRCNavigationBarStyle {
    Normal = 0,
    /// A home button in place of the back button.
    Home = 1,
    /// Blue whatever the theme, with a smaller title.
    Detail = 2,
    Gradient = 3,
};

/// The navigation bar in the theme's colours, with a line along its bottom edge.
class ZRCNavigationBar : public QVNavigationBar {
    QX_CLASS(ZRCNavigationBar, QVNavigationBar)

public:
    ZRCNavigationBar();

    using Super::init;
    ZRCNavigationBar* init(const Rect& frame) override;
    /// The frame's height becomes the bar height.
    virtual ZRCNavigationBar* init(const Rect& frame, ZRCNavigationBarStyle style);

    /// The controller whose navigation controller the home button pops. Not retained.
    virtual Ref* getDismissDelegate() const { return dismissDelegate_.lock(); }
    virtual void setDismissDelegate(Ref* delegate) { dismissDelegate_ = delegate; }

    /// A new background replaces the old one, and null removes it.
    Layer* getBackgroundLayer() const override { return background_.lock(); }
    void setBackgroundLayer(Layer* layer) override;

    void buttonTapped(Ref* sender);

    void layerDidAdd() override;
    void layoutSublayers() override;

private:
    void addBackButton();
    void addHomeButton();
    void addBackground();

    WeakRef<Ref> dismissDelegate_;
    RefPtr<ColorLayer> bottomLine_;
    ZRCNavigationBarStyle style_ = ZRCNavigationBarStyle::Normal;
    WeakRef<Layer> background_;
};

}  // namespace service
