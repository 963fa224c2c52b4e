#pragma once

#include <functional>

#include "platform/engine/base/Value.h"
#include "qorvex/formats/http/QXHTTPRequest.h"

namespace qorvex {

/// A one-shot request whose body is JSON.
class QXJSONRequest : public QXHTTPRequest {
    QX_CLASS(QXJSONRequest, QXHTTPRequest)

public:
    using ValueCallback = std::function<void(const Value&)>;

    using Super::init;
    /// `onObject` gets a `QXDictionary` or a `QXArray`, or null when the body is neither.
    QXJSONRequest* init(QXURLRequest* request, SuccessCallback onObject, ErrorCallback onError) override;
    /// `onValue` gets a map or a vector, or none when the body is neither.
    virtual QXJSONRequest* init(QXURLRequest* request, ValueCallback onValue, ErrorCallback onError);

    void connectionDidFinishLoading(QXRequest* request) override;

private:
    ValueCallback onValue_;
};

}  // namespace qorvex
