#pragma once

#include <string>
#include <string_view>

#include "qorvex/formats/http/bridge/QXConnectionRunnable.h"

namespace qorvex {

/// Hands the delegate a copy of one chunk, with a zero byte after it.
class QXNotifyOnHttpReceiveDataRunnable : public QXConnectionRunnable {
    QX_KIND(QXNotifyOnHttpReceiveDataRunnable, QXConnectionRunnable)

public:
    QXNotifyOnHttpReceiveDataRunnable(std::string_view chunk, QXURLResponse* response,
                                      QXURLConnectionDelegate* delegate)
        : QXConnectionRunnable(response, delegate), chunk_(chunk) {}

    static QXNotifyOnHttpReceiveDataRunnable* create(std::string_view chunk, QXURLResponse* response,
                                                     QXURLConnectionDelegate* delegate);

private:
    void deliver(QXURLConnectionDelegate& delegate) override;

    std::string chunk_;
};

}  // namespace qorvex
