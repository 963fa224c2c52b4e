#pragma once

#include <vector>

#include "platform/engine/input/Touch.h"
#include "platform/engine/scene/Node.h"

namespace engine {

class EventListener;

/// A node that can take touches. Its origin lies at its position; the anchor, (0.5, 0.5) at first, only pivots.
/// The layer holds the touch state and the handlers, and leaves it to subclasses to register a listener.
class Layer : public Node {
public:
    enum class TouchMode { AllAtOnce, OneByOne };

    static Layer* create();

    Layer();
    /// Removes the touch listener from the dispatcher.
    ~Layer() override;

    /// Gives the layer the window's size; a layer that is only constructed has none.
    bool _init() override;

    /// Applies to listeners made afterwards.
    void setTouchMode(TouchMode mode) { touchMode_ = mode; }
    /// A covering layer's listener is offered each touch before every other listener, whatever its priority, so that
    /// a layer can keep everything beneath it from touches, however deep. Applies to listeners made afterwards.
    void setCoversTouches(bool covers) { coversTouches_ = covers; }

    virtual bool isSwallowsTouches() const { return swallowsTouches_; }
    virtual void setSwallowsTouches(bool swallows) { swallowsTouches_ = swallows; }

    /// True claims the touch, and only then do the other three follow.
    virtual bool onTouchBegan(Touch*) { return false; }
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch*) {}

    virtual void onTouchesBegan(const Touches&) {}
    virtual void onTouchesMoved(const Touches&) {}
    virtual void onTouchesEnded(const Touches&) {}
    virtual void onTouchesCancelled(const Touches&) {}

protected:
    /// Registers a listener that calls this layer's handlers for that mode, in place of the one it had.
    /// The layer is kept alive while a handler runs.
    void addTouchListener(TouchMode mode, int priority, bool swallows);
    void removeTouchListener();

    bool touchEnabled_ = false;
    bool swallowsTouches_ = true;
    bool coversTouches_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    RefPtr<EventListener> touchListener_;
};

}  // namespace engine
