#include "qorvex/foundation/security/Pbkdf2.h"

#include <charconv>
#include <random>
#include <string_view>
#include <utility>

#include "qorvex/foundation/security/Base64.h"
#include "qorvex/foundation/security/digest/HMAC.h"
#include "qorvex/foundation/security/digest/SHA256.h"

namespace qorvex::pbkdf2_sha256 {

namespace {

constexpr std::string_view prefix = "$pbkdf2-sha256$";
constexpr char separator = '$';
constexpr size_t hashedKeyLength = 32;

std::string randomSalt(size_t length) {
    std::mt19937 generator(std::random_device("/dev/urandom")());
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::string salt(length, '\0');
    for (char& byte : salt) byte = static_cast<char>(anyByte(generator));
    return salt;
}

}  // namespace

std::string encrypt(const std::string& password, size_t iterations, size_t saltLength) {
    return encrypt(password, iterations, randomSalt(saltLength));
}

std::string encrypt(const std::string& password, const std::string& salt) {
    return encrypt(password, defaultIterations, salt);
}

std::string encrypt(const std::string& password, size_t iterations, const std::string& salt) {
    std::string key;
    pbkdf2_sha256(password, salt, iterations, hashedKeyLength, key);
    return std::string(prefix) + to_stringAndroid(iterations) + separator + mime::encode_base64crypt(salt) + separator +
           mime::encode_base64crypt(key);
}

bool verify(const std::string& password, const std::string& hash) {
    if (!hash.starts_with(prefix)) return false;
    size_t iterations = 0;
    const char* end = hash.data() + hash.size();
    const auto [afterDigits, failure] = std::from_chars(hash.data() + prefix.size(), end, iterations);
    if (failure != std::errc() || afterDigits == end || *afterDigits != separator) return false;

    const std::string_view rest(afterDigits + 1, end);
    std::string salt;
    mime::decode_base64crypt(rest.substr(0, rest.find(separator)), salt);
    return encrypt(password, iterations, salt) == hash;
}

void pbkdf2_sha256(const std::string& password, const std::string& salt, size_t iterations, size_t keyLength,
                   std::string& key) {
    digest::HMAC<digest::SHA256> hmac(password);
    std::string derived;
    for (uint32_t blockNumber = 1; derived.size() < keyLength; ++blockNumber) {
        std::string link = salt;
        for (const int shift : {24, 16, 8, 0}) link += static_cast<char>(blockNumber >> shift);
        hmac.add(link);
        link = hmac.digest();

        std::string block = link;
        for (size_t iteration = 1; iteration < iterations; ++iteration) {
            hmac.add(link);
            link = hmac.digest();
            for (size_t index = 0; index < block.size(); ++index) block[index] ^= link[index];
        }
        derived += block;
    }
    derived.resize(keyLength);
    key = std::move(derived);
}

}  // namespace qorvex::pbkdf2_sha256
