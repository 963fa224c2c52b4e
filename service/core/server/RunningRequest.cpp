#include "service/core/server/RunningRequest.h"

#include <utility>

#include "qorvex/formats/http/QXJSONRequest.h"

namespace service {

void RunningRequest::start(QXURLRequest* request, std::function<void(const Value&)> onReply) {
    cancel();
    request_ = QXJSONRequest::Create();
    request_->init(
        request,
        [this, onReply = std::move(onReply)](const Value& reply) {
            request_ = nullptr;
            onReply(reply);
        },
        [this](QXError*) { request_ = nullptr; });
}

void RunningRequest::cancel() {
    if (request_) std::exchange(request_, nullptr)->cancel();
}

}  // namespace service
