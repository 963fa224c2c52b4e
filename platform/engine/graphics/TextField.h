#pragma once

#include <string>

#include "platform/engine/graphics/Label.h"

namespace engine {

class TextField;

/// The callbacks that answer a bool refuse what is about to happen by answering true.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;

    virtual bool onTextFieldAttachWithIME(TextField*) { return false; }
    virtual bool onTextFieldDetachWithIME(TextField*) { return false; }
    /// Return comes as "\n", and unless it is refused the field gives up the keyboard.
    virtual bool onTextFieldInsertText(TextField*, const std::string& /*text*/) { return false; }
    virtual bool onTextFieldDeleteBackward(TextField*, const std::string& /*deleted*/) { return false; }
    virtual bool onTextFieldDraw(TextField*) { return false; }

    /// The whole text, after each edit by the user and never for a setter.
    virtual void onTextFieldDidChangeInputText(TextField*, const std::string& /*text*/) {}
};

/// A label of one line that the user types into. While it holds the `Keyboard` it shows a caret, and the end of a text
/// that is too long; otherwise such a text ends after a whole word, with an ellipsis. What the input method is still
/// composing is part of its string, so that a button pressed in the middle of a syllable loses nothing.
class TextField : public Label {
public:
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);

    TextField() = default;
    ~TextField() override;

    /// Not retained; the owner clears it before it goes away.
    void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }
    TextFieldDelegate* getDelegate() const { return delegate_; }

    /// Takes the keyboard over from whoever holds it. False when the delegate refuses.
    bool attachWithIME();
    /// False, and nothing happens, when this field does not hold the keyboard or the delegate refuses.
    bool detachWithIME();
    bool isAttachedWithIME() const;

    void setString(const std::string& text) override;

    /// Shown in grey while the string is empty.
    const std::string& getPlaceholder() const { return placeholder_; }
    void setPlaceholder(const std::string& placeholder);

    /// Shows a bullet for each character.
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure);

    /// A field that leaves the scene gives up the keyboard.
    void onExit() override;
    void draw(Renderer& renderer, const Transform& transform) override;

protected:
    std::string shownText(TextStyle& style) const override;

private:
    friend class Keyboard;

    void insertText(const std::string& text);
    void setComposition(const std::string& text);
    void deleteBackward();
    void edit(const std::string& committed, const std::string& composition);
    std::string committedText() const;
    void keyboardChangedHands();

    TextFieldDelegate* delegate_ = nullptr;
    std::string placeholder_;
    size_t compositionBytes_ = 0;
    bool secure_ = false;
};

}  // namespace engine
