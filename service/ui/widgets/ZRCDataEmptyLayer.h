#pragma once

#include <string>

#include "qorvex/ui/QVLayer.h"
#include "service/Namespace.h"

namespace qorvex {
class QXColor;
}

namespace service {

/// Any other number shows no picture.
enum class ZRCDataEmptyLayerIcon { Link = 0, EmptyBox = 1, Failure = 2 };

/// What a list shows when it has no rows, or could not get them: an icon, over a short message if there is one. Its
/// content is built when it first enters the scene, and later changes do not show.
class ZRCDataEmptyLayer : public QVLayer {
    QX_CLASS(ZRCDataEmptyLayer, QVLayer)

public:
    using Super::init;
    virtual ZRCDataEmptyLayer* init(ZRCDataEmptyLayerIcon icon, const Rect& frame);
    virtual ZRCDataEmptyLayer* init(ZRCDataEmptyLayerIcon icon, const std::string& text, const Rect& frame);

    /// Null stands for a grey, and so it does for the text.
    virtual QXColor* getIconColor() const { return iconColor_; }
    virtual void setIconColor(QXColor* color);
    virtual QXColor* getTextColor() const { return textColor_; }
    virtual void setTextColor(QXColor* color);

    void layerDidAdd() override;

private:
    void addMessage();
    void addIcon();

    ZRCDataEmptyLayerIcon icon_ = ZRCDataEmptyLayerIcon::Link;
    std::string text_;
    RefPtr<QXColor> iconColor_;
    RefPtr<QXColor> textColor_;
};

}  // namespace service
