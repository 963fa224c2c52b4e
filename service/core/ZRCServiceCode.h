#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace service {

/// Names one app of the family. Any number is a valid code; what a code selects is decided where it is used.
using ZRCServiceCode = int32_t;

/// The running code until a service is prepared.
inline constexpr ZRCServiceCode noServiceCode = -1;
inline constexpr ZRCServiceCode ladderServiceCode = 1007;

/// One code, or a run of codes that includes both ends.
struct ZRCServiceCodeRange {
    constexpr ZRCServiceCodeRange(ZRCServiceCode code) : first(code), last(code) {}
    constexpr ZRCServiceCodeRange(ZRCServiceCode firstCode, ZRCServiceCode lastCode)
        : first(firstCode), last(lastCode) {}

    ZRCServiceCode first;
    ZRCServiceCode last;
};

using ZRCServiceCodes = std::initializer_list<ZRCServiceCodeRange>;

/// As in `isAmong(code, {{100, 104}, 140})`.
constexpr bool isAmong(ZRCServiceCode code, ZRCServiceCodes codes) {
    return std::ranges::any_of(codes, [code](auto range) { return range.first <= code && code <= range.last; });
}

}  // namespace service
