#pragma once

#include "qorvex/formats/http/bridge/QXConnectionRunnable.h"

namespace qorvex {

/// Tells the delegate that the body is complete.
class QXNotifyOnHttpFinishLoadingRunnable : public QXConnectionRunnable {
    QX_KIND(QXNotifyOnHttpFinishLoadingRunnable, QXConnectionRunnable)

public:
    using QXConnectionRunnable::QXConnectionRunnable;

    static QXNotifyOnHttpFinishLoadingRunnable* create(QXURLResponse* response, QXURLConnectionDelegate* delegate);

private:
    void deliver(QXURLConnectionDelegate& delegate) override;
};

}  // namespace qorvex
