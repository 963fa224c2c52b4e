#pragma once

#include <cmath>
#include <concepts>
#include <limits>

namespace engine {

/// Truncates towards zero as the phone's processor does: what does not fit gives the nearest limit, and NaN gives 0.
/// A plain cast is undefined for those.
template <std::integral Integer>
Integer saturatingCast(double number) {
    using Limits = std::numeric_limits<Integer>;
    if (std::isnan(number)) return 0;
    if (number <= static_cast<double>(Limits::min())) return Limits::min();
    if (number >= static_cast<double>(Limits::max())) return Limits::max();
    return static_cast<Integer>(number);
}

}  // namespace engine
