#pragma once

#include <string>
#include <utility>

#include "platform/engine/base/RefPtr.h"
#include "platform/engine/network/HttpRequest.h"

namespace engine {

/// How a request of `HttpClient` ended.
class HttpResponse : public Ref {
public:
    HttpResponse(HttpRequest* request, int status, std::string data, std::string error = {})
        : request_(request), status_(status), data_(std::move(data)), error_(std::move(error)) {}

    HttpRequest* getHttpRequest() const { return request_; }

    /// True for a complete reply with a 2xx status.
    bool isSucceed() const { return error_.empty() && status_ / 100 == 2; }

    /// 0 when no server answered.
    int getResponseCode() const { return status_; }

    /// The body's bytes, also those of an error page.
    const std::string& getResponseData() const { return data_; }

    /// Why the transfer broke; empty when it did not, whatever the status.
    const std::string& getErrorText() const { return error_; }

private:
    RefPtr<HttpRequest> request_;
    int status_;
    std::string data_;
    std::string error_;
};

}  // namespace engine
