#pragma once

#include "qorvex/foundation/QXRunnable.h"

namespace qorvex {

class QXURLConnectionDelegate;
class QXURLResponse;

/// One event of a transfer on its way to the rendering thread. The delegate is not retained, and may be gone once the
/// request is cancelled. Each subclass's `create` gives the one reference that the queue takes over.
class QXConnectionRunnable : public QXRunnable {
    QX_KIND(QXConnectionRunnable, QXRunnable)

public:
    QXConnectionRunnable(QXURLResponse* response, QXURLConnectionDelegate* delegate);

    /// Whether there is a delegate and a request that has not been cancelled.
    bool isWanted() const;

    void run() final;

protected:
    virtual void deliver(QXURLConnectionDelegate& delegate) = 0;

    QXURLResponse* response() const { return response_; }

private:
    RefPtr<QXURLResponse> response_;
    QXURLConnectionDelegate* delegate_;
};

}  // namespace qorvex
