/*
 * Shows one short message at a time in a bar that slides in, waits and slides out again.
 * showWithText fills the icon and the label and then starts the slide, whose last step calls
 * dismiss, whose own last step calls barRemove. The bar is built on demand and dropped once it has
 * slid out, while the icon and label layers are kept and hung under the next bar. The icon style
 * has to be stored before the layers are filled, because the icon and the text layout both read
 * it.
 */
#include "qorvex/ui/overlays/QVToast.h"

#include <limits>
#include <utility>

#include "platform/engine/actions/CallFunction.h"
#include "platform/engine/actions/Delay.h"
#include "platform/engine/actions/Ease.h"
#include "platform/engine/actions/MoveTo.h"
#include "platform/engine/actions/Sequence.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/foundation/values/QXImage.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/Skin.h"
#include "qorvex/ui/images/QVImageLayer.h"
#include "qorvex/ui/images/QVImageStretchable.h"
#include "qorvex/ui/text/QVText.h"

namespace qorvex {
namespace {

constexpr char skin[] = "QVToast";

// In design units.
constexpr float margin = 10;
constexpr float barHeight = 40;
constexpr float hiddenY = margin - barHeight;
constexpr float overshoot = 7;
constexpr float parting = 4;
constexpr float iconRoom = 40;
// 8 + 24 + 8 fills both the 40 of iconRoom and the 40 of barHeight, so these numbers have to
// change together.
constexpr Rect iconFrame(8, 8, 24, 24);
constexpr float fontSize = 14;

constexpr float slideInSeconds = 0.3f;
constexpr float slideInRate = 4;
constexpr float settleSeconds = 0.1f;
constexpr float partingSeconds = 0.15f;
constexpr float partingRate = 2;
constexpr float slideOutSeconds = 0.25f;

// No mask that a layer acts on, so the bar keeps its margins.
constexpr auto barAutoresizing = static_cast<QVAutoresizing>(10);

}  // namespace

// Already multiplied by the scale, unlike the constants above, so setOffsetY takes scaled units
// too.
QVToast::QVToast() : offsetY_(margin * QXDevice::baseScale) {}

QVToast* QVToast::init(const Rect& frame) {
    Super::init(frame);
    return this;
}

void QVToast::showWithText(const std::string& text, QVToastLength length, QVToastIconStyle style) {
    if (text.empty()) return;
    iconStyle_ = style;
    if (!getParent()) QVApplication::Instance()->keyWindow()->addChild(this);

    showIcon();
    setText(text);
    if (isVisible()) slideIn(length);
    setNeedsDisplay(true);
}

void QVToast::showIcon() {
    QVImageLayer* icon = getImageLayer();
    switch (iconStyle_) {
    case QVToastIconStyle::None: break;
    case QVToastIconStyle::Success: icon->setImage(skinImage(skin, "icon_success.png")); break;
    case QVToastIconStyle::Error: icon->setImage(skinImage(skin, "icon_error.png")); break;
    case QVToastIconStyle::Custom: icon->setImage(customIconImage_); break;
    }
    // The layer is reused and may still hold the image of an earlier message, so None has to hide
    // it.
    icon->setHidden(iconStyle_ == QVToastIconStyle::None);
}

void QVToast::setText(const std::string& text) {
    const float scale = QXDevice::baseScale;
    const bool hasIcon = iconStyle_ != QVToastIconStyle::None;
    // In a toast 320 wide at scale 1 the bar is 300 wide. The label then spans 280 from x 10
    // without an icon, or 260 from x 40 with one.
    const float left = (hasIcon ? iconRoom : margin) * scale;
    const float right = hasIcon ? 0 : margin * scale;

    QVText* label = getTextLayer();
    label->setHidden(false);
    label->setFrame(text.empty() ? Rect::ZERO
                                 : Rect(left, 0, getBarLayer()->getWidth() - left - right, barHeight * scale));
    label->setText(text);
}

void QVToast::slideIn(QVToastLength length) {
    const float scale = QXDevice::baseScale;
    QVLayer* bar = getBarLayer();
    const float x = bar->getPositionX();
    bar->setPosition(Vec2(x, hiddenY * scale));
    // Drops what is left of an earlier message's sequence, whose dismiss would otherwise cut this
    // message short.
    bar->stopAllActions();
    // With the default offset at scale 1 the bar goes from -30 to 17, settles at 10 and, for a
    // length of 1, starts to leave after 0.3 + 0.1 + 1 = 1.4 seconds.
    bar->runAction(Sequence::create({
        Ease::in(MoveTo::create(slideInSeconds, {x, offsetY_ + overshoot * scale}), slideInRate),
        MoveTo::create(settleSeconds, {x, offsetY_}),
        Delay::create(static_cast<float>(length)),
        CallFunction::create([this] { dismiss(); }),
    }));
}

void QVToast::dismiss() {
    if (!barLayer_) return;
    const float scale = QXDevice::baseScale;
    // The way out starts from wherever the bar is now: from its rest at 10 it first goes to 14 and
    // then to -30, in 0.4 seconds.
    const auto [x, y] = barLayer_->getPosition();
    barLayer_->runAction(Sequence::create({
        Ease::out(MoveTo::create(partingSeconds, {x, y + parting * scale}), partingRate),
        MoveTo::create(slideOutSeconds, {x, hiddenY * scale}),
        CallFunction::create([this] { barRemove(); }),
    }));
}

void QVToast::barRemove() {
    // The old bar may live on for a while, and the next one takes only layers that have no parent.
    if (imageLayer_) imageLayer_->removeFromParent();
    if (textLayer_) textLayer_->removeFromParent();
    // The member is null before the removal starts, so the next getBarLayer builds a fresh bar.
    // The exchanged reference keeps the old one alive during the call.
    removeChild(std::exchange(barLayer_, nullptr));
}

void QVToast::setCustomIconImage(QXImage* image) {
    customIconImage_ = image;
}

QVImageStretchable* QVToast::getBarLayer() {
    if (!barLayer_) {
        const float scale = QXDevice::baseScale;
        // The real y comes from slideIn; until then the bar must not be seen.
        constexpr float outOfSight = std::numeric_limits<float>::max();
        barLayer_ = QVImageStretchable::Create()->init(skinPath(skin, "background.png"));
        barLayer_->setFrame({margin * scale, outOfSight, getWidth() - 2 * margin * scale, barHeight * scale});
        barLayer_->setAutoresizingMask(barAutoresizing);
        addChild(barLayer_);
    }
    return barLayer_;
}

QVImageLayer* QVToast::getImageLayer() {
    if (!imageLayer_) imageLayer_ = QVImageLayer::Create()->init(iconFrame * QXDevice::baseScale);
    // barRemove leaves the icon without a parent, and this hangs it under the current bar.
    if (!imageLayer_->getParent()) getBarLayer()->addChild(imageLayer_);
    return imageLayer_;
}

QVText* QVToast::getTextLayer() {
    if (!textLayer_) {
        textLayer_ = QVText::Create();
        textLayer_->setAutoresizingMask(QVAutoresizing::Height);
        textLayer_->setTextColor(QXColor::Create()->init(Color::WHITE));
        textLayer_->setAdjustsFontSizeToFitWidth(true);
        textLayer_->setTextAlign(QXAlign::Left);
        textLayer_->setFont(QXFont::Create()->initWithBold(fontSize));
    }
    if (!textLayer_->getParent()) getBarLayer()->addChild(textLayer_);
    return textLayer_;
}

}  // namespace qorvex
