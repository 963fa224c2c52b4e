/*
 * Reads status, headers and body from a Java response, or answers from defaults without one. The
 * body comes whole through readWholeBody or in chunks through repeated read calls, which share the
 * stream that the first one opens.
 */
#include "qorvex/formats/http/bridge/QXURLResponse_android.h"

#include <algorithm>

#include "qorvex/formats/http/bridge/QXNetwork.h"

namespace qorvex {
namespace {

constexpr int statusWithoutAnswer = 500;

}  // namespace

std::string QXURLResponse_android::getHeader(const std::string& name) const {
    return javaResponse_ ? QXNetwork::methods().getHeader.call<std::string>(javaResponse_, name) : "";
}

int QXURLResponse_android::getStatusCode() const {
    return javaResponse_ ? QXNetwork::methods().getStatusCode.call<int>(javaResponse_) : statusWithoutAnswer;
}

int QXURLResponse_android::read(int maximumLength) {
    if (!javaResponse_ || !jni::env()) return noBody;

    if (!entityStream_) {
        const jni::Method& openStream = QXNetwork::methods().getEntityContentStream;
        entityStream_ = openStream.call<jni::LocalRef<>>(javaResponse_);
        // An exception while opening means failure; a null stream without one means there is no
        // body.
        if (!entityStream_) return openStream.threw() ? readFailed : noBody;
    }
    const jni::Method& readEntity = QXNetwork::methods().readEntity;
    const auto chunk = jni::toJavaBytes(std::string(std::max(maximumLength, 0), '\0'));
    const int count = readEntity.call<int>(entityStream_, chunk);
    if (readEntity.threw()) return readFailed;

    // Only the first count bytes belong to the chunk: 100 read into 4096 leave a body of 100.
    // Otherwise the old body stays.
    if (count > 0) replaceBody(jni::toBytes(chunk).substr(0, count));
    return count;
}

void QXURLResponse_android::readWholeBody() {
    if (!javaResponse_) return;
    replaceBody(jni::toBytes(QXNetwork::methods().getBodyAsBytes.call<jni::LocalRef<jbyteArray>>(javaResponse_)));
}

}  // namespace qorvex
