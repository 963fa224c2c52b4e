#pragma once

#include "qorvex/ui/QVLayer.h"

namespace engine {
class ColorLayer;
}

namespace qorvex {

class QVImageStretchable;
class QVSegmentedControl;
class QVText;
class QXColor;
class QXFont;
class QXImage;

/// The piece of a segmented control that slides to the selected segment and shows its title.
class QVSegmentedThumb : public QVLayer {
    QX_CLASS(QVSegmentedThumb, QVLayer)

public:
    QVSegmentedThumb();

    using Super::init;
    /// Builds the skin or the underline, as the control's type asks.
    virtual QVSegmentedThumb* init(QVSegmentedControl* control);

    /// Not retained.
    virtual QVSegmentedControl* getSegmentedControl() const { return segmentedControl_; }
    virtual void setSegmentedControl(QVSegmentedControl* control) { segmentedControl_ = control; }

    /// Built by the first call, in the control's select text colour.
    virtual QVText* getTextLayer();

    /// The text layer's, as is the colour. Until that exists they read as null and setting them does nothing.
    virtual QXFont* getFont() const;
    virtual void setFont(QXFont* font);
    virtual QXColor* getTextColor() const;
    virtual void setTextColor(QXColor* color);

    virtual QXImage* getBackgroundImage() const { return backgroundImage_; }
    virtual void setBackgroundImage(QXImage* image);

    /// Never drawn, but a thumb that has one does not dim.
    virtual QXImage* getHighlightedBackgroundImage() const { return highlightedBackgroundImage_; }
    virtual void setHighlightedBackgroundImage(QXImage* image);

    /// Only stored, as is the shadow flag.
    virtual QXColor* getTintColor() const { return tintColor_; }
    virtual void setTintColor(QXColor* color);
    virtual void setShouldCastShadow(bool casts) { shouldCastShadow_ = casts; }

    /// Selected means held or sliding, and dims the thumb.
    virtual void setSelected(bool selected);

    /// The look at rest, and the look in motion, which has no title unless the control cross-fades its labels.
    void activate();
    void deactivate();

    void setContentSize(Size size) override;
    void layerDidAdd() override;

private:
    bool crossFadesLabels() const;

    RefPtr<QXImage> backgroundImage_;
    RefPtr<QXImage> highlightedBackgroundImage_;
    RefPtr<QVText> textLayer_;
    RefPtr<QXColor> tintColor_;
    bool shouldCastShadow_ = false;
    QVSegmentedControl* segmentedControl_ = nullptr;
    RefPtr<QXFont> font_;
    RefPtr<QVImageStretchable> backgroundLayer_;
    RefPtr<ColorLayer> colorBarLayer_;
    bool selected_ = false;
};

}  // namespace qorvex
