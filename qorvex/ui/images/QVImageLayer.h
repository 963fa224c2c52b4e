#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>

#include "qorvex/ui/QVLayer.h"

namespace engine {
class Sprite;
class Texture;
}  // namespace engine

namespace qorvex {

class QXColor;
class QXImage;

/// Which side of the frame a picture fits while it keeps its proportions. It is centred on the other axis, and may
/// overflow it.
enum class QVImageLayerRatioFixed { None = 0, Width = 1, Height = 2 };

/// One picture, stretched over the frame.
class QVImageLayer : public QVLayer {
    QX_CLASS(QVImageLayer, QVLayer)

public:
    QVImageLayer();

    using Super::init;
    QVImageLayer* init(const Rect& frame) override;
    /// Neither of these two gives the layer a size.
    virtual QVImageLayer* init(std::string_view fileName);
    virtual QVImageLayer* init(QXImage* image);

    /// Null blanks the layer, but `getImage` still answers the last image.
    virtual QXImage* getImage() const { return image_; }
    virtual void setImage(QXImage* image);

    /// Shown from the next `setHighlighted(true)` on.
    virtual QXImage* getHighlightedImage() const { return highlightedImage_; }
    virtual void setHighlightedImage(QXImage* image);

    virtual bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);

    /// Applies from the next redraw on.
    virtual QVImageLayerRatioFixed getRatioFixed() const { return ratioFixed_; }
    virtual void setRatioFixed(QVImageLayerRatioFixed mode) { ratioFixed_ = mode; }

    /// From 0 to 1.
    virtual float getAlpha() const;
    virtual void setAlpha(float alpha);

    using Super::setColor;
    /// Tints the picture; the alpha is not used, and null is ignored.
    virtual void setColor(QXColor* color);

    /// Shows a texture without touching the image. Null is ignored.
    virtual void setTexture(Texture* texture);

    Sprite* getSprite() const { return sprite_; }

    void setAnchorPoint(Vec2 anchor) override;
    void setContentSize(Size size) override;
    void setNeedsDisplay(bool flag) override;

private:
    RefPtr<QXImage> image_;
    RefPtr<QXImage> highlightedImage_;
    QVImageLayerRatioFixed ratioFixed_ = QVImageLayerRatioFixed::None;
    bool highlighted_ = false;
    RefPtr<Sprite> sprite_;
};

/// Writes `count` items of `size` bytes, and answers how many were written.
size_t WriteFile(const void* data, size_t size, size_t count, std::FILE* file);

}  // namespace qorvex
