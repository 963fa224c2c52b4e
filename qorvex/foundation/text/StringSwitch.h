#pragma once

#include <cstdint>
#include <string_view>

/// The hash of `text` from byte `start` on, for a `switch` over texts. Different texts can share a hash, so a case
/// that is given outside input compares the text too.
constexpr uint32_t switchStringHash(const char* text, int start = 0) {
    const std::string_view bytes = text ? text : "";
    uint32_t hash = 5381;
    for (auto index = static_cast<long>(bytes.size()) - 1; index >= 0 && index >= start; --index) {
        // Plain char is unsigned on some processors, and the hash is defined over signed bytes.
        hash = (hash * 33) ^ static_cast<uint32_t>(static_cast<signed char>(bytes[index]));
    }
    return hash;
}
