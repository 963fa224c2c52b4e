#pragma once

#include "platform/engine/actions/Action.h"

namespace engine {

/// An action of known length, which can therefore be eased and combined with others.
class TimedAction : public Action {
public:
    float getDuration() const { return duration_; }

    void start(Node* target) override;
    bool advance(float seconds) final;

    /// Brings the target to that share of the way. It never goes back, and the last call has exactly 1.
    virtual void seek(float progress) = 0;

protected:
    /// A negative duration counts as 0.
    explicit TimedAction(float duration) : duration_(duration > 0 ? duration : 0) {}

private:
    float duration_;
    double elapsed_ = 0;
};

}  // namespace engine
