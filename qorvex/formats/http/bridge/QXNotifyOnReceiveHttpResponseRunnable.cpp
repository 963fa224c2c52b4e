/*
 * Creates the task that passes a response to the delegate; the base class takes the response, and
 * response() gives it back at delivery.
 */
#include "qorvex/formats/http/bridge/QXNotifyOnReceiveHttpResponseRunnable.h"

#include "qorvex/formats/http/QXRequest.h"

namespace qorvex {

QXNotifyOnReceiveHttpResponseRunnable* QXNotifyOnReceiveHttpResponseRunnable::create(
    QXURLResponse* response, QXURLConnectionDelegate* delegate) {
    return new QXNotifyOnReceiveHttpResponseRunnable(response, delegate);
}

void QXNotifyOnReceiveHttpResponseRunnable::deliver(QXURLConnectionDelegate& delegate) {
    delegate.connectionDidReceiveResponse(nullptr, response());
}

}  // namespace qorvex
