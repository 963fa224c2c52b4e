#include "qorvex/foundation/security/digest/MD5.h"

namespace qorvex::digest {

namespace {

constexpr auto byteOrder = std::endian::little;

// The fractions of |sin(1)| to |sin(64)|.
constexpr std::array<uint32_t, 64> sines = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

struct Round {
    uint32_t (*mix)(uint32_t b, uint32_t c, uint32_t d);
    int firstWord;
    int wordStride;
    std::array<int, 4> rotations;
};

constexpr std::array<Round, 4> rounds = {{
    {[](uint32_t b, uint32_t c, uint32_t d) { return (b & c) | (~b & d); }, 0, 1, {7, 12, 17, 22}},
    {[](uint32_t b, uint32_t c, uint32_t d) { return (b & d) | (c & ~d); }, 1, 5, {5, 9, 14, 20}},
    {[](uint32_t b, uint32_t c, uint32_t d) { return b ^ c ^ d; }, 5, 3, {4, 11, 16, 23}},
    {[](uint32_t b, uint32_t c, uint32_t d) { return c ^ (b | ~d); }, 0, 7, {6, 10, 15, 21}},
}};

}  // namespace

std::string MD5::digest() {
    finish();
    return bytesOf(sum_, byteOrder);
}

void MD5::init_sum() {
    sum_ = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
}

void MD5::update_sum(const char* block) {
    auto state = sum_;
    for (size_t step = 0; step < sines.size(); ++step) {
        const Round& round = rounds[step / 16];
        const uint32_t word = readWord(block + 4 * ((round.firstWord + round.wordStride * step) % 16), byteOrder);
        const auto [a, b, c, d] = state;
        state = {d, b + std::rotl(a + round.mix(b, c, d) + sines[step] + word, round.rotations[step % 4]), b, c};
    }
    for (size_t index = 0; index < sum_.size(); ++index) sum_[index] += state[index];
}

void MD5::last_sum() {
    padMessage(byteOrder);
}

}  // namespace qorvex::digest
