#pragma once

#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/runtime/QXDebug.h"
#include "qorvex/runtime/events/QXEventDispatcher.h"

/// `QX_DEBUG_LOG` under the name of `operation` in place of the function's own.
#define QX_LOG_AS(operation, format, ...)                                                            \
    ::qorvex::QXDebug::Instance()->log(::qorvex::QXDebugTag::debugging, "%s:%d] " format, operation, \
                                       __LINE__ __VA_OPT__(, ) __VA_ARGS__)

/// `QXDebug::logAlert` from any thread: the alert is built on the rendering thread.
#define QX_QUEUE_LOG_ALERT(message, ...)                                                                \
    ::qorvex::QXEventDispatcher::post(                                                                  \
        [line = ::qorvex::QXStringUtils::format("[%s:%d] " message, __func__, __LINE__, __VA_ARGS__)] { \
            ::qorvex::QXDebug::Instance()->logAlert("%s", line.c_str());                                \
        })
