#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/base/RefPtr.h"
#include "platform/engine/input/EventListener.h"
#include "platform/engine/input/KeyEvent.h"
#include "platform/engine/input/Touch.h"

namespace engine {

/// Offers touches and keys to listeners in ascending order of priority, and to equals in the order they were added.
/// It knows nothing of nodes: a listener stays live until it is removed.
class EventDispatcher {
public:
    /// Retains the listener. One that is added during an event misses that event; adding it twice does nothing.
    void addListener(EventListener* listener, int priority);
    /// The same for a cover, which is offered every event before all listeners, whatever their priorities, so that
    /// nothing beneath it can be reached by a number. The newest cover comes first.
    void addCover(EventListener* cover);

    /// The listener is never called again, and may be the one that is running. Null, or twice, is harmless.
    void removeListener(EventListener* listener);

    /// While it is off, keys and new touches are dropped; touches that had begun still come to their end.
    void setEnabled(bool enabled) { enabled_ = enabled; }

    void dispatchTouches(TouchPhase phase, const Touches& touches);
    void dispatchKey(const KeyEvent& event);

private:
    /// A listener as it was registered at some moment.
    struct Registration {
        RefPtr<EventListener> listener;
        uint64_t serial;

        /// Null when the listener has been removed since, or is of another kind.
        template <class Listener>
        Listener* as() const;
    };
    using Registrations = std::vector<Registration>;

    void insert(EventListener* listener, Registrations::iterator place);

    /// A touch that is down, with the listeners that claimed it.
    struct Tracking {
        RefPtr<Touch> touch;
        Registrations claims;
        bool isSwallowed = false;
    };

    /// Both answer whether the touch goes on to the all-at-once listeners.
    bool begin(Touch* touch, const Registrations& listeners);
    bool follow(Touch* touch, TouchPhase phase);
    Tracking* findTracking(const Touch* touch);

    Registrations listeners_;
    std::vector<Tracking> trackings_;
    uint64_t lastSerial_ = 0;
    bool enabled_ = true;
};

}  // namespace engine
