#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// For a picture, sound, text or Java member that the code names and the build lacks; never for a name that a user or a
/// file has supplied. It is logged, and in the sanitize build it ends the process. Any thread may call it.
void reportMissing(std::string_view kind, std::string_view name);

/// For a test that provokes a miss: while one lives, what its thread misses is listed here and ends nothing.
class ExpectedMisses {
public:
    ExpectedMisses();
    ~ExpectedMisses();
    ExpectedMisses(const ExpectedMisses&) = delete;
    ExpectedMisses& operator=(const ExpectedMisses&) = delete;

    const std::vector<std::string>& names() const { return names_; }

private:
    friend void reportMissing(std::string_view kind, std::string_view name);

    ExpectedMisses* outer_;
    std::vector<std::string> names_;
};

}  // namespace engine
