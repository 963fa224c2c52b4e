/*
 * Carries the two key callbacks, between which the dispatcher picks by isPressed; they return
 * nothing, so a listener cannot claim a key.
 */
#pragma once

#include <functional>

#include "platform/engine/input/EventListener.h"
#include "platform/engine/input/KeyEvent.h"

namespace engine {

class KeyboardListener : public EventListener {
public:
    static KeyboardListener* create() { return autoreleased(new KeyboardListener); }

    std::function<void(KeyCode, const KeyEvent&)> onKeyPressed;
    std::function<void(KeyCode, const KeyEvent&)> onKeyReleased;
};

}  // namespace engine
