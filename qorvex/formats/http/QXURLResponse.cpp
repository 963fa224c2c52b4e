#include "qorvex/formats/http/QXURLResponse.h"

#include <cstdlib>

#include "qorvex/formats/http/QXURLRequest.h"
#include "qorvex/foundation/files/QXMemoryOutputStream.h"

namespace qorvex {
namespace {

constexpr size_t initialBodyCapacity = 131072;

}  // namespace

// The stream's own factory autoreleases, which a transfer's thread must not do.
QXURLResponse::QXURLResponse() : body_(makeRef<QXMemoryOutputStream>()) {
    auto* buffer = static_cast<char*>(std::malloc(initialBodyCapacity));
    body_->init(buffer, buffer ? initialBodyCapacity : 0, /*owns=*/true);
}

void QXURLResponse::setRequest(QXURLRequest* request) {
    request_ = request;
}

std::string QXURLResponse::getHeader(const std::string& /*name*/) const {
    return "";
}

int QXURLResponse::getStatusCode() const {
    return 0;
}

const char* QXURLResponse::getBody() const {
    return body_->getBuffer();
}

size_t QXURLResponse::getBodyLength() const {
    return body_->getLength();
}

void QXURLResponse::replaceBody(std::string_view bytes) {
    body_->reset();
    body_->write(bytes.data(), bytes.size());
}

}  // namespace qorvex
