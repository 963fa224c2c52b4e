#pragma once

#include <functional>

#include "platform/engine/actions/TimedAction.h"

namespace engine {

/// Calls a function, which may remove the target and start or stop any action. The target lives until it returns.
class CallFunction : public TimedAction {
public:
    static CallFunction* create(std::function<void()> function) {
        return autoreleased(new CallFunction(std::move(function)));
    }

    void seek(float) override {
        if (function_) function_();
    }

private:
    explicit CallFunction(std::function<void()> function) : TimedAction(0), function_(std::move(function)) {}

    std::function<void()> function_;
};

}  // namespace engine
