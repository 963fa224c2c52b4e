/*
 * Builds a centred icon, with an optional message below it, from values that init and the setters
 * have stored. Nothing is created until layerDidAdd, which adds the message only if there is text
 * and then the icon, whose height depends on that same text. Positions are shares of the layer's
 * own size, so the frame must be final by then.
 */
#include "service/ui/widgets/ZRCDataEmptyLayer.h"

#include "platform/engine/graphics/Label.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/foundation/values/QXImage.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/images/QVImageLayer.h"
#include "qorvex/ui/text/QVText.h"

namespace service {

namespace {

constexpr Color defaultIconColor{180, 180, 180};
constexpr Color defaultTextColor{120, 120, 120};
constexpr float iconSide = 80;
constexpr float messageFontSize = 10;

// As shares of the height.
constexpr float messageTop = 0.48f;
constexpr float messageHeight = 0.4f;
// Of the width.
constexpr float messageWidth = 0.85f;
constexpr float iconBottomOverMessage = 0.5f;
constexpr float iconBottomAlone = 0.45f;

QXImage* loadIcon(ZRCDataEmptyLayerIcon icon) {
    switch (icon) {
    case ZRCDataEmptyLayerIcon::Link: return QXImage::Create()->init("zentrib/service/icon/link_b.png");
    case ZRCDataEmptyLayerIcon::EmptyBox: return QXImage::Create()->init("zentrib/service/icon/empty.png");
    case ZRCDataEmptyLayerIcon::Failure: return QXImage::Create()->init("zentrib/service/icon/failed.png");
    }
    return nullptr;
}

}  // namespace

ZRCDataEmptyLayer* ZRCDataEmptyLayer::init(ZRCDataEmptyLayerIcon icon, const Rect& frame) {
    // An empty text means no message, which also moves the icon down a little.
    return init(icon, "", frame);
}

ZRCDataEmptyLayer* ZRCDataEmptyLayer::init(ZRCDataEmptyLayerIcon icon, const std::string& text, const Rect& frame) {
    Super::init(frame);
    icon_ = icon;
    text_ = text;
    return this;
}

void ZRCDataEmptyLayer::setIconColor(QXColor* color) {
    iconColor_ = color;
}

void ZRCDataEmptyLayer::setTextColor(QXColor* color) {
    textColor_ = color;
}

void ZRCDataEmptyLayer::layerDidAdd() {
    Super::layerDidAdd();
    if (!text_.empty()) addMessage();
    addIcon();
}

void ZRCDataEmptyLayer::addMessage() {
    // In a frame of 200 by 300 the message is centred on x 100 with its top edge at y 144, and is
    // 170 wide and 120 high, so it reaches down to y 24.
    QVText* message = QVText::Create()->init(
        {getWidth() / 2, messageTop * getHeight(), messageWidth * getWidth(), messageHeight * getHeight()});
    // Makes the y given above the top edge of the message rather than its middle.
    message->setAnchorPoint({0.5f, 1});
    message->getLabel()->setBalancesLines(true);
    message->setText(text_);
    message->setFont(QXFont::Create()->init(messageFontSize));
    message->setTextColor(textColor_ ? textColor_.get() : QXColor::Create()->init(defaultTextColor));
    message->setTextAlign(QXAlign::Top);
    addChild(message);
}

void ZRCDataEmptyLayer::addIcon() {
    // For a height of 300 the icon stands at y 150 over a message, 6 above the message's top edge,
    // and at y 135 when it is alone.
    const float bottom = (text_.empty() ? iconBottomAlone : iconBottomOverMessage) * getHeight();
    // The icon's side follows the device's scale and not the frame, so it is the same in a small
    // layer as in a large one.
    const float side = iconSide * QXDevice::baseScale;
    QVImageLayer* icon = QVImageLayer::Create()->init({getWidth() / 2, bottom, side, side});
    icon->setAnchorPoint({0.5f, 0});
    icon->setImage(loadIcon(icon_));
    icon->setColor(iconColor_ ? iconColor_.get() : QXColor::Create()->init(defaultIconColor));
    addChild(icon);
}

}  // namespace service
