#pragma once

#include <cstdint>

namespace engine {

/// The one source of random numbers: the system's, or a repeatable sequence after `seedRandom`.
uint32_t randomNumber();

/// Each of 0 to `bound` - 1 with exactly the same chance; 0 when `bound` is 0.
uint32_t randomBelow(uint32_t bound);

void seedRandom(uint32_t seed);

}  // namespace engine
