#pragma once

#include <string>

#include "platform/engine/base/Value.h"
#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// What a failure callback receives. Callers tell errors apart by their code; the rest only travels with it.
class QXError : public QXObject {
    QX_CLASS(QXError, QXObject)

public:
    using Super::init;
    virtual QXError* init(const std::string& domain, long code, ValueMap userInfo);

    long code() const { return code_; }

private:
    long code_ = 0;
    std::string domain_;
    ValueMap userInfo_;
};

}  // namespace qorvex
