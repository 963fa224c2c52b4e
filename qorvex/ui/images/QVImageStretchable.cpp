/*
 * Cuts a picture into nine sprites under one batch node and stretches them to the layer's size.
 * Cutting and placing are separate steps: `setImage` and the inset setters lead to
 * `updateWithBatchNode`, which replaces the pieces and marks their positions as due. Size changes
 * only set that mark. The next `visit` clears it and runs `updatePositions`, so several changes
 * between two frames cost one layout.
 */
#include "qorvex/ui/images/QVImageStretchable.h"

#include <string>

#include "platform/engine/graphics/Sprite.h"
#include "platform/engine/graphics/SpriteBatchNode.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/foundation/values/QXImage.h"

namespace qorvex {
namespace {

constexpr size_t side = 3;

// The centre lies lowest, the edges above it and the corners on top.
struct PieceOrder {
    int zOrder;
    int tag;
};

// Row by row, from the top left.
constexpr PieceOrder pieceOrders[] = {{2, 6}, {1, 1}, {2, 5}, {1, 2}, {0, 0}, {1, 3}, {2, 8}, {1, 4}, {2, 7}};

/// The three columns from the left, or the three rows from the bottom.
struct Bands {
    std::array<float, side> starts;
    std::array<float, side> scales;
};

Bands stretch(const std::array<float, side>& lengths, float target, float textureLength) {
    Bands bands{};
    // Too small a target squeezes all bands alike: lengths {10, 20, 10} of a 40 texture at target
    // 20 get scale 0.5 and start at 0, 5 and 15.
    if (target < textureLength && textureLength > 0) {
        bands.scales.fill(target / textureLength);
    } else {
        // Only the middle band takes up the extra length. Lengths {10, 20, 10} at target 100 get
        // scales 1, (100 - 20) / 20 = 4 and 1, and start at 0, 10 and 90. An empty middle gets 0
        // instead of a division by zero.
        bands.scales = {1, lengths[1] != 0 ? (target - lengths[0] - lengths[2]) / lengths[1] : 0, 1};
    }
    for (size_t band = 1; band < side; ++band) {
        bands.starts[band] = bands.starts[band - 1] + lengths[band - 1] * bands.scales[band - 1];
    }
    return bands;
}

/// Where a piece of the picture in `spriteRect` lies in the texture.
Rect placeInTexture(const Rect& piece, const Rect& spriteRect, bool rotated) {
    // A quarter turn clockwise carries the picture's top left to the top right. In a 30 by 20
    // picture, the 10 by 10 piece at (0, 0) moves to offset (20 - 10, 0) = (10, 0). The size stays
    // unturned.
    const Vec2 offset = rotated ? Vec2(spriteRect.size.height - piece.maxY(), piece.minX()) : piece.origin;
    return {spriteRect.origin + offset, piece.size};
}

}  // namespace

// The empty texture gives `updateWithBatchNode` something to measure if an inset is set before any
// image.
QVImageStretchable::QVImageStretchable() : batchNode_(SpriteBatchNode::createWithTexture(makeRef<Texture>())) {
    // The pieces fade with the layer, if the layer is told to cascade.
    batchNode_->setCascadesOpacity(true);
    addChild(batchNode_);
}

QVImageStretchable* QVImageStretchable::init(const Rect& frame) {
    Super::init(frame);
    return this;
}

QVImageStretchable* QVImageStretchable::init(std::string_view path) {
    return init(QXImage::Create()->init(std::string(path)));
}

QVImageStretchable* QVImageStretchable::init(QXImage* image) {
    setImage(image);
    return this;
}

void QVImageStretchable::setImage(QXImage* image) {
    if (image == image_) return;
    image_ = image;
    if (!image) return;

    // Zero selects the whole of the new texture; the rect of the previous cut would otherwise be
    // used again.
    spriteRect_ = Rect::ZERO;
    setCapInsets(image->getCapInsets());
    // A cut tints by itself only when it replaces older pieces, so this covers the first image of
    // a layer that is already on scene.
    if (isRunning()) tintPieces();
}

void QVImageStretchable::setColor(QXColor* color) {
    if (color == color_) return;
    color_ = color;
    tintPieces();
}

void QVImageStretchable::tintPieces() {
    if (!color_ || !hasPieces()) return;
    for (Sprite* piece : pieces_) piece->setColor(color_->getColor3B());
}

void QVImageStretchable::setPreferredSize(Size size) {
    setContentSize(size);
    preferredSize_ = size;
}

void QVImageStretchable::setCapInsets(const Rect& insets) {
    updateWithBatchNode(image_, spriteRect_, false, insets);
}

void QVImageStretchable::setInsetLeft(float inset) {
    insets_.left = inset;
    applyEdgeInsets();
}

void QVImageStretchable::setInsetTop(float inset) {
    insets_.top = inset;
    applyEdgeInsets();
}

void QVImageStretchable::setInsetRight(float inset) {
    insets_.right = inset;
    applyEdgeInsets();
}

void QVImageStretchable::setInsetBottom(float inset) {
    insets_.bottom = inset;
    applyEdgeInsets();
}

void QVImageStretchable::applyEdgeInsets() {
    // All zero falls back to the middle third, as the cap insets do.
    if (insets_ == QVEdgeInsets()) return setCapInsets(Rect::ZERO);
    const auto [width, height] = spriteRect_.size;
    // Turns distances from the edges into a rect: 5 left and right, 4 top and bottom on a 30 by 20
    // picture give {5, 4, 20, 12}. It relies on the size of the last cut, so the image should be
    // set first. A new image brings its own insets, but `insets_` keeps its values for the next
    // setter call.
    setCapInsets({insets_.left, insets_.top, width - insets_.horizontal(), height - insets_.vertical()});
}

void QVImageStretchable::updateWithBatchNode(QXImage* image, Rect spriteRect, bool rotated, Rect capInsets) {
    // Must be read before the loop below fills `pieces_`.
    const bool hadPieces = hasPieces();
    batchNode_->removeAllChildren();
    if (image) {
        image_ = image;
        if (Texture* texture = image->getTexture()) batchNode_->setTexture(texture);
    }
    // Read back from the batch node, since a null image, or one without a texture, leaves the
    // previous texture in use.
    Texture* texture = batchNode_->getTexture();

    capInsets_ = capInsets;
    spriteRect_ = spriteRect == Rect::ZERO ? Rect(Vec2::ZERO, texture->getContentSize()) : spriteRect;
    preferredSize_ = originalSize_ = spriteRect_.size;

    const auto [width, height] = spriteRect_.size;
    // For a picture 30 wide without insets, the cuts fall at 0, 10, 20 and 30.
    const Rect centre = capInsets == Rect::ZERO ? Rect(width / 3, height / 3, width / 3, height / 3) : capInsets;
    const float xs[] = {0, centre.minX(), centre.maxX(), width};
    const float ys[] = {0, centre.minY(), centre.maxY(), height};
    for (size_t index = 0; index < pieces_.size(); ++index) {
        const size_t column = index % side;
        const size_t row = index / side;
        // Index 5 is column 2, row 1: the right edge piece. Rows count down from the top here.
        const Rect piece(xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]);
        pieces_[index] = Sprite::createWithTexture(texture, placeInTexture(piece, spriteRect_, rotated), rotated);
        pieces_[index]->setAnchorPoint(Vec2::ZERO);
        batchNode_->addChild(pieces_[index], pieceOrders[index].zOrder, pieceOrders[index].tag);
    }

