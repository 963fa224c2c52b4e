#pragma once

#include <utility>
#include <vector>

#include "qorvex/ui/controls/QVControl.h"

namespace support {

/// Hears every event of the controls that it listens to. Like any target it has to outlive their last event.
class EventLog : public engine::Ref {
public:
    using Events = std::vector<qorvex::QVControlEvents>;

    template <class Control>
    Control* listenTo(Control* control) {
        using namespace qorvex;
        listen<QVControlEventTouchDown, QVControlEventDragInside, QVControlEventDragOutside, QVControlEventDragEnter,
               QVControlEventDragExit, QVControlEventTouchUpInside, QVControlEventTouchUpOutside,
               QVControlEventTouchCancel, QVControlEventValueChanged>(control);
        return control;
    }

    /// What was heard since the last call, oldest first.
    Events take() { return std::exchange(events_, {}); }

private:
    template <qorvex::QVControlEvents... events>
    void listen(qorvex::QVControl* control) {
        (control->addTarget(this, &EventLog::note<events>, events), ...);
    }

    template <qorvex::QVControlEvents event>
    void note(engine::Ref*) {
        events_.push_back(event);
    }

    Events events_;
};

}  // namespace support
