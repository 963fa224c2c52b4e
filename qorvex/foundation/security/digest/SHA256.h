#pragma once

#include <array>

#include "qorvex/foundation/security/digest/base.h"

namespace qorvex::digest {

/// The 32-byte hash of FIPS 180-4.
class SHA256 : public base {
public:
    std::string digest() override;

protected:
    void init_sum() override;
    void update_sum(const char* block) override;
    void last_sum() override;

private:
    std::array<uint32_t, 8> sum_{};
};

}  // namespace qorvex::digest
