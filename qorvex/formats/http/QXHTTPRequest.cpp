#include "qorvex/formats/http/QXHTTPRequest.h"

#include <utility>

#include "qorvex/formats/http/QXURLRequest.h"
#include "qorvex/foundation/values/QXValue.h"

namespace qorvex {

QXHTTPRequest::QXHTTPRequest() {
    retain();
}

QXHTTPRequest* QXHTTPRequest::init(QXURLRequest* request, SuccessCallback onSuccess, ErrorCallback onError) {
    onSuccess_ = std::move(onSuccess);
    onError_ = std::move(onError);
    // A request without an address fails in the usual way.
    request_ = request ? request : QXURLRequest::Create();
    request_->asyncExec(this);
    return this;
}

void QXHTTPRequest::cancel() {
    // Without a transfer nothing else would ever give up the object's reference to itself.
    if (request_) request_->cancel();
    autoreleaseSelf();
}

void QXHTTPRequest::connectionDidReceiveData(QXRequest* /*request*/, const char* bytes, size_t length) {
    body_.append(bytes, length);
}

void QXHTTPRequest::connectionDidFinishLoading(QXRequest* /*request*/) {
    if (onSuccess_) onSuccess_(QXValue::Create()->init(body_));
    if (std::exchange(holdsSelf_, false)) release();
}

void QXHTTPRequest::connectionDidFailWithError(QXRequest* /*request*/, QXError* error) {
    if (onError_) onError_(error);
    autoreleaseSelf();
}

void QXHTTPRequest::autoreleaseSelf() {
    if (std::exchange(holdsSelf_, false)) autorelease();
}

}  // namespace qorvex
