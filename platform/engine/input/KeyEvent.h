#pragma once

namespace engine {

enum class KeyCode { None = 0, Back = 6 };

/// A key going down or up. Typed text does not come this way; it goes to the text field that holds the keyboard.
struct KeyEvent {
    KeyCode code = KeyCode::None;
    bool isPressed = false;
};

}  // namespace engine
