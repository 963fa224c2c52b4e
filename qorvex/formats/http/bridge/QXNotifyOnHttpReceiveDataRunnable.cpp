/*
 * Carries one body chunk to the delegate: construction copies the bytes, so the caller's buffer
 * may go before delivery.
 */
#include "qorvex/formats/http/bridge/QXNotifyOnHttpReceiveDataRunnable.h"

#include "qorvex/formats/http/QXRequest.h"

namespace qorvex {

QXNotifyOnHttpReceiveDataRunnable* QXNotifyOnHttpReceiveDataRunnable::create(std::string_view chunk,
                                                                             QXURLResponse* response,
                                                                             QXURLConnectionDelegate* delegate) {
    return new QXNotifyOnHttpReceiveDataRunnable(chunk, response, delegate);
}

void QXNotifyOnHttpReceiveDataRunnable::deliver(QXURLConnectionDelegate& delegate) {
    // The size is passed separately because a chunk may hold zero bytes of its own.
    delegate.connectionDidReceiveData(nullptr, chunk_.c_str(), chunk_.size());
}

}  // namespace qorvex
