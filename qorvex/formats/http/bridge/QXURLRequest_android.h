#pragma once

#include "platform/engine/jni/JavaRef.h"
#include "qorvex/formats/http/QXURLRequest.h"

namespace qorvex {

/// Sends a request through the Java half. The last release may come on the transfer's thread.
class QXURLRequest_android : public QXURLRequest {
public:
    ~QXURLRequest_android() override;

    /// A transfer that fails, also in the middle of the body, gives status 500 and no body.
    QXURLResponse* syncExec() override;
    void asyncExec(QXURLConnectionDelegate* delegate) override;

private:
    void createHttpClient();
    jni::LocalRef<> createHttpRequest() const;
    void buildMultipart(jobject javaRequest) const;
    void buildKeyValuePost(jobject javaRequest) const;
    void setHeaders(jobject javaRequest) const;

    jni::GlobalRef client_;
};

}  // namespace qorvex
