/*
 * Steps a number down or up with two buttons on either side of a text field that shows it. The
 * constructor makes the container and the field, while the buttons wait for layerDidAdd, when size
 * and touch depth are read. A press closes the keyboard, moves the value one step through
 * setTypeChange, which rewrites the text, and then sends value changed. setValue and the limit
 * setters do not send it themselves. Edits in the field bring the held value back within the
 * limits and send the same event.
 */
#include "qorvex/ui/controls/QVStepperField.h"

#include <algorithm>

#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/Skin.h"
#include "qorvex/ui/controls/QVButton.h"
#include "qorvex/ui/images/QVImageLayer.h"
#include "qorvex/ui/text/QVTextField.h"

namespace qorvex {
namespace {

constexpr char skin[] = "QVStepperField";
constexpr float defaultButtonWidth = 40;
constexpr float threeDigitsWidth = 24;

// As shares of the stepper's height.
constexpr float iconSide = 0.5f;
constexpr float minusIconHeight = 0.15f;

// A finger that slides off the button ends the hold, and sliding back on begins it again.
constexpr QVControlEvents holdBegins = QVControlEventTouchDown | QVControlEventDragEnter;
constexpr QVControlEvents holdEnds =
    QVControlEventDragExit | QVControlEventTouchUpInside | QVControlEventTouchUpOutside | QVControlEventTouchCancel;

}  // namespace

// What differs between the two buttons, so that addButton can build either from one table entry.
struct QVStepperField::ButtonKind {
    const char* background;
    const char* pressedBackground;
    const char* icon;
    float iconHeight;
    void (QVStepperField::*didPress)(Ref*);
    void (QVStepperField::*didBeginHold)(Ref*);
};

QVStepperField::QVStepperField()
    : buttonWidth_(defaultButtonWidth * QXDevice::baseScale),
      containerLayer_(adopt(QVLayer::New())),
      textField_(adopt(QVTextField::New())) {
    QVLayer::setAutoresizesSubviews(true);
    addChild(containerLayer_);
    textField_->setTextAlign(QXAlign::Right);
    textField_->setKeyboardType(QVKeyboardType::NumberPad);
}

QVStepperField* QVStepperField::init(const Rect& frame) {
    Super::init(frame);
    return this;
}

// Takes the number as it is, without applying the limits. The text is rounded to a whole number
// but value_ keeps its fraction, so 2.7 shows as 3.
void QVStepperField::setValue(float value) {
    value_ = value;
    textField_->setText(QXStringUtils::format("%.0f", value));
}

void QVStepperField::setMinimum(float minimum) {
    minimum_ = minimum;
    if (value_ < minimum) setValue(minimum);
}

void QVStepperField::setMaximum(float maximum) {
    maximum_ = maximum;
    if (value_ > maximum) setValue(maximum);
}

std::string QVStepperField::getPlaceholderText() const {
    // Two decimals give 0.00, while zero or a negative count gives a plain 0.
    return numDecimals_ > 0 ? "0." + std::string(static_cast<size_t>(numDecimals_), '0') : "0";
}

void QVStepperField::setEditableTextField(bool editable) {
    editableTextField_ = editable;
    // A field that is not on scene yet would register at once, before it has the stepper's touch depth.
    if (didAdd()) textField_->setTouchEnabled(editable);
}

void QVStepperField::setTypeChange(QVStepperFieldChangeKind kind) {
    typeChange_ = kind;
    // Only the limit in the direction of travel is applied. With a step of 5, 98 stops at a
    // maximum of 100 and 3 stops at a minimum of 0.
    setValue(kind == QVStepperFieldChangeKind::Minus ? std::max(value_ - step_, minimum_)
                                                     : std::min(value_ + step_, maximum_));
}

void QVStepperField::didPressMinusButton(Ref*) {
    press(QVStepperFieldChangeKind::Minus);
}

void QVStepperField::didPressPlusButton(Ref*) {
    press(QVStepperFieldChangeKind::Plus);
}

void QVStepperField::press(QVStepperFieldChangeKind kind) {
    closeKeyboard();
    setTypeChange(kind);
    // A target may remove the stepper, which its button has yet to tell that the hold has ended.
    retain();
    autorelease();
    sendActionsForControlEvents(QVControlEventValueChanged);
}

void QVStepperField::didChangeTextField(Ref*) {
    if (value_ < minimum_) setValue(minimum_);
    if (value_ > maximum_) setValue(maximum_);
    sendActionsForControlEvents(QVControlEventValueChanged);
}

void QVStepperField::closeKeyboard() {
    textField_->resignFirstResponder();
}

void QVStepperField::setAnchorPoint(Vec2 anchor) {
    Super::setAnchorPoint(anchor);
    setNeedsLayout();
}

void QVStepperField::setContentSize(Size size) {
    Super::setContentSize(size);
    setNeedsLayout();
}

void QVStepperField::setNeedsLayout() {
    Super::setNeedsLayout();
    // Done at once and not at the next layout, so the container follows each anchor or size
    // change. The container therefore has to exist before any of these setters runs.
    containerLayer_->setFrame({getAnchorOffset(), getContentSize()});
}

void QVStepperField::layerDidAdd() {
    static constexpr ButtonKind minus{"left.png",
                                      "left_pressed.png",
                                      "icon_minus.png",
                                      minusIconHeight,
                                      &QVStepperField::didPressMinusButton,
                                      &QVStepperField::didBeginMinusLongTap};
    static constexpr ButtonKind plus{"right.png",
                                     "right_pressed.png",
                                     "icon_plus.png",
                                     iconSide,
                                     &QVStepperField::didPressPlusButton,
                                     &QVStepperField::didBeginPlusLongTap};

    Super::layerDidAdd();
    minusButton_ = addButton(minus, 0);
    plusButton_ = addButton(plus, getWidth() - buttonWidth_);
    addTextField();
    // Puts the number into the field even if no setter has run yet.
    setValue(getValue());
}

QVButton* QVStepperField::addButton(const ButtonKind& kind, float x) {
    QVButton* button = QVButton::Create()->init({x, 0, buttonWidth_, getHeight()});
    button->setTouchDepth(getTouchDepth());
    button->setBackgroundImage(skinImage(skin, kind.background));
    button->setBackgroundImage(skinImage(skin, kind.pressedBackground), QVControlStateHighlighted);
    button->setImage(skinImage(skin, kind.icon));
    button->addTarget(this, kind.didPress);
    button->addTarget(this, kind.didBeginHold, holdBegins);
    button->addTarget(this, &QVStepperField::didEndLongTap, holdEnds);
    button->setSwallowsTouches(false);
    containerLayer_->addChild(button);

    QVImageLayer* icon = button->getImageLayer();
    // The x scale is relative to the button's width: a height of 30 and a width of 40 give 0.375,
    // which is 15 across, half the height. The test avoids dividing by a zero width.
    if (buttonWidth_ > 0) icon->setScale(iconSide * getHeight() / buttonWidth_, kind.iconHeight);
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setPosition(button->getContentSize().center());
    return button;
}

void QVStepperField::addTextField() {
    textField_->setFrame({buttonWidth_, 0, getWidth() - 2 * buttonWidth_, getHeight()});

    // A narrow field gives up its margins before it cuts the number off.
    QVEdgeInsets insets = textField_->getTextEdgeInsets();
    // The space beyond three digits is shared by both sides: at a base scale of 1, a width of 40
    // leaves 8 each and one of 20 leaves 0. Insets already smaller are kept.
    const float margin = std::max(0.0f, textField_->getWidth() - threeDigitsWidth * QXDevice::baseScale) / 2;
    insets.left = std::min(insets.left, margin);
    insets.right = std::min(insets.right, margin);
    textField_->setTextEdgeInsets(insets);

    textField_->addTarget(this, &QVStepperField::didChangeTextField, QVControlEventEditingChanged);
    textField_->setTouchDepth(getTouchDepth());
    // Applies the choice that setEditableTextField only stored while the stepper was off the
    // scene.
    textField_->setTouchEnabled(editableTextField_);
    containerLayer_->addChild(textField_);
}

}  // namespace qorvex
