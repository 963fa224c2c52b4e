#include "qorvex/formats/http/bridge/QXNotifyOnHttpLoadingFailedRunnable.h"

#include "qorvex/formats/http/QXRequest.h"
#include "qorvex/foundation/values/QXError.h"

namespace qorvex {

QXNotifyOnHttpLoadingFailedRunnable* QXNotifyOnHttpLoadingFailedRunnable::create(QXURLResponse* response,
                                                                                 QXURLConnectionDelegate* delegate) {
    return new QXNotifyOnHttpLoadingFailedRunnable(response, delegate);
}

void QXNotifyOnHttpLoadingFailedRunnable::deliver(QXURLConnectionDelegate& delegate) {
    delegate.connectionDidFailWithError(nullptr, QXError::Create()->init("", 0, {}));
}

}  // namespace qorvex
