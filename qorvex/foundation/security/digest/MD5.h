#pragma once

#include <array>

#include "qorvex/foundation/security/digest/base.h"

namespace qorvex::digest {

/// The 16-byte hash of RFC 1321.
class MD5 : public base {
public:
    std::string digest() override;

protected:
    void init_sum() override;
    void update_sum(const char* block) override;
    void last_sum() override;

private:
    std::array<uint32_t, 4> sum_{};
};

}  // namespace qorvex::digest
