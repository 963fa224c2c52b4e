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
    std::string folderInUseTitle;
    /// "{folder}" stands for the data folder, and "{process}" for `folderInUseProcess`, or for nothing when the number
    /// of the other game's process is unknown.
    std::string folderInUse;
    /// "{number}" stands for the number of the process.
    std::string folderInUseProcess;
    std::string settingsRefusedTitle;
    /// For settings that name a community server without its URI or its authority.
    std::string settingsIncomplete;
    /// For a server's URI that is not of its form.
    std::string settingsMalformed;
    /// For a server's URI whose parameters could ask for less than a verified TLS connection.
    std::string settingsWeaker;
};

}  // namespace desktop
