#include "qorvex/formats/http/bridge/QXConnectionRunnable.h"

#include "qorvex/formats/http/QXURLRequest.h"
#include "qorvex/formats/http/QXURLResponse.h"

namespace qorvex {

QXConnectionRunnable::QXConnectionRunnable(QXURLResponse* response, QXURLConnectionDelegate* delegate)
    : response_(response), delegate_(delegate) {}

bool QXConnectionRunnable::isWanted() const {
    const QXURLRequest* request = response_ ? response_->getRequest() : nullptr;
    return delegate_ && request && !request->isCancelled();
}

void QXConnectionRunnable::run() {
    if (isWanted()) deliver(*delegate_);
}

}  // namespace qorvex
