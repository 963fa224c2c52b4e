/*
 * Wraps the engine's text field with insets, a bordered box and the handling of focus. A tap
 * inside opens the keyboard and starts the borders blinking; a tap elsewhere closes it, and both
 * are reported to the delegate from onTouchEnded(). The box is built at the first entry into the
 * scene, so code that touches it before then has to cope with its absence. Before the keyboard
 * opens, its type is sent to the Java side, which keeps the last type it was given.
 */
#include "qorvex/ui/text/QVTextField.h"

#include "platform/engine/actions/RepeatForever.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/actions/TintTo.h"
#include "platform/engine/scene/ColorLayer.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/values/QXAttributed.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/foundation/values/QXValue.h"
#include "qorvex/runtime/QXDebug.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/runtime/java/QXJni.h"

namespace qorvex {
namespace {

constexpr float fontSize = 12;
constexpr float sideInset = 8;
constexpr float borderThickness = 1.5f;
constexpr Color borderColor{230, 230, 230};
constexpr float blinkSeconds = 1;
constexpr float tapSlop = 20;

constexpr char keyboardTypeKey[] = "keyboard_type";
constexpr char surfaceViewClass[] = "com/qorvex/host/SurfaceView";

// The values go to Java as they are, so renumbering them here changes what the host receives.
enum class InputType : jint { Any = 0, Text = 1, Numeric = 2 };

InputType inputTypeFor(QVKeyboardType type) {
    switch (type) {
    case QVKeyboardType::Default: return InputType::Text;
    case QVKeyboardType::NumberPad:
    case QVKeyboardType::PhonePad: return InputType::Numeric;
    // Numbers that are no keyboard type at all end here too, since the type arrives as a plain
    // integer.
    default: return InputType::Any;
    }
}

}  // namespace

// The inner text field reads font_ while it is being made, so the class has to declare font_
// before it.
QVTextField::QVTextField()
    : textColor_(QXColor::Create()->init(Color::BLACK)),
      font_(QXFont::Create()->init(fontSize)),
      textEdgeInsets_(QVEdgeInsets{0, sideInset, 0, sideInset} * QXDevice::baseScale),
      textField_(TextField::create("", font_->getFontName(), font_->getFontSize() * QXDevice::baseScale)) {
    alignLabel(*textField_, textAlign_);
    textField_->setTextColor(textColor_->getColor4B());
    textField_->setDelegate(this);
    addChild(textField_);

    touchEnabled_ = true;
    touchMode_ = TouchMode::OneByOne;
    // The field claims touches all over the screen, so swallowing them would keep them from
    // everything beneath.
    swallowsTouches_ = false;
}

QVTextField::~QVTextField() {
    // Cleared first, so that closing the keyboard below does not call back into a field that is
    // being destroyed.
    textField_->setDelegate(nullptr);
    QVTextField::resignFirstResponder();
}

QVTextField* QVTextField::init(const Rect& frame) {
    return init(frame, textFieldType_);
}

// The box for the type is built in layerDidAdd(), so the type has to be set before the first
// entry.
QVTextField* QVTextField::init(const Rect& frame, QVTextFieldType type) {
    Super::init(frame);
    textFieldType_ = type;
    return this;
}

std::string QVTextField::getText() const {
    return textField_->getString();
}

void QVTextField::setText(const std::string& text) {
    textField_->setString(text);
}

std::string QVTextField::getPlaceholder() const {
    return textField_->getPlaceholder();
}

void QVTextField::setPlaceholder(const std::string& placeholder) {
    if (placeholder == textField_->getPlaceholder()) return;
    textField_->setPlaceholder(placeholder);
    setNeedsDisplay(true);
}

bool QVTextField::isSecureTextEntry() const {
    return textField_->isSecureTextEntry();
}

void QVTextField::setSecureTextEntry(bool secure) {
    textField_->setSecureTextEntry(secure);
}

void QVTextField::setTextColor(QXColor* color) {
    if (color == textColor_) return;
    textColor_ = color;
    if (color) textField_->setTextColor(color->getColor4B());
}

void QVTextField::setFont(QXFont* font) {
    font_ = font;
}

void QVTextField::setTextAlign(QXAlign align) {
    textAlign_ = align;
    alignLabel(*textField_, align);
    setNeedsDisplay(true);
}

void QVTextField::setTextEdgeInsets(QVEdgeInsets insets) {
    textEdgeInsets_ = insets;
    setNeedsDisplay(true);
}

void QVTextField::setLabelMode(bool labelMode) {
    labelMode_ = labelMode;
    // Without a box the mode is just stored, and layerDidAdd() applies it again once the box is
    // there.
    if (backgroundLayer_) backgroundLayer_->setVisible(!labelMode);
}

void QVTextField::setLabelModeTextAttributes(QXAttributed* attributes) {
    // The field keeps a clone, not the caller's object, so handing in the same object again clones
    // it anew.
    if (attributes != labelModeTextAttributes_) labelModeTextAttributes_ = attributes ? attributes->clone() : nullptr;
}

bool QVTextField::becomeFirstResponder() {
    QXDictionary* traits = QXDictionary::Create();
    traits->setObject(keyboardTypeKey, QXValue::Create()->init(static_cast<int>(keyboardType_)));
    // Sent before the keyboard is attached, so that it opens with the right type.
    setTextInputTraitsInfo(traits);

    textField_->attachWithIME();
    focused_ = true;
    for (ColorLayer* border : blinkingBorders()) {
        // A second call while focused would otherwise run two tints on the same border.
        border->stopAllActions();
        border->runAction(RepeatForever::create(
            Sequence::create({TintTo::create(blinkSeconds, focusColor_), TintTo::create(blinkSeconds, borderColor)})));
    }
    // The result tells nothing about success: the state is in focused_. The delegate is told by
    // onTouchEnded(), not here.
    return false;
}

bool QVTextField::resignFirstResponder() {
    textField_->detachWithIME();
    focused_ = false;
    stopBlinking();
    return false;
}

// Empty before the box exists and for types that do not blink, so callers loop over it without
// checks.
std::vector<ColorLayer*> QVTextField::blinkingBorders() const {
    if (!backgroundLayer_) return {};
    switch (textFieldType_) {
    case QVTextFieldType::BlinkingUnderline: return {bottomBorder_};
    case QVTextFieldType::BlinkingBorder: return {leftBorder_, rightBorder_, topBorder_, bottomBorder_};
    default: return {};
    }
}

void QVTextField::stopBlinking() {
    for (ColorLayer* border : blinkingBorders()) {
        border->stopAllActions();
        // Stopping the tint leaves the border at whatever shade it had reached, so the resting
        // colour is put back.
        border->setColor(borderColor);
    }
}

void QVTextField::setTextInputTraitsInfo(QXDictionary* traits) {
    const auto* type = traits ? kindCast<QXValue>(traits->objectForKey(keyboardTypeKey)) : nullptr;
    // Without a usable type the host is not called and keeps the input type it had.
    if (!type) return;
    const InputType inputType = inputTypeFor(static_cast<QVKeyboardType>(type->asInt()));
    QXJni::callStaticVoidMethod(surfaceViewClass, "setTextInputType", static_cast<jint>(inputType));
}

void QVTextField::onExit() {
    // The keyboard closes with the field's leaving, so it must not come back blinking.
    stopBlinking();
    Super::onExit();
}

void QVTextField::layerDidAdd() {
    Super::layerDidAdd();
    // Relies on the order of the enumerators: a type placed between these two gets a box as well.
    if (textFieldType_ >= QVTextFieldType::Box && textFieldType_ <= QVTextFieldType::BlinkingBorder) addBox();
    setTouchEnabled(touchEnabled_);
    if (labelMode_) setLabelMode(true);
}

void QVTextField::addBox() {
    const auto [width, height] = getContentSize();
    backgroundLayer_ = ColorLayer::create(Color::WHITE, {width, height});
    backgroundLayer_->setPosition(getAnchorOffset());
    addChild(backgroundLayer_, backmostZOrder);

    const auto addBorder = [this](const Rect& frame) {
        ColorLayer* border = ColorLayer::create(borderColor, frame.size);
        border->setPosition(frame.origin);
        backgroundLayer_->addChild(border);
        return border;
    };
    // At scale 1 in a field of 200 by 30 the right border starts at 198.5 and the top one at 28.5.
    // The borders are children of the background, so hiding it in label mode hides them too.
    const float thickness = borderThickness * QXDevice::baseScale;
    leftBorder_ = addBorder({0, 0, thickness, height});
    rightBorder_ = addBorder({width - thickness, 0, thickness, height});
    topBorder_ = addBorder({0, height - thickness, width, thickness});
    bottomBorder_ = addBorder({0, 0, width, thickness});
}

void QVTextField::setNeedsDisplay(bool flag) {
    Super::setNeedsDisplay(flag);
    const QVEdgeInsets& insets = textEdgeInsets_;
    // The inner field is placed by its centre. A field of 200 by 30 with side insets of 8 leaves
    // room for 184 by 30, whose centre (92, 15) moves by the left inset to (100, 15), before the
    // anchor offset. This runs whatever the flag is.
    const Size room(getWidth() - insets.horizontal(), getHeight() - insets.vertical());
    textField_->setDimensions(room);
    textField_->setPosition(getAnchorOffset() + Vec2(insets.left, insets.bottom) + room.center());
}

bool QVTextField::onTouchBegan(Touch* touch) {
    if (!isEnabled()) return false;
    if (!getParent()) {
        QX_DEBUG_LOG("[QVTextField][%p] onTouchBegan - parent is null", static_cast<void*>(this));
        return false;
    }
    if (!isOnScreen() || labelMode_) return false;

    // Touches outside are claimed too, because their end closes the keyboard.
    tapStartedInside_ = isTouchInside(touch);
    return true;
}

void QVTextField::onTouchEnded(Touch* touch) {
    // Measured between the start and the end alone: at scale 1 a finger that ends 25 away has
    // dragged, while one that wanders off and returns has still tapped.
    if (touch->getStartLocationInView().distanceTo(touch->getLocationInView()) > tapSlop * QXDevice::baseScale) {
        tapStartedInside_ = false;
    }

    if (tapStartedInside_ && isOnScreen() && isTouchInside(touch)) {
        // A tap in a field that already has the focus comes here too, so the delegate can hear of
        // a beginning twice in a row.
        becomeFirstResponder();
        if (delegate) delegate->textFieldDidBeginEditing(this);
    } else if (automaticallyKeyboardHide_ && focused_) {
        // Also reached by a drag that started inside the field, because the flag was cleared
        // above. A field without the focus ignores the touch.
        resignFirstResponder();
        if (delegate) delegate->textFieldDidEndEditing(this);
    }
}

bool QVTextField::onTextFieldDetachWithIME(TextField*) {
    // The return key closes the keyboard too. The end of editing is still reported at the next tap elsewhere.
    stopBlinking();
    return false;
}

void QVTextField::onTextFieldDidChangeInputText(TextField*, const std::string& text) {
    // The delegate may remove the field, or replace the text that `text` refers to.
    const RefPtr held(this);
    if (delegate) delegate->textFieldDidChangeInputText(this, std::string(text));
}

}  // namespace qorvex
