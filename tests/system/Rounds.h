#pragma once

#include <cstdlib>
#include <string>

namespace support {

/// How often a test of endurance repeats itself: a few times, unless scripts/soak asks for its long form.
inline int rounds(int shortForm) {
    const char* longForm = std::getenv("LADDER_ROUNDS");
    return longForm ? std::stoi(longForm) : shortForm;
}

}  // namespace support
