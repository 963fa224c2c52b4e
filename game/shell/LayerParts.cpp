/*
 * Small builders that create a layer, set its look and, for the `add` functions, hand it to its
 * parent. The pointer returned is for further changes, such as an anchor or a border.
 */
#include "game/shell/LayerParts.h"

#include <algorithm>

#include "platform/engine/graphics/Label.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/foundation/values/QXImage.h"
#include "service/ui/ColorBlock.h"

namespace game {

QXColor* makeColor(Color color) {
    return QXColor::Create()->init(color);
}

QXImage* loadImage(const std::string& file) {
    return QXImage::Create()->init(file);
}

void addBackdrop(QVLayer* layer, Color color) {
    // What is inside a layer is placed from its anchor, so the block has to start at the anchor
    // offset: at (-25, -15) for a layer of 50 by 30 anchored in its middle.
    addColorBlock(*layer, makeColor(color), {layer->getAnchorOffset(), layer->getContentSize()});
}

QVLayer* addPanel(QVLayer* parent, const Rect& frame, int zOrder) {
    auto* panel = QVLayer::Create()->init(frame);
    parent->addChild(panel, zOrder);
    return panel;
}

QVImageLayer* addPicture(QVLayer* parent, const std::string& file, const Rect& frame, int zOrder) {
    auto* picture = QVImageLayer::Create()->init(frame);
    picture->setImage(loadImage(file));
    parent->addChild(picture, zOrder);
    return picture;
}

QVRoundedLayer* addPlate(QVLayer* parent, const Rect& frame, Color color, float radius, int zOrder) {
    auto* plate = QVRoundedLayer::Create()->init(frame);
    plate->setBorderWidth(0);
    plate->setFillColor(color);
    plate->setRadius(radius);
    parent->addChild(plate, zOrder);
    return plate;
}

QVText* addText(QVLayer* parent, const Rect& frame, const std::string& text, const TextLook& look) {
    auto* label = QVText::Create()->init(frame);
    label->setText(text);
    label->setTextColor(makeColor(look.color));
    label->setTextAlign(look.align);
    if (look.size > 0) label->setFont(QXFont::Create()->init(look.size));
    parent->addChild(label);
    return label;
}

void shrinkToFit(QVText* text, float width) {
    constexpr float slack = 0.95f;  // letters do not shrink quite in proportion
    Label* label = text->getLabel();
    // Lifts the limit on the width, so that the text is measured on one line and not as already
    // wrapped.
    label->setDimensions(Size::ZERO);
    const float needed = label->getContentSize().width;
    const float smallest = label->getFontSize() * smallestShareOfFontSize;
    if (needed > width) {
        // A text of size 20 that needs 200 where 100 is free gets 20 * 0.95 * 100 / 200 = 9.5, or
        // the smallest size if that is larger. The sum starts from the present size, so a further
        // call can shrink the text again but never enlarges it.
        label->setFontSize(std::max(smallest, label->getFontSize() * slack * width / needed));
        // The label's own shrinking of a word too wide for its box then stops where this one does, so that the two
        // do not multiply.
        label->setSmallestFontSize(smallest);
    }
    // Needed also when the text fitted, because the label's dimensions were cleared above for
    // measuring.
    text->setNeedsLayout();
}

QVButton* makeButton(const Rect& frame, const std::string& imageFile, const std::string& title, Color titleColor) {
    auto* button = QVButton::Create()->init(frame);
    if (!imageFile.empty()) button->setImage(loadImage(imageFile));
    button->setText(title);
    button->setTextColor(makeColor(titleColor));
    return button;
}

}  // namespace game
