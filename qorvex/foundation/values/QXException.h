#pragma once

#include <string>

#include "platform/engine/base/Value.h"
#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// The record of a programming error.
class QXException : public QXObject {
    QX_CLASS(QXException, QXObject)

public:
    /// Where range errors are reported. It neither throws nor logs: the caller goes on and gives its failure result.
    [[gnu::format(printf, 2, 3)]] static void raise(const std::string& name, const char* format, ...);

    std::string name;
    std::string reason;
    ValueMap userInfo;
};

}  // namespace qorvex
