#pragma once

#include <cstddef>
#include <deque>

#include "platform/engine/network/HttpRequest.h"
#include "platform/engine/network/HttpResponse.h"

namespace engine {

/// Makes http and https transfers off the rendering thread, with certificates verified. It is used on the rendering
/// thread, holds each request until its reply is delivered, and always delivers there, in a later frame.
class HttpClient {
public:
    static HttpClient* getInstance();

    /// Starts when the requests queued before it have ended.
    void send(HttpRequest* request);
    /// Starts at once, beside the queue.
    void sendImmediate(HttpRequest* request);

    /// Requests whose replies have not been delivered.
    size_t pendingCount() const { return queue_.size() + immediateCount_; }

private:
    HttpClient() = default;

    void start(HttpRequest* request, void (HttpClient::*didEnd)());
    void queuedRequestDidEnd();
    void immediateRequestDidEnd();

    /// The first one is running.
    std::deque<RefPtr<HttpRequest>> queue_;
    size_t immediateCount_ = 0;
};

}  // namespace engine
