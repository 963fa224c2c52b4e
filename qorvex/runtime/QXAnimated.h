#pragma once

namespace qorvex {

/// Whether a change is animated (true) or made at once (false).
using QXAnimated = bool;

}  // namespace qorvex
