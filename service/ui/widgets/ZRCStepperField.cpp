/*
 * Builds the stepper's look as it enters the scene. The constructor fixes the scaled button width
 * and a minimum of 1. On entry, layerDidAdd fills in missing colours from the theme, lays three
 * colour blocks into the container layer, and has restyleButton hide the buttons' own backgrounds
 * so that the blocks show through.
 */
#include "service/ui/widgets/ZRCStepperField.h"

#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/controls/QVButton.h"
#include "qorvex/ui/images/QVImageStretchable.h"
#include "qorvex/ui/text/QVTextField.h"
#include "service/core/theme/ZRCThemeManager.h"
#include "service/ui/ColorBlock.h"

namespace service {

namespace {

constexpr float buttonWidth = 40;

}  // namespace

ZRCStepperField::ZRCStepperField() {
    QVStepperField::setButtonWidth(buttonWidth * QXDevice::baseScale);
    QVStepperField::setMinimum(1);
}

ZRCStepperField* ZRCStepperField::init(const Rect& frame) {
    Super::init(frame);
    return this;
}

void ZRCStepperField::setButtonColor(QXColor* color) {
    buttonColor_ = color;
}

void ZRCStepperField::setButtonTextColor(QXColor* color) {
    buttonTextColor_ = color;
}

void ZRCStepperField::layerDidAdd() {
    Super::layerDidAdd();
    getTextField()->setTextAlign(QXAlign::Center);
    if (!buttonColor_) setButtonColor(ZRCThemeManager::getColor("button"));
    if (!buttonTextColor_) setButtonTextColor(ZRCThemeManager::getColor("button_text"));

    QVLayer& container = *getContainerLayer();
    const Size field = getTextField()->getContentSize();
    // What the text field leaves of the width is split evenly: 200 with a field of 120 gives 40 on
    // either side.
    const float side = (getWidth() - field.width) / 2;
    addColorBlock(container, buttonColor_, {0, 0, side, getPlusButton()->getHeight()});
    addColorBlock(container, QXColor::Create()->init(Color::WHITE), {{side, 0}, field});
    addColorBlock(container, buttonColor_, {side + field.width, 0, side, getMinusButton()->getHeight()});

    restyleButton(*getMinusButton());
    restyleButton(*getPlusButton());
}

void ZRCStepperField::restyleButton(QVButton& button) {
    button.setImageColor(buttonTextColor_);
    // With no block colour the skin has to stay, or the button would lose its background.
    if (!buttonColor_) return;
    // The skin is opaque, and would cover the block behind it.
    button.getBackgroundLayer()->setCascadesOpacity(true);
    button.getBackgroundLayer()->setOpacity(0);
}

}  // namespace service
