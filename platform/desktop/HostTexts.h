#pragma once

#include <string>

namespace desktop {

/// The host's own words, which the app's string tables do not hold.
struct HostTexts {
    /// Korean on a Korean device, and English on any other.
    static const HostTexts& current();

    std::string windowTitle;
    std::string ok;
    std::string cancel;
    std::string cannotOpen;
    std::string more;
    std::string open;
    std::string pathHint;
};

}  // namespace desktop
