/*
 * Turns a button's type, style and colours into layers and text colours when it enters the scene.
 * The init overloads and setters here only store values, which layerDidAdd then reads in one pass:
 * it settles the outline, adds a fill, applies the theme's text colour and finally lets the
 * outline override the title. The service code and the device's scale decide the outline's width
 * and corners. A fill and an outline belong to different styles, so a button gets at most one of
 * them.
 */
#include "service/ui/widgets/ZRCButton.h"

#include <string>

#include "platform/engine/scene/ColorLayer.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/images/QVImageLayer.h"
#include "qorvex/ui/images/QVRoundedLayer.h"
#include "qorvex/ui/text/QVText.h"
#include "service/core/ZRCGlobal.h"
#include "service/core/theme/ZRCThemeManager.h"

namespace service {
namespace {

constexpr ZRCServiceCodes hairlineOutlineCodes = {{300, 301}};
constexpr ZRCServiceCodes whiteOutlineCodes = {{201, 203}};

constexpr float wideRadius = 10;
constexpr float tightRadius = 6;
constexpr float whiteBorderWidth = 1.8f;

}  // namespace

/// A null colour leaves that part out.
struct ZRCButton::Outline {
    QXColor* borderColor = nullptr;
    QXColor* titleColor = nullptr;
    float borderWidth = 0;
    float radius = 0;
};

ZRCButton::ZRCButton() {
    setFont(ZRCThemeManager::getDefaultFont());
}

ZRCButton* ZRCButton::init(const Rect& frame, ZRCButtonType type, ZRCButtonStyle style) {
    Super::init(frame);
    type_ = type;
    style_ = style;
    return this;
}

ZRCButton* ZRCButton::init(const Rect& frame) {
    return init(frame, type_, style_);
}

ZRCButton* ZRCButton::init(const Rect& frame, ZRCButtonType type) {
    return init(frame, type, style_);
}

ZRCButton* ZRCButton::init(const Rect& frame, ZRCButtonStyle style) {
    return init(frame, type_, style);
}

ZRCButton* ZRCButton::init(ZRCButtonType type) {
    return init(Rect{}, type, style_);
}

ZRCButton* ZRCButton::init(ZRCButtonType type, ZRCButtonStyle style) {
    return init(Rect{}, type, style);
}

ZRCButton* ZRCButton::init(std::string_view title) {
    // Goes through the virtual three-argument init, so a subclass that overrides that one takes
    // part here too.
    init(Rect{}, type_, style_);
    setText(std::string(title));
    return this;
}

void ZRCButton::setBackgroundColor(QXColor* color) {
    backgroundColor_ = color;
}

void ZRCButton::setBackgroundRoundColor(QXColor* color) {
    backgroundRoundColor_ = color;
}

void ZRCButton::layerDidAdd() {
    Super::layerDidAdd();
    // Chosen first, because it asks whether the title has a colour other than the theme's.
    const Outline outline = chooseOutline();

    const bool isOnBar = type_ == ZRCButtonType::Navigation;
    if (!isOnBar && style_ == ZRCButtonStyle::Filled) addFill();
    // Without this theme colour, the title and the images keep the colours they have.
    if (QXColor* color = ZRCThemeManager::getColor(isOnBar ? "navigation_text" : "button_text")) {
        setTextColor(color);
        setImageColor(color);
    }

    if (outline.borderColor) addOutline(outline);
    // Has to follow the theme's text colour above, which would otherwise replace it.
    if (outline.titleColor) setTextColor(outline.titleColor);
}

void ZRCButton::layoutSublayers() {
    Super::layoutSublayers();
    // Only addFill sets this layer, so for the other styles, or before the button is in the scene,
    // there is nothing to resize.
    if (!fillLayer_) return;
    fillLayer_->setContentSize(getContentSize());
    fillLayer_->setPosition(getAnchorOffset());
}

void ZRCButton::addFill() {
    const QXColor* color = ZRCThemeManager::getColor("button");
    // A theme without a button colour leaves the button unfilled, and fillLayer_ stays null.
    if (!color) return;
    fillLayer_ = ColorLayer::create(color->getColor4B(), getContentSize());
    addChild(fillLayer_, backmostZOrder);
}

ZRCButton::Outline ZRCButton::chooseOutline() const {
    const float scale = QXDevice::baseScale;
    const ZRCServiceCode code = ZRCGlobal::serviceCode();
    QXColor* const buttonColor = ZRCThemeManager::getColor("button");

    if (style_ == ZRCButtonStyle::Outlined) {
        if (isAmong(code, hairlineOutlineCodes)) {
            // The width of 1 is not multiplied by the scale, unlike the radius, so this border
            // stays thin on every device.
            return {buttonColor, ZRCThemeManager::getColor("text"), 1, tightRadius * scale};
        }
        return {buttonColor, buttonColor, scale, wideRadius * scale};
    }
    // Plain and Filled return an empty outline; its null colours make layerDidAdd skip both
    // outline steps.
    if (style_ != ZRCButtonStyle::CustomOutlined) return {};

    Outline outline{buttonColor, buttonColor, scale, wideRadius * scale};
    // With code 201 and a baseScale of 2 the border is 3.6 wide with a radius of 12, where other
    // codes get 2 and 20.
    if (isAmong(code, whiteOutlineCodes)) {
        QXColor* const white = QXColor::Create()->init(Color::WHITE);
        outline = {white, white, whiteBorderWidth * scale, tightRadius * scale};
    }
    // Replaces the border's colour alone, be it white or the theme's; the title's colour, width
    // and radius stay as chosen above.
    if (backgroundRoundColor_) outline.borderColor = backgroundRoundColor_;
    // A title that has a colour by now gets none from the outline. The theme's text colour is
    // still applied to it in layerDidAdd, if there is one.
    if (getTextLayer() && getTextLayer()->getTextColor()) outline.titleColor = nullptr;
    return outline;
}

void ZRCButton::addOutline(const Outline& outline) {
    auto* layer = QVRoundedLayer::Create()->init({getAnchorOffset(), getContentSize()});
    layer->setBorderWidth(outline.borderWidth);
    // The border colour must not be null here; layerDidAdd checks it before the call.
    layer->setBorderColor(outline.borderColor->getColor4B());
    if (backgroundColor_) layer->setFillColor(backgroundColor_->getColor4B());
    layer->setRadius(outline.radius);
    addChild(layer, backmostZOrder);
}

}  // namespace service
