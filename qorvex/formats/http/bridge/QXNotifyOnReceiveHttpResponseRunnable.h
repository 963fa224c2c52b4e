/*
 * Declares the task that announces a response to the delegate; it adds no state of its own, so the
 * inherited constructors are enough to make one.
 */
#pragma once

#include "qorvex/formats/http/bridge/QXConnectionRunnable.h"

namespace qorvex {

/// Hands the delegate the status and the headers.
class QXNotifyOnReceiveHttpResponseRunnable : public QXConnectionRunnable {
    QX_KIND(QXNotifyOnReceiveHttpResponseRunnable, QXConnectionRunnable)

public:
    using QXConnectionRunnable::QXConnectionRunnable;

    static QXNotifyOnReceiveHttpResponseRunnable* create(QXURLResponse* response, QXURLConnectionDelegate* delegate);

private:
    void deliver(QXURLConnectionDelegate& delegate) override;
};

}  // namespace qorvex
