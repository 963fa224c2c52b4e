/*
 * Fills and extends a byte buffer. The forms that take another buffer pass its pointer and length
 * to the raw-byte forms, which treat null as no bytes.
 */
#include "qorvex/foundation/values/QXData.h"

namespace qorvex {

QXData* QXData::init(const QXData* other) {
    return other ? init(other->bytes(), other->length()) : init(nullptr, 0);
}

QXData* QXData::init(const void* bytes, size_t length) {
    bytes_ = bytes ? std::string(static_cast<const char*>(bytes), length) : std::string();
    return this;
}

void QXData::appendBytes(const void* bytes, size_t length) {
    if (bytes) bytes_.append(static_cast<const char*>(bytes), length);
}

void QXData::appendData(const QXData* other) {
    if (other) appendBytes(other->bytes(), other->length());
}

}  // namespace qorvex
