#pragma once

#include <functional>

#include "platform/engine/base/WeakRef.h"

namespace engine {
class Action;
class Node;
class TimedAction;
}  // namespace engine

namespace qorvex {

/// The movement of a screen's layer, and the step that has to follow it.
///
/// A layer loses its actions whenever it, or any of its ancestors, is removed. A plain action would take the end step
/// with it and leave a change of screens half done; here the step then runs a frame later.
class ScreenSlide {
public:
    ScreenSlide() = default;
    ScreenSlide(const ScreenSlide&) = delete;
    ScreenSlide& operator=(const ScreenSlide&) = delete;
    ~ScreenSlide() { cancel(); }

    /// Cancels the slide before. `endStep` may start the next one, or destroy this object. `held` lives for as long as
    /// the layer moves.
    void start(engine::Node* layer, engine::TimedAction* movement, std::function<void()> endStep,
               engine::Ref* held = nullptr);

    /// Both stop the layer where it is, and do nothing when no end step is pending. Only the first runs the step.
    void finish();
    void cancel();

private:
    engine::WeakRef<engine::Node> layer_;
    engine::WeakRef<engine::Action> action_;
    std::function<void()> endStep_;
};

}  // namespace qorvex
