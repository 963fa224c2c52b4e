#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/base/Geometry.h"

namespace desktop {

/// What the command line can say. The host finds a default for whatever is left empty.
struct Options {
    /// Throws `std::runtime_error`, with one line for the user, at a bad option.
    static Options parse(std::span<const std::string> arguments);

    /// One option as `--help` and the manual page tell it.
    struct Text {
        std::string_view name;
        /// What follows the name, such as "WxH"; empty for a flag.
        std::string_view argument;
        std::string_view meaning;
        /// What holds without the option; empty where nothing does.
        std::string_view fallback;
    };

    /// Every option that `parse` takes, in the order in which they are listed.
    static std::span<const Text> texts();

    /// The line that follows the usage in `--help`, and that opens the manual page's description.
    static std::string_view summary();

    /// The lines of `--help` that describe the options.
    static std::string description();

    /// In pixels.
    std::optional<engine::Size> size;
    /// A language code such as "ko".
    std::string language;
    std::filesystem::path dataDirectory;
    std::filesystem::path settingsFile;
    bool wantsHelp = false;
};

}  // namespace desktop
