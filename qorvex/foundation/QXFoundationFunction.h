#pragma once

#include <string>

#include "platform/engine/base/Value.h"
#include "qorvex/foundation/ClassKind.h"

namespace qorvex {

/// The keys of engine maps and the order of texts.
class QXFoundationFunction {
public:
    static ValueVector valueMapAllKeys(const ValueMap& map);
    static ValueVector valueMapAllKeys(const ValueIntMap& map);

    /// -1, 0 or 1, comparing unsigned bytes.
    static int comparisonString(const std::string& first, const std::string& second);
};

}  // namespace qorvex
