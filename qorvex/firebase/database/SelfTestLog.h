#pragma once

#include <string>
#include <utility>

#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/runtime/QXDebug.h"
#include "qorvex/runtime/events/QXEventDispatcher.h"

/// `QX_DEBUG_LOG` under the name of `operation` in place of the function's own.
#define QX_LOG_AS(operation, format, ...)                                                            \
    ::qorvex::QXDebug::Instance()->log(::qorvex::QXDebugTag::debugging, "%s:%d] " format, operation, \
                                       __LINE__ __VA_OPT__(, ) __VA_ARGS__)

/// `queueLogAlert` of a message, after the name of the function and the line.
#define QX_QUEUE_LOG_ALERT(message, ...) \
    ::qorvex::queueLogAlert(::qorvex::QXStringUtils::format("[%s:%d] " message, __func__, __LINE__, __VA_ARGS__))

namespace qorvex {

/// `QXDebug::logAlert` from any thread: the alert is built on the rendering thread.
inline void queueLogAlert(std::string line) {
    QXEventDispatcher::post([line = std::move(line)] { QXDebug::Instance()->logAlert("%s", line.c_str()); });
}

}  // namespace qorvex
