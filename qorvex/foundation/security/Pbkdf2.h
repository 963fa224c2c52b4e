#pragma once

#include <cstddef>
#include <sstream>
#include <string>

namespace qorvex {

template <class Number>
std::string to_stringAndroid(Number value) {
    std::ostringstream stream;
    stream << value;
    return stream.str();
}

/// Password hashes of the form "$pbkdf2-sha256$<iterations>$<salt>$<key>", in the crypt alphabet of Base64.
namespace pbkdf2_sha256 {

inline constexpr size_t defaultIterations = 6400;
inline constexpr size_t defaultSaltLength = 16;

/// With a new random salt.
std::string encrypt(const std::string& password, size_t iterations = defaultIterations,
                    size_t saltLength = defaultSaltLength);
std::string encrypt(const std::string& password, const std::string& salt);
std::string encrypt(const std::string& password, size_t iterations, const std::string& salt);

bool verify(const std::string& password, const std::string& hash);

/// The raw key of RFC 8018.
void pbkdf2_sha256(const std::string& password, const std::string& salt, size_t iterations, size_t keyLength,
                   std::string& key);

}  // namespace pbkdf2_sha256
}  // namespace qorvex
