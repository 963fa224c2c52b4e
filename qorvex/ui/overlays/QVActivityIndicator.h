#pragma once

#include "qorvex/ui/QVLayer.h"

namespace qorvex {

class QXColor;

/// Only stored: every style looks the same.
enum class QVActivityIndicatorStyle { Large = 0, Light = 1, Gray = 2 };

/// The spinner: ten spokes around the layer's position. It draws nothing while it is stopped.
class QVActivityIndicator : public QVLayer {
    QX_CLASS(QVActivityIndicator, QVLayer)

public:
    QVActivityIndicator();

    using Super::init;
    /// In grey.
    virtual QVActivityIndicator* init(QVActivityIndicatorStyle style);
    virtual QVActivityIndicator* init(QVActivityIndicatorStyle style, QXColor* color);

    using Super::setColor;
    /// The alpha is not used, and null means grey.
    virtual void setColor(QXColor* color);

    virtual QVActivityIndicatorStyle getActivityIndicatorViewStyle() const { return activityIndicatorViewStyle_; }
    virtual void setActivityIndicatorViewStyle(QVActivityIndicatorStyle style) { activityIndicatorViewStyle_ = style; }

    /// Only stored.
    virtual bool getHidesWhenStopped() const { return hidesWhenStopped_; }
    virtual void setHidesWhenStopped(bool hides) { hidesWhenStopped_ = hides; }

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }

    /// Turns the spinner by one spoke.
    void tick(float elapsed);

    void onEnter() override;
    void draw(Renderer& renderer, const Transform& nodeToWorld) override;

protected:
    Rect getDrawnArea() const override;

private:
    RefPtr<QXColor> color_;
    QVActivityIndicatorStyle activityIndicatorViewStyle_ = QVActivityIndicatorStyle::Large;
    bool hidesWhenStopped_ = false;
    bool animating_ = false;
    int phase_ = 0;
};

}  // namespace qorvex
