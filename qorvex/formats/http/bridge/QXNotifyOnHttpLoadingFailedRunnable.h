#pragma once

#include "qorvex/formats/http/bridge/QXConnectionRunnable.h"

namespace qorvex {

/// Tells the delegate that the transfer broke. The error has no domain, and code 0.
class QXNotifyOnHttpLoadingFailedRunnable : public QXConnectionRunnable {
    QX_KIND(QXNotifyOnHttpLoadingFailedRunnable, QXConnectionRunnable)

public:
    using QXConnectionRunnable::QXConnectionRunnable;

    static QXNotifyOnHttpLoadingFailedRunnable* create(QXURLResponse* response, QXURLConnectionDelegate* delegate);

private:
    void deliver(QXURLConnectionDelegate& delegate) override;
};

}  // namespace qorvex
