/*
 * Routes touches and keys to the registered listeners. New touches go through begin, where
 * one-by-one listeners may claim them; later phases go through follow, which reaches only the
 * claimants kept in trackings_. Touches that pass unswallowed then go to the set listeners as one
 * batch. Callbacks may add or remove listeners or dispatch again, so each loop walks a copy, and
 * Registration::as checks before each call that the entry is still current.
 */
#include "platform/engine/input/EventDispatcher.h"

#include <algorithm>
#include <utility>

#include "platform/engine/input/KeyboardListener.h"
#include "platform/engine/input/TouchListener.h"
#include "platform/engine/input/TouchSetListener.h"

namespace engine {
namespace {

// Began never arrives here: begin calls onTouchBegan itself, since it needs the answer.
void notify(const TouchListener& listener, TouchPhase phase, Touch* touch) {
    const auto& callback = phase == TouchPhase::Moved   ? listener.onTouchMoved
                           : phase == TouchPhase::Ended ? listener.onTouchEnded
                                                        : listener.onTouchCancelled;
    if (callback) callback(touch);
}

const std::function<void(const Touches&)>& callbackFor(const TouchSetListener& listener, TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began: return listener.onTouchesBegan;
    case TouchPhase::Moved: return listener.onTouchesMoved;
    case TouchPhase::Ended: return listener.onTouchesEnded;
    case TouchPhase::Cancelled: break;
    }
    return listener.onTouchesCancelled;
}

}  // namespace

template <class Listener>
Listener* EventDispatcher::Registration::as() const {
    // A listener that was removed and added again has a new serial, so an older copy of its entry
    // no longer matches and stays silent.
    return listener->registration_ == serial ? dynamic_cast<Listener*>(listener.get()) : nullptr;
}

void EventDispatcher::addListener(EventListener* listener, int priority) {
    if (!listener || listener->isRegistered()) return;
    listener->priority_ = priority;
    // The sort key is (not a cover, priority), and upper_bound lands behind equals. With a cover
    // and priorities -5, 0, 0, 3 in the list, a new 0 goes between the second 0 and the 3.
    listener->isCover_ = false;
    // Covers sort before every priority.
    const auto place = std::ranges::upper_bound(
        listeners_, std::pair(true, priority), {},
        [](const Registration& entry) { return std::pair(!entry.listener->isCover_, entry.listener->priority_); });
    insert(listener, place);
}

void EventDispatcher::addCover(EventListener* cover) {
    if (!cover || cover->isRegistered()) return;
    cover->priority_ = 0;
    cover->isCover_ = true;
    insert(cover, listeners_.begin());
}

void EventDispatcher::insert(EventListener* listener, Registrations::iterator place) {
    // Serials start at 1, because 0 means unregistered.
    listener->registration_ = ++lastSerial_;
    listeners_.insert(place, {listener, lastSerial_});
}

void EventDispatcher::removeListener(EventListener* listener) {
    if (!listener || !listener->isRegistered()) return;
    // What its callbacks have captured may remove other listeners as it dies, so it has to outlive the erasing.
    const RefPtr<EventListener> held(listener);
    // This also silences the copies of the entry that a running dispatch or a tracked touch still
    // holds.
    listener->registration_ = 0;
    std::erase_if(listeners_, [listener](const Registration& entry) { return entry.listener == listener; });
}

void EventDispatcher::dispatchTouches(TouchPhase phase, const Touches& touches) {
    const Registrations listeners = listeners_;
    Touches unswallowed;
    for (Touch* touch : touches) {
        if (phase == TouchPhase::Began ? begin(touch, listeners) : follow(touch, phase)) unswallowed.push_back(touch);
    }
    if (unswallowed.empty()) return;

    for (const Registration& entry : listeners) {
        const auto* listener = entry.as<TouchSetListener>();
        if (listener && callbackFor(*listener, phase)) callbackFor(*listener, phase)(unswallowed);
    }
}

bool EventDispatcher::begin(Touch* touch, const Registrations& listeners) {
    // A touch dropped here gets no tracking, so follow ignores its moves and its end too, even if
    // the dispatcher is enabled again meanwhile.
    if (!enabled_) return false;
    // Tracked before anyone claims it, so that unclaimed touches still reach the set listeners in
    // later phases.
    trackings_.push_back({touch, {}});

    for (const Registration& entry : listeners) {
        const auto* listener = entry.as<TouchListener>();
        if (!listener || !listener->onTouchBegan) continue;
        const bool claims = listener->onTouchBegan(touch);

        // Looked up anew after each callback, which may have changed trackings_ and moved its
        // elements.
        Tracking* tracking = findTracking(touch);
        // The claim was not yet on record when the cancellation went round, so this listener has
        // to be told separately.
        if (!tracking) {
            // The callback had the touch cancelled, as opening a dialog does.
            if (claims && entry.as<TouchListener>()) notify(*listener, TouchPhase::Cancelled, touch);
            return false;
        }
        if (!claims) continue;
        tracking->claims.push_back(entry);
        if (listener->swallowsTouches()) {
            tracking->isSwallowed = true;
            return false;
        }
    }
    return true;
}

bool EventDispatcher::follow(Touch* touch, TouchPhase phase) {
    const Tracking* found = findTracking(touch);
    if (!found) return false;
    // Callbacks may change trackings_, so the claims are read from a copy. In a last phase the
    // entry goes first, and a nested dispatch for the same touch then finds nothing to end twice.
    const Tracking tracking = *found;
    const bool isLast = phase != TouchPhase::Moved;
    if (isLast) trackings_.erase(trackings_.begin() + (found - trackings_.data()));

    for (const Registration& entry : tracking.claims) {
        if (const auto* listener = entry.as<TouchListener>()) notify(*listener, phase, touch);
        // A callback that cancels the touch has already had the other claimants told, and a move
        // must not follow their cancellation.
        if (!isLast && !findTracking(touch)) return false;
    }
    return !tracking.isSwallowed;
}

EventDispatcher::Tracking* EventDispatcher::findTracking(const Touch* touch) {
    const auto found = std::ranges::find_if(trackings_, [touch](const Tracking& each) { return each.touch == touch; });
    return found != trackings_.end() ? &*found : nullptr;
}

void EventDispatcher::dispatchKey(const KeyEvent& event) {
    if (!enabled_) return;
    // Keys are not claimed: every current keyboard listener hears them.
    for (const Registration& entry : Registrations(listeners_)) {
        const auto* listener = entry.as<KeyboardListener>();
        if (!listener) continue;
        const auto& callback = event.isPressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (callback) callback(event.code, event);
    }
}

}  // namespace engine
