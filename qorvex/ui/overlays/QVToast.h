#pragma once

#include <string>

#include "qorvex/ui/QVLayer.h"

namespace qorvex {

class QVImageLayer;
class QVImageStretchable;
class QVText;
class QXImage;

enum class QVToastIconStyle { None = 0, Success = 1, Error = 2, Custom = 3 };

/// How many whole seconds the bar stays.
using QVToastLength = unsigned;

/// A window-sized layer in which a bar with a short message slides up from the bottom edge and away again.
/// `QVApplication::getToast()` has the one that the app uses.
class QVToast : public QVLayer {
    QX_CLASS(QVToast, QVLayer)

public:
    QVToast();

    using Super::init;
    QVToast* init(const Rect& frame) override;

    /// Replaces the message on screen at once; there is no queue. An empty text is ignored.
    void showWithText(const std::string& text, QVToastLength length = 1,
                      QVToastIconStyle style = QVToastIconStyle::None);
    /// Shows an empty text, which is to say nothing.
    void show() { showWithText({}); }

    void setText(const std::string& text);

    /// Slides the bar away, and then removes it.
    void dismiss();
    void barRemove();

    /// How far above the bottom edge the bar comes to rest.
    virtual float getOffsetY() const { return offsetY_; }
    virtual void setOffsetY(float offset) { offsetY_ = offset; }

    virtual QXImage* getCustomIconImage() const { return customIconImage_; }
    virtual void setCustomIconImage(QXImage* image);

    // Each of these builds its layer, and the bar, when that is missing.

    virtual QVImageStretchable* getBarLayer();
    virtual QVImageLayer* getImageLayer();
    virtual QVText* getTextLayer();

private:
    void showIcon();
    void slideIn(QVToastLength length);

    RefPtr<QXImage> customIconImage_;
    RefPtr<QVImageLayer> imageLayer_;
    RefPtr<QVText> textLayer_;
    RefPtr<QVImageStretchable> barLayer_;
    float offsetY_;
    QVToastIconStyle iconStyle_ = QVToastIconStyle::None;
};

}  // namespace qorvex
