#pragma once

#include <string>
#include <vector>

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// Describes a request for the engine's HTTP client.
class QXValueRequest : public QXObject {
    QX_CLASS(QXValueRequest, QXObject)

public:
    using Super::init;
    virtual QXValueRequest* init(const std::string& method, const std::string& url);

    const std::string& getHTTPMethod() const { return method_; }
    const std::string& getURL() const { return url_; }

    /// Whole lines, "name:value".
    virtual std::vector<std::string> getHeaders() const { return headers_; }
    virtual void setHeaders(const std::vector<std::string>& lines) { headers_ = lines; }

private:
    std::string method_;
    std::string url_;
    std::vector<std::string> headers_;
};

}  // namespace qorvex
