#pragma once

#include "platform/engine/base/Ref.h"

namespace engine {

/// What the event dispatcher holds. Any callback of a listener may be left empty.
class EventListener : public Ref {
public:
    bool isRegistered() const { return registration_ != 0; }

private:
    friend class EventDispatcher;

    int priority_ = 0;
    bool isCover_ = false;
    uint64_t registration_ = 0;
};

}  // namespace engine
