#include "qorvex/formats/http/QXValueRequest.h"

namespace qorvex {

QXValueRequest* QXValueRequest::init(const std::string& method, const std::string& url) {
    method_ = method;
    url_ = url;
    return this;
}

}  // namespace qorvex
