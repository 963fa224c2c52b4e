#pragma once

#include "qorvex/ui/text/QVText.h"
#include "service/Namespace.h"

namespace engine {
class ColorLayer;
}

namespace service {

/// One app of the family paints the headers of its menu in the navigation colour; elsewhere the two look alike.
enum class ZRCSectionType { Normal = 0, Menu = 1 };

/// A section header: a band with a small label. It is painted once, in the size that it first enters the scene with.
class ZRCSectionLayer : public QVLayer {
    QX_CLASS(ZRCSectionLayer, QVLayer)

public:
    ZRCSectionLayer();

    using Super::init;
    ZRCSectionLayer* init(const Rect& frame) override;
    virtual ZRCSectionLayer* init(const Rect& frame, ZRCSectionType type);

    const RefPtr<QVText> label;

    void layerDidAdd() override;

private:
    ZRCSectionType type_ = ZRCSectionType::Normal;
    RefPtr<ColorLayer> background_;
};

}  // namespace service
