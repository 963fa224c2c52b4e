#pragma once

#include <string>

#include "platform/engine/jni/JavaRef.h"
#include "qorvex/formats/http/QXURLResponse.h"

namespace qorvex {

/// Wraps the Java half's response. Without one it stands for a transfer that got no answer, and has status 500.
class QXURLResponse_android : public QXURLResponse {
public:
    // What `read` gives in place of a count. The Java half knows these numbers too.
    static constexpr int endOfBody = -1;
    static constexpr int noBody = -2;
    static constexpr int readFailed = -3;

    /// The caller owns the result.
    static QXURLResponse_android* create(jobject javaResponse) { return new QXURLResponse_android(javaResponse); }

    explicit QXURLResponse_android(jobject javaResponse) : javaResponse_(javaResponse) {}

    std::string getHeader(const std::string& name) const override;
    int getStatusCode() const override;

    /// Replaces the body with the next chunk and gives its length. It blocks until there is one.
    int read(int maximumLength);
    void readWholeBody();

private:
    jni::GlobalRef javaResponse_;
    jni::GlobalRef entityStream_;
};

}  // namespace qorvex
