#pragma once

namespace qorvex {

/// What an event carries. The first three are the kinds of work that `QXEventDispatcher` queues.
enum class QXEventType { Object = 0, Runnable = 1, JavaRunnable = 2, Input = 3 };

}  // namespace qorvex
