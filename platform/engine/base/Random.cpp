#include "platform/engine/base/Random.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <random>

namespace engine {
namespace {

std::mutex generatorMutex;
std::optional<std::mt19937> seededGenerator;

}  // namespace

uint32_t randomNumber() {
    const std::lock_guard lock(generatorMutex);
    return seededGenerator ? static_cast<uint32_t>((*seededGenerator)()) : arc4random();
}

uint32_t randomBelow(uint32_t bound) {
    if (bound == 0) return 0;
    // The lowest 2^32 mod bound numbers would favour the small results, so they are drawn again.
    const uint32_t unfair = -bound % bound;
    uint32_t number = randomNumber();
    while (number < unfair) number = randomNumber();
    return number % bound;
}

void seedRandom(uint32_t seed) {
    const std::lock_guard lock(generatorMutex);
    seededGenerator.emplace(seed);
}

}  // namespace engine
