#include "qorvex/formats/http/QXURLRequest.h"

#include "qorvex/formats/http/QXURL.h"
#include "qorvex/formats/http/bridge/QXNetwork.h"
#include "qorvex/formats/http/bridge/QXURLRequest_android.h"

namespace qorvex {

QXURLRequest* QXURLRequest::New() {
    return new (std::nothrow) QXURLRequest_android;
}

QXURLRequest* QXURLRequest::Create() {
    return autoreleased(New());
}

QXURLRequest::QXURLRequest() {
    QXNetwork::initNetwork();
}

QXURLRequest* QXURLRequest::init(QXURL* url) {
    setURL(url);
    return this;
}

QXURLRequest* QXURLRequest::init(const std::string& url) {
    return init(QXURL::Create()->init(url));
}

}  // namespace qorvex
