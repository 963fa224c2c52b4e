#pragma once

#include <jni.h>

namespace qorvex {

class QXURLConnectionDelegate;
class QXURLRequest;

/// The native side of the Java thread of the same name, which runs one transfer and reports its events.
///
/// The handles that Java holds own references: the request's until the response is reported, when the response takes
/// the request over, and the response's until `releaseResponse`. Nothing on that thread is autoreleased.
class HttpClientThread {
public:
    /// When no thread can be started, the delegate is told of a failed transfer.
    static void start(jobject client, jobject javaRequest, QXURLRequest* request, QXURLConnectionDelegate* delegate);
};

}  // namespace qorvex
