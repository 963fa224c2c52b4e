#pragma once

#include <string>
#include <vector>

#include "platform/engine/graphics/TextField.h"
#include "qorvex/ui/QVEdgeInsets.h"
#include "qorvex/ui/QXAlign.h"
#include "qorvex/ui/controls/QVControl.h"

namespace engine {
class ColorLayer;
}

namespace qorvex {

class QVTextField;
class QXAttributed;
class QXColor;
class QXDictionary;
class QXFont;

/// The white box behind a field, and which of its four edges blink while the field has the keyboard.
enum class QVTextFieldType { NoBox = 0, Box = 1, BlinkingUnderline = 2, BlinkingBorder = 3 };

/// The platform tells only the two pads from the rest.
enum class QVKeyboardType { Default = 0, Ascii = 1, NumbersAndPunctuation = 2, Url = 3, NumberPad = 4, PhonePad = 5 };

class QVTextFieldDelegate {
public:
    virtual ~QVTextFieldDelegate() = default;

    /// These two follow taps, not `becomeFirstResponder` and `resignFirstResponder`.
    virtual void textFieldDidBeginEditing(QVTextField*) {}
    virtual void textFieldDidEndEditing(QVTextField*) {}

    /// The whole text, after each edit by the user. The answer is ignored.
    virtual bool textFieldDidChangeInputText(QVTextField* field, const std::string& text) = 0;

    /// The field never asks it.
    virtual bool textFieldShouldReturn(QVTextField*) { return true; }
};

/// One line of input. A tap inside opens the keyboard and a tap anywhere else closes it; the field swallows neither.
/// It reports to its delegate and sends no control events.
class QVTextField : public QVControl, public TextFieldDelegate {
    QX_CLASS(QVTextField, QVControl)

public:
    QVTextField();
    ~QVTextField() override;

    using Super::init;
    QVTextField* init(const Rect& frame) override;
    /// The box is built at the first entry into the scene, and keeps the size it had then.
    virtual QVTextField* init(const Rect& frame, QVTextFieldType type);

    /// Not retained; the owner clears it before it goes away.
    QVTextFieldDelegate* delegate = nullptr;

    virtual std::string getText() const;
    virtual void setText(const std::string& text);

    virtual std::string getPlaceholder() const;
    virtual void setPlaceholder(const std::string& placeholder);

    virtual bool isSecureTextEntry() const;
    virtual void setSecureTextEntry(bool secure);

    /// Null leaves the look as it is.
    virtual QXColor* getTextColor() const { return textColor_; }
    virtual void setTextColor(QXColor* color);

    /// Only stored: the text keeps the system font at size 12.
    virtual QXFont* getFont() const { return font_; }
    virtual void setFont(QXFont* font);

    virtual QXAlign getTextAlign() const { return textAlign_; }
    virtual void setTextAlign(QXAlign align);

    virtual QVEdgeInsets getTextEdgeInsets() const { return textEdgeInsets_; }
    virtual void setTextEdgeInsets(QVEdgeInsets insets);

    /// What the edges blink to.
    Color getFocusColor() const { return focusColor_; }
    void setFocusColor(Color color) { focusColor_ = color; }

    /// In label mode the field hides its box and refuses touches.
    virtual bool isLabelMode() const { return labelMode_; }
    virtual void setLabelMode(bool labelMode);

    /// Only stored, as a copy.
    virtual QXAttributed* getLabelModeTextAttributes() const { return labelModeTextAttributes_; }
    virtual void setLabelModeTextAttributes(QXAttributed* attributes);

    virtual QVKeyboardType getKeyboardType() const { return keyboardType_; }
    virtual void setKeyboardType(QVKeyboardType type) { keyboardType_ = type; }

    /// Whether a tap elsewhere closes the keyboard.
    virtual void setAutomaticallyKeyboardHide(bool hides) { automaticallyKeyboardHide_ = hides; }

    /// Only stored, as is the duration.
    virtual Rect getKeyboardFrame() const { return keyboardFrame_; }
    virtual void setKeyboardFrame(const Rect& frame) { keyboardFrame_ = frame; }
    virtual float getKeyboardDuration() const { return keyboardDuration_; }
    virtual void setKeyboardDuration(float duration) { keyboardDuration_ = duration; }

    /// These two open and close the keyboard. Both always answer false.
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFocused() const { return focused_; }

    /// Tells the platform which keyboard to show next, by the `QXValue` under "keyboard_type".
    void setTextInputTraitsInfo(QXDictionary* traits);

    void onExit() override;
    void layerDidAdd() override;
    void setNeedsDisplay(bool flag) override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;

    bool onTextFieldDetachWithIME(TextField* field) override;
    void onTextFieldDidChangeInputText(TextField* field, const std::string& text) override;

private:
    void addBox();
    void stopBlinking();
    std::vector<ColorLayer*> blinkingBorders() const;

    RefPtr<QXColor> textColor_;
    RefPtr<QXFont> font_;
    QXAlign textAlign_ = QXAlign::Left;
    bool labelMode_ = false;
    RefPtr<QXAttributed> labelModeTextAttributes_;
    QVEdgeInsets textEdgeInsets_;
    QVKeyboardType keyboardType_ = QVKeyboardType::Default;
    bool automaticallyKeyboardHide_ = true;
    Rect keyboardFrame_;
    float keyboardDuration_ = 0;
    RefPtr<TextField> textField_;
    QVTextFieldType textFieldType_ = QVTextFieldType::BlinkingUnderline;
    Color focusColor_{228, 94, 59};
    RefPtr<ColorLayer> backgroundLayer_;
    RefPtr<ColorLayer> leftBorder_;
    RefPtr<ColorLayer> rightBorder_;
    RefPtr<ColorLayer> topBorder_;
    RefPtr<ColorLayer> bottomBorder_;
    bool focused_ = false;
    bool tapStartedInside_ = false;
};

}  // namespace qorvex
