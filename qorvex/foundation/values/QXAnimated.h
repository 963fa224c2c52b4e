#pragma once

namespace qorvex {

/// Whether a change shows at once or over time.
enum class QXAnimated { No = 0, Yes = 1 };

}  // namespace qorvex