    if (hadPieces) tintPieces();
    positionsDirty_ = true;
}

void QVImageStretchable::updatePositions() {
    if (!hasPieces()) return;
    // Three pieces on the diagonal are enough, because pieces in a column share their width and
    // pieces in a row their height.
    const Size topLeft = pieces_.front()->getContentSize();
    const Size centre = pieces_[pieces_.size() / 2]->getContentSize();
    const Size bottomRight = pieces_.back()->getContentSize();
    const Size texture = batchNode_->getTexture()->getContentSize();
    const Bands columns = stretch({topLeft.width, centre.width, bottomRight.width}, getWidth(), texture.width);
    // Bottom first, because positions grow upwards.
    const Bands rows = stretch({bottomRight.height, centre.height, topLeft.height}, getHeight(), texture.height);

    for (size_t index = 0; index < pieces_.size(); ++index) {
        const size_t column = index % side;
        // Flips the row to count from the bottom: index 0, at the top left, gets row 2.
        const size_t row = side - 1 - index / side;
        pieces_[index]->setPosition(columns.starts[column], rows.starts[row]);
        pieces_[index]->setScale(columns.scales[column], rows.scales[row]);
    }
}

void QVImageStretchable::drawDebugColor() {
    if (!hasPieces()) return;
    for (size_t index = 0; index < pieces_.size(); ++index) {
        // In a three by three grid counted row by row, the edges are 1, 3, 5 and 7.
        const bool isEdge = index % 2 == 1;
        pieces_[index]->setColor(isEdge ? Color{255, 0, 0} : Color{0, 0, 255});
    }
}

void QVImageStretchable::setOpacityModifyRGB(bool modifies) {
    opacityModifyRGB_ = modifies;
    for (Node* child : getChildren()) child->setOpacityModifyRGB(modifies);
}

void QVImageStretchable::setAnchorPoint(Vec2 anchor) {
    Super::setAnchorPoint(anchor);
    batchNode_->setAnchorPoint(anchor);
}

void QVImageStretchable::setContentSize(Size size) {
    // An unchanged size skips the layout.
    if (size == getContentSize()) return;
    Super::setContentSize(size);
    batchNode_->setContentSize(size);
    positionsDirty_ = true;
}

void QVImageStretchable::layerDidAdd() {
    Super::layerDidAdd();
    positionsDirty_ = true;
}

void QVImageStretchable::visit(Renderer& renderer, const Transform& parentToWorld) {
    // Has to run before the base class draws, so that the pieces are already in place for this
    // frame.
    if (std::exchange(positionsDirty_, false)) updatePositions();
    Super::visit(renderer, parentToWorld);
}

// Stands for the pieces, which are placed only once the layer is found to be in sight.
Rect QVImageStretchable::getDrawnArea() const {
    return {getAnchorOffset(), getContentSize()};
}

}  // namespace qorvex
