#pragma once

#include <functional>
#include <string>

#include "game/Namespace.h"

namespace game {

/// An alert without a title, whose one button only closes it.
void showNotice(const std::string& message);

/// Tells the user that a change could not be saved. While that notice is up, a further failure, such as the next step
/// of a slider's drag, adds no second one.
void showUnsavedNotice();

/// Asks whether to reset. The answer comes later, so `reset` must not capture a screen by a plain pointer.
void confirmReset(std::function<void()> reset);

}  // namespace game
