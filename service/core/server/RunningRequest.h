#pragma once

#include <functional>

#include "platform/engine/base/Value.h"
#include "service/Namespace.h"

namespace qorvex {
class QXJSONRequest;
class QXURLRequest;
}  // namespace qorvex

namespace service {

/// A screen's hold on one JSON request. Starting another, or destroying this, cancels it, so the callback may capture
/// the screen as a plain pointer.
class RunningRequest {
public:
    RunningRequest() = default;
    ~RunningRequest() { cancel(); }
    RunningRequest(const RunningRequest&) = delete;
    RunningRequest& operator=(const RunningRequest&) = delete;

    /// `onReply` gets none for a body that is not JSON, such as an error page. A failed transfer ends in silence.
    void start(QXURLRequest* request, std::function<void(const Value&)> onReply);

    /// Already false inside the callback.
    bool isRunning() const { return request_ != nullptr; }

private:
    void cancel();

    /// It keeps itself alive until it ends.
    QXJSONRequest* request_ = nullptr;
};

}  // namespace service
