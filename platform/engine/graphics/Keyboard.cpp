/*
 * Passes typing to the field that owns the keyboard, or drops it when there is none, and tells
 * both fields and the host when the owner changes.
 */
#include "platform/engine/graphics/Keyboard.h"

#include "platform/engine/graphics/TextField.h"

namespace engine {

Keyboard* Keyboard::getInstance() {
    static auto* const instance = new Keyboard;
    return instance;
}

Rect Keyboard::getOwnerBounds() const {
    return owner_ ? owner_->getNodeToWorldTransform().apply(Rect(Vec2::ZERO, owner_->getContentSize())) : Rect::ZERO;
}

void Keyboard::insertText(const std::string& text) {
    if (owner_) owner_->insertText(text);
}

void Keyboard::setComposition(const std::string& text) {
    if (owner_) owner_->setComposition(text);
}

void Keyboard::deleteBackward() {
    if (owner_) owner_->deleteBackward();
}

void Keyboard::setOwner(TextField* field) {
    // `owner_` is null before anyone is told, so code called from here sees a closed keyboard. If
    // `field` is also the last owner, both blocks run, and the host gets false and then true.
    if (TextField* last = std::exchange(owner_, nullptr)) {
        last->keyboardChangedHands();
        if (openHandler_) openHandler_(false);
    }
    if (field) {
        owner_ = field;
        field->keyboardChangedHands();
        if (openHandler_) openHandler_(true);
    }
}

}  // namespace engine
