#pragma once

#include <functional>
#include <string>

#include "platform/engine/base/Geometry.h"

namespace engine {

class TextField;

/// Leads what the user types to the one text field that holds the keyboard. Without one, typing does nothing.
class Keyboard {
public:
    static Keyboard* getInstance();

    /// Null while the keyboard is closed.
    TextField* getOwner() const { return owner_; }
    /// Where the owner is, in y-up points of the screen, for placing the input method's own window.
    Rect getOwnerBounds() const;

    /// How the host learns when to start and stop text input. It is closed and opened again whenever the input method
    /// has to drop what it is composing, as when the keyboard changes hands.
    void setOpenHandler(std::function<void(bool open)> handler) { openHandler_ = std::move(handler); }

    /// Finished text, which replaces the composition. A line feed in it is the return key.
    void insertText(const std::string& text);
    /// The text that the input method is still working on; empty when it has none.
    void setComposition(const std::string& text);
    void deleteBackward();
    void pressReturn() { insertText("\n"); }

private:
    friend class TextField;

    Keyboard() = default;

    /// What the last owner was composing counts as finished, even if it stays the owner.
    void setOwner(TextField* field);

    TextField* owner_ = nullptr;
    std::function<void(bool)> openHandler_;
};

}  // namespace engine
