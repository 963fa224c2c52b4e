#pragma once

#include <concepts>
#include <cstdint>

#include "qorvex/ui/QVLayer.h"

namespace qorvex {

class QXArray;
class QXDictionary;
class QXInvocation;

/// A mask of `QVControlEvent` bits. Only the lowest 14 are ever stored or sent.
using QVControlEvents = uint64_t;

enum QVControlEvent : QVControlEvents {
    QVControlEventTouchDown = 1 << 0,
    QVControlEventDragInside = 1 << 2,
    QVControlEventDragOutside = 1 << 3,
    QVControlEventDragEnter = 1 << 4,
    QVControlEventDragExit = 1 << 5,
    QVControlEventTouchUpInside = 1 << 6,
    QVControlEventTouchUpOutside = 1 << 7,
    QVControlEventTouchCancel = 1 << 8,
    QVControlEventValueChanged = 1 << 12,
    QVControlEventEditingChanged = 1 << 17,
};

enum QVControlState : int {
    QVControlStateNormal = 1,
    QVControlStateHighlighted = 2,
    QVControlStateSelected = 8,
};

/// The base of all controls: a state, and the targets that hear of the control's events.
///
///     button->addTarget(this, &Screen::buttonTapped);
///     slider->addTarget(this, &Screen::speedChanged, QVControlEventValueChanged);
///
/// Targets are not retained and cannot be removed, so a target has to outlive its controls.
class QVControl : public QVLayer {
    QX_CLASS(QVControl, QVLayer)

public:
    /// A member function that takes the sender.
    using Action = void (Ref::*)(Ref*);

    QVControl();

    using Super::init;
    QVControl* init(const Rect& frame) override;

    // At this level the state and the three flags are independent of each other.

    virtual QVControlState getState() const { return state_; }
    virtual void setState(QVControlState state) { state_ = state; }
    virtual bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    virtual bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected) { selected_ = selected; }
    virtual bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }

    /// Registers the action once for each bit of `events`. What is registered twice is called twice.
    template <class Owner>
    requires std::derived_from<Owner, Ref>
    void addTarget(std::type_identity_t<Owner>* target, void (Owner::*action)(Ref*),
                   QVControlEvents events = QVControlEventTouchUpInside) {
        addTargetActionForEachEvent(target, static_cast<Action>(action), events);
    }

    /// Calls the targets bit by bit from the lowest, each bit's in the order of registration. The control stays alive
    /// until this returns, but maybe no longer: a caller that carries on holds it too.
    void sendActionsForControlEvents(QVControlEvents events);

    /// Stores under `event` exactly as it is passed; only single bits are ever sent.
    void addTargetActionForControlEvent(Ref* target, Action action, QVControlEvents event);
    /// An autoreleased invocation whose argument is this control. Nothing is stored.
    QXInvocation* invocationWithTargetActionForControlEvent(Ref* target, Action action, QVControlEvents event);
    /// The invocations stored under `event`; never null.
    QXArray* dispatchListforControlEvent(QVControlEvents event);

    /// These two do nothing: a registration lasts as long as the control.
    void removeTargetActionForControlEvents(Ref* /*target*/, Action, QVControlEvents) {}
    void removeTargetActionForControlEvent(Ref* /*target*/, Action, QVControlEvents) {}

private:
    void addTargetActionForEachEvent(Ref* target, Action action, QVControlEvents events);

    QVControlState state_ = QVControlStateNormal;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    RefPtr<QXDictionary> dispatchTable_;
};

}  // namespace qorvex
