#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "qorvex/foundation/security/digest/MD5.h"

namespace qorvex {

/// An MD5 that is finalised by hand, and takes no more input from then until `init()`.
class MD5 {
public:
    MD5() = default;
    /// Already finalised.
    explicit MD5(const std::string& text);

    void init();
    void update(const char* bytes, uint32_t length);
    void update(const unsigned char* bytes, uint32_t length);
    MD5& finalize();

    /// Empty until finalised.
    const std::string& hexdigest() const { return hexdigest_; }

private:
    digest::MD5 hash_;
    std::string hexdigest_;
};

std::ostream& operator<<(std::ostream& stream, const MD5& md5);

}  // namespace qorvex
