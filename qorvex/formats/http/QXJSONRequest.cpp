/*
 * Parses the complete body of an HTTP request as JSON and hands it to one callback, as a value or
 * as an object, depending on which `init` was used.
 */
#include "qorvex/formats/http/QXJSONRequest.h"

#include <utility>

#include "qorvex/formats/json/QXJson.h"

namespace qorvex {

QXJSONRequest* QXJSONRequest::init(QXURLRequest* request, SuccessCallback onObject, ErrorCallback onError) {
    Super::init(request, std::move(onObject), std::move(onError));
    return this;
}

QXJSONRequest* QXJSONRequest::init(QXURLRequest* request, ValueCallback onValue, ErrorCallback onError) {
    Super::init(request, nullptr, std::move(onError));
    onValue_ = std::move(onValue);
    return this;
}

void QXJSONRequest::connectionDidFinishLoading(QXRequest* /*request*/) {
    if (onValue_) {
        onValue_(QXJson::valueFromString(body()));
    } else if (const SuccessCallback& onObject = successCallback()) {
        onObject(QXJson::objectFromString(body()));
    }
    // The base method is not called, so the self-reference must be given up here.
    autoreleaseSelf();
}

}  // namespace qorvex
