#pragma once

#include <string>

#include "platform/engine/actions/TimedAction.h"

namespace engine {

/// The second base of a node that tweens a property of its own.
class TweenReceiver {
public:
    virtual ~TweenReceiver() = default;
    virtual void tweenDidUpdate(const std::string& key, float value) = 0;
};

/// Hands the values from one number to another to its target, which has to be a `TweenReceiver`.
class Tween : public TimedAction {
public:
    static Tween* create(float duration, std::string key, float from, float to);

    void seek(float progress) override;

private:
    Tween(float duration, std::string key, float from, float to)
        : TimedAction(duration), key_(std::move(key)), from_(from), to_(to) {}

    std::string key_;
    float from_;
    float to_;
};

}  // namespace engine
