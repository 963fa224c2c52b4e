/*
 * Shows one texture in a child sprite that is scaled to the layer's frame. Images, highlighted
 * images and bare textures all go through `setTexture`, which resets the sprite's texture rect and
 * then asks for a redraw. `setNeedsDisplay` works out scale and position from that rect, and an
 * empty rect doubles as the mark of a blanked layer.
 */
#include "qorvex/ui/images/QVImageLayer.h"

#include <string>

#include "platform/engine/base/SaturatingCast.h"
#include "platform/engine/graphics/Sprite.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/foundation/values/QXImage.h"
#include "qorvex/runtime/QXDebug.h"

namespace qorvex {

QVImageLayer::QVImageLayer() : sprite_(Sprite::create()) {
    sprite_->setAnchorPoint(Vec2::ZERO);
    addChild(sprite_);
}

QVImageLayer* QVImageLayer::init(const Rect& frame) {
    Super::init(frame);
    return this;
}

QVImageLayer* QVImageLayer::init(std::string_view fileName) {
    return init(QXImage::Create()->init(std::string(fileName)));
}

QVImageLayer* QVImageLayer::init(QXImage* image) {
    setImage(image);
    return this;
}

void QVImageLayer::setImage(QXImage* image) {
    if (!image) return sprite_->setTextureRect(Rect::ZERO);
    const bool isBlank = sprite_->getTextureRect() == Rect::ZERO;
    // After a null the sprite is blank while `image_` is unchanged, so the same image must be let
    // through to show again.
    if (image == image_ && !isBlank) return;
    image_ = image;
    setTexture(image->getTexture());
}

void QVImageLayer::setHighlightedImage(QXImage* image) {
    highlightedImage_ = image;
}

void QVImageLayer::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    // If the chosen image is null, the flag still changes but the current texture stays.
    if (QXImage* image = highlighted ? highlightedImage_ : image_) setTexture(image->getTexture());
}

float QVImageLayer::getAlpha() const {
    return static_cast<float>(sprite_->getOpacity()) / 255;
}

void QVImageLayer::setAlpha(float alpha) {
    // The cast saturates: an alpha of 2 gives 510, which is held at 255.
    sprite_->setOpacity(saturatingCast<uint8_t>(alpha * 255));
}

void QVImageLayer::setColor(QXColor* color) {
    if (color) sprite_->setColor(color->getColor3B());
}

void QVImageLayer::setTexture(Texture* texture) {
    if (!texture) {
        QX_DEBUG_LOG("[QVImageLayer] texture is null");
        return;
    }
    sprite_->setTexture(texture);
    // Has to come before the redraw, which divides by this rect's size.
    sprite_->setTextureRect({Vec2::ZERO, texture->getContentSize()});
    setNeedsDisplay(true);
}

void QVImageLayer::setAnchorPoint(Vec2 anchor) {
    Super::setAnchorPoint(anchor);
    sprite_->setPosition(getAnchorOffset());
}

void QVImageLayer::setContentSize(Size size) {
    Super::setContentSize(size);
    setNeedsDisplay(true);
}

void QVImageLayer::setNeedsDisplay(bool flag) {
    Super::setNeedsDisplay(flag);
    const Size picture = sprite_->getTextureRect().size;
    // A blank sprite has no size to divide by, so its scale is left alone.
    if (picture.width == 0 || picture.height == 0) return;

    const Vec2 stretch(getWidth() / picture.width, getHeight() / picture.height);
    if (ratioFixed_ != QVImageLayerRatioFixed::Width && ratioFixed_ != QVImageLayerRatioFixed::Height) {
        sprite_->setScale(stretch.x, stretch.y);
        sprite_->setPosition(getAnchorOffset());
        return;
    }
    // One scale serves both axes. A 100 by 50 picture in a 200 by 200 frame has stretches 2 and 4.
    // Fitting the width gives 200 by 100, moved up 50 to centre it; fitting the height gives 400
    // by 200, moved 100 to the left so that it overflows both sides equally.
    const float scale = ratioFixed_ == QVImageLayerRatioFixed::Width ? stretch.x : stretch.y;
    sprite_->setScale(scale);
    sprite_->setPosition(getContentSize().center() - (picture * scale).center() + getAnchorOffset());
}

size_t WriteFile(const void* data, size_t size, size_t count, std::FILE* file) {
    return std::fwrite(data, size, count, file);
}

}  // namespace qorvex
