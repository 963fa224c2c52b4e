#pragma once

#include <array>
#include <string_view>

#include "qorvex/ui/QVEdgeInsets.h"
#include "qorvex/ui/QVLayer.h"

namespace engine {
class Sprite;
class SpriteBatchNode;
}  // namespace engine

namespace qorvex {

class QXColor;
class QXImage;

/// A picture cut into three by three pieces, so that it stretches to any size while its corners keep theirs, a point
/// for each pixel. Along an axis on which the layer is smaller than the picture, the whole picture is squeezed.
class QVImageStretchable : public QVLayer {
    QX_CLASS(QVImageStretchable, QVLayer)

public:
    QVImageStretchable();

    using Super::init;
    QVImageStretchable* init(const Rect& frame) override;
    /// Neither of these two gives the layer a size.
    virtual QVImageStretchable* init(std::string_view path);
    virtual QVImageStretchable* init(QXImage* image);

    /// Cuts the image by its own cap insets. Null drops the image but leaves the pieces on screen.
    virtual QXImage* getImage() const { return image_; }
    virtual void setImage(QXImage* image);

    /// The tint. Set it after the first image, which otherwise shows untinted unless the layer is on scene.
    virtual QXColor* getColor() const { return color_; }
    using Super::setColor;
    virtual void setColor(QXColor* color);

    /// The size of what was cut last.
    virtual Size getOriginalSize() const { return originalSize_; }
    virtual void setOriginalSize(Size size) { originalSize_ = size; }

    /// Setting it sets the content size too. Every cut resets it to the original size.
    virtual Size getPreferredSize() const { return preferredSize_; }
    virtual void setPreferredSize(Size size);

    /// The stretchable centre, in pixels from the picture's top left. Zero means the middle third.
    virtual Rect getCapInsets() const { return capInsets_; }
    virtual void setCapInsets(const Rect& insets);

    // The cap insets again, as distances from the edges.

    virtual float getInsetLeft() const { return insets_.left; }
    virtual void setInsetLeft(float inset);
    virtual float getInsetTop() const { return insets_.top; }
    virtual void setInsetTop(float inset);
    virtual float getInsetRight() const { return insets_.right; }
    virtual void setInsetRight(float inset);
    virtual float getInsetBottom() const { return insets_.bottom; }
    virtual void setInsetBottom(float inset);

    /// Cuts the pieces anew from `spriteRect` of the image's texture, or from all of it when that is zero. A null image
    /// means the current texture, and a rotated picture lies a quarter turn clockwise in it.
    virtual void updateWithBatchNode(QXImage* image, Rect spriteRect, bool rotated, Rect capInsets);

    /// Places the pieces; drawing does so by itself when it is due.
    void updatePositions();

    /// Colours the corners and the centre blue, and the edges red.
    void drawDebugColor();

    /// Passed on to the children. The renderer treats every picture alike, so nothing looks different.
    bool isOpacityModifyRGB() const override { return opacityModifyRGB_; }
    void setOpacityModifyRGB(bool modifies) override;

    void setAnchorPoint(Vec2 anchor) override;
    void setContentSize(Size size) override;
    void layerDidAdd() override;
    void visit(Renderer& renderer, const Transform& parentToWorld) override;

protected:
    Rect getDrawnArea() const override;

private:
    bool hasPieces() const { return pieces_.front(); }
    void applyEdgeInsets();
    void tintPieces();

    RefPtr<QXImage> image_;
    RefPtr<QXColor> color_;
    Size originalSize_;
    Size preferredSize_;
    Rect capInsets_;
    QVEdgeInsets insets_;
    Rect spriteRect_;
    bool positionsDirty_ = false;
    bool opacityModifyRGB_ = false;
    RefPtr<SpriteBatchNode> batchNode_;
    /// Row by row, from the top left.
    std::array<RefPtr<Sprite>, 9> pieces_;
};

}  // namespace qorvex
