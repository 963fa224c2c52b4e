#include "qorvex/formats/http/bridge/QXNotifyOnHttpFinishLoadingRunnable.h"

#include "qorvex/formats/http/QXRequest.h"

namespace qorvex {

QXNotifyOnHttpFinishLoadingRunnable* QXNotifyOnHttpFinishLoadingRunnable::create(QXURLResponse* response,
                                                                                 QXURLConnectionDelegate* delegate) {
    return new QXNotifyOnHttpFinishLoadingRunnable(response, delegate);
}

void QXNotifyOnHttpFinishLoadingRunnable::deliver(QXURLConnectionDelegate& delegate) {
    delegate.connectionDidFinishLoading(nullptr);
}

}  // namespace qorvex
