/*
 * Turns keyboard input into edits of a label's string. Typing, composing and deleting all end in
 * `edit`, which stores the committed text followed by the composition and keeps the latter's
 * length in `compositionBytes_`, so that `committedText` can cut it off again. Which field has the
 * keyboard is known only to `Keyboard`, and the field asks it each time. The delegate is asked
 * before a change and told after it.
 */
#include "platform/engine/graphics/TextField.h"

#include <pango/pango.h>

#include <algorithm>
#include <vector>

#include "platform/engine/graphics/Keyboard.h"
#include "platform/engine/graphics/Renderer.h"
#include "platform/engine/graphics/TextLayout.h"

namespace engine {
namespace {

constexpr Color placeholderColor{150, 150, 150};
constexpr char bullet[] = "•";
constexpr float caretWidth = 1.5f;

/// Where the last character starts, as the user sees characters: an emoji of several code points is one.
size_t startOfLastCharacter(const std::string& text) {
    // The calls below need valid UTF-8, so from a broken string just the last byte is taken. The
    // text must not be empty, which `deleteBackward` sees to.
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return text.size() - 1;

    glong position = g_utf8_strlen(text.c_str(), -1);
    // A text of n code points has n + 1 boundaries, the one after its end included.
    std::vector<PangoLogAttr> boundaries(position + 1);
    pango_get_log_attrs(text.c_str(), static_cast<int>(text.size()), -1, nullptr, boundaries.data(),
                        static_cast<int>(boundaries.size()));
    // For "a", "e" and a combining accent the search starts at 2, finds no cursor position before
    // the accent and stops at 1, so the accent goes together with its letter.
    --position;
    while (position > 0 && !boundaries[position].is_cursor_position) --position;
    return g_utf8_offset_to_pointer(text.c_str(), position) - text.c_str();
}

}  // namespace

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
    auto* field = createNode<TextField>();
    field->setPlaceholder(placeholder);
    field->setFontName(fontName);
    field->setFontSize(fontSize);
    return field;
}

TextField::~TextField() {
    // Does not go through `detachWithIME`, where the delegate could refuse and leave `Keyboard`
    // with a pointer to a destroyed field.
    if (isAttachedWithIME()) Keyboard::getInstance()->setOwner(nullptr);
}

bool TextField::attachWithIME() {
    if (isAttachedWithIME()) return true;
    if (delegate_ && delegate_->onTextFieldAttachWithIME(this)) return false;
    // The old owner's delegate is asked, but its answer is ignored here: the keyboard moves on
    // even if it refuses.
    if (TextField* owner = Keyboard::getInstance()->getOwner()) owner->detachWithIME();
    Keyboard::getInstance()->setOwner(this);
    return true;
}

bool TextField::detachWithIME() {
    if (!isAttachedWithIME() || (delegate_ && delegate_->onTextFieldDetachWithIME(this))) return false;
    Keyboard::getInstance()->setOwner(nullptr);
    return true;
}

bool TextField::isAttachedWithIME() const {
    return Keyboard::getInstance()->getOwner() == this;
}

void TextField::setString(const std::string& text) {
    if (text == getString()) return;
    // `committedText` subtracts the composition's bytes from the size of the string, so a count
    // that outlived the old string would cut into the new one.
    if (compositionBytes_ > 0) Keyboard::getInstance()->setOwner(this);
    Label::setString(text);
}

void TextField::setPlaceholder(const std::string& placeholder) {
    placeholder_ = placeholder;
    invalidateLayout();
}

void TextField::setSecureTextEntry(bool secure) {
    secure_ = secure;
    invalidateLayout();
}

void TextField::onExit() {
    if (isAttachedWithIME()) Keyboard::getInstance()->setOwner(nullptr);
    Label::onExit();
}

void TextField::draw(Renderer& renderer, const Transform& transform) {
    if (delegate_ && delegate_->onTextFieldDraw(this)) return;
    Label::draw(renderer, transform);
    if (!isAttachedWithIME()) return;

    // While the string is empty the layout holds the placeholder, and its end would put the caret
    // behind the grey text.
    const Rect caret = getString().empty() ? layout().startOfEmptyText() : layout().endOfText();
    const Color tint = getDisplayedColor();
    const Color color = getTextColor() == Color::WHITE ? tint : getTextColor().withAlpha(tint.a);
    renderer.drawLine(transform, caret.origin, {caret.minX(), caret.maxY()}, caretWidth, color);
}

std::string TextField::shownText(TextStyle& style) const {
    if (isAttachedWithIME() && !getString().empty()) {
        style.overflow = TextOverflow::ShowEnd;
    } else {
        // At the field's own size, as while it is typed into.
        style.lineLimit = 1;
        // With the smallest size equal to the font size, `TextLayout` has no room to shrink the
        // text and shortens it instead.
        style.smallestFontSize = style.fontSize;
    }
    if (getString().empty()) {
        style.color = placeholderColor;
        return placeholder_;
    }
    if (!secure_) return getString();

    std::string bullets;
    for (int i = getStringLength(); i > 0; --i) bullets += bullet;
    return bullets;
}

void TextField::insertText(const std::string& text) {
    const RefPtr<TextField> self(this);  // the delegate may remove the field
    const size_t lineEnd = text.find('\n');
    if (const std::string typed = text.substr(0, lineEnd); !typed.empty()) {
        const bool refused = delegate_ && delegate_->onTextFieldInsertText(this, typed);
        // The typed text replaces the composition: "ab" with "c" being composed becomes "abd" when
        // "d" arrives. A refusal drops the composition too. The committed text is read after the
        // delegate's answer, so a change the delegate made to the string is kept.
        edit(refused ? committedText() : committedText() + typed, "");
    }
    // What follows the first line break is not inserted.
    if (lineEnd != std::string::npos && !(delegate_ && delegate_->onTextFieldInsertText(this, "\n"))) detachWithIME();
}

void TextField::setComposition(const std::string& text) {
    edit(committedText(), text);
}

void TextField::deleteBackward() {
    const RefPtr<TextField> self(this);
    const std::string text = getString();
    if (text.empty()) return;
    const size_t start = startOfLastCharacter(text);
    if (delegate_ && delegate_->onTextFieldDeleteBackward(this, text.substr(start))) return;
    edit(text.substr(0, start), "");
}

void TextField::edit(const std::string& committed, const std::string& composition) {
    const RefPtr<TextField> self(this);
    const std::string text = committed + composition;
    // Set before the comparison, because committing a composition unchanged leaves the same string
    // but must still bring the count to 0.
    compositionBytes_ = composition.size();
    if (text == getString()) return;
    // The field's own `setString` would see the composition and call `setOwner` in the middle of
    // an edit.
    Label::setString(text);
    if (delegate_) delegate_->onTextFieldDidChangeInputText(this, text);
}

std::string TextField::committedText() const {
    return getString().substr(0, getString().size() - compositionBytes_);
}

void TextField::keyboardChangedHands() {
    // The string keeps what was being composed, which from now on counts as committed. The layout
    // is redone because `shownText` chooses its overflow by who holds the keyboard.
    compositionBytes_ = 0;
    invalidateLayout();
}

}  // namespace engine
