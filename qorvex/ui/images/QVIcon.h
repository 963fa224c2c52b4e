#pragma once

#include "qorvex/ui/QVEdgeInsets.h"
#include "qorvex/ui/QVLayer.h"
#include "qorvex/ui/QXAlign.h"

namespace qorvex {

class QVImageLayer;
class QVText;

/// Both types with a text give the icon a label, which its owner frames and fills.
enum class QVIconType { Image = 0, ImageAndText = 1, TextAndImage = 2 };

/// A square picture as high as the frame, centred at three tenths of its width.
class QVIcon : public QVLayer {
    QX_CLASS(QVIcon, QVLayer)

public:
    QVIcon();

    using Super::init;
    virtual QVIcon* init(QVIconType type, const Rect& frame);

    QVIconType getIconType() const { return iconType_; }
    QVImageLayer* getImageLayer() const { return imageLayer_; }
    /// Null for a type without a text.
    QVText* getTextLayer() const { return textLayer_; }

    /// Only stored, as are the insets.
    virtual QXAlign getIconAlign() const { return iconAlign_; }
    virtual void setIconAlign(QXAlign align) { iconAlign_ = align; }
    virtual QVEdgeInsets getIconEdgeInsets() const { return iconEdgeInsets_; }
    virtual void setIconEdgeInsets(QVEdgeInsets insets) { iconEdgeInsets_ = insets; }

    void layerDidAdd() override;

private:
    QVIconType iconType_ = QVIconType::Image;
    QVEdgeInsets iconEdgeInsets_;
    QXAlign iconAlign_ = QXAlign::Center;
    RefPtr<QVImageLayer> imageLayer_;
    RefPtr<QVText> textLayer_;
};

}  // namespace qorvex
