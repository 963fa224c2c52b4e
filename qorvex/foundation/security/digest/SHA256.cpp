#include "qorvex/foundation/security/digest/SHA256.h"

namespace qorvex::digest {

namespace {

using std::rotr;

constexpr auto byteOrder = std::endian::big;

// The fractions of the square roots and of the cube roots of the first primes.
constexpr std::array<uint32_t, 8> squareRoots = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
constexpr std::array<uint32_t, 64> cubeRoots = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

}  // namespace

std::string SHA256::digest() {
    finish();
    return bytesOf(sum_, byteOrder);
}

void SHA256::init_sum() {
    sum_ = squareRoots;
}

void SHA256::update_sum(const char* block) {
    std::array<uint32_t, 64> words;
    for (size_t index = 0; index < 16; ++index) words[index] = readWord(block + 4 * index, byteOrder);
    for (size_t index = 16; index < words.size(); ++index) {
        const uint32_t far = words[index - 15];
        const uint32_t near = words[index - 2];
        words[index] = words[index - 16] + (rotr(far, 7) ^ rotr(far, 18) ^ far >> 3) + words[index - 7] +
                       (rotr(near, 17) ^ rotr(near, 19) ^ near >> 10);
    }

    auto state = sum_;
    for (size_t step = 0; step < words.size(); ++step) {
        const auto [a, b, c, d, e, f, g, h] = state;
        const uint32_t choice = (e & f) ^ (~e & g);
        const uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        const uint32_t first = h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + choice + cubeRoots[step] + words[step];
        const uint32_t second = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + majority;
        state = {first + second, a, b, c, d + first, e, f, g};
    }
    for (size_t index = 0; index < sum_.size(); ++index) sum_[index] += state[index];
}

void SHA256::last_sum() {
    padMessage(byteOrder);
}

}  // namespace qorvex::digest
