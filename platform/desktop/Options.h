#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/base/Geometry.h"

namespace desktop {

/// What the command line can say. The host finds a default for whatever is left empty.
struct Options {
    /// Throws `std::runtime_error`, with one line for the user, at a bad option.
    static Options parse(std::span<const std::string> arguments);

    /// What the program takes where an option is left out, as `--help` tells it.
    struct Defaults {
        std::string_view size;
        std::string_view dataDirectory;
    };
    /// The game's, in a window.
    static constexpr Defaults windowDefaults{"9:16, fitting the display",
                                             "$XDG_DATA_HOME/ladder, or ~/.local/share/ladder"};

    /// One option as `--help` and the manual page tell it.
    struct Text {
        std::string_view name;
        /// What follows the name, such as "WxH"; empty for a flag.
        std::string_view argument;
        std::string_view meaning;
        /// What holds without the option; empty where nothing does.
        std::string_view fallback;
    };

    /// Every option that `parse` takes, in the order in which they are listed. The texts look into `defaults`.
    static std::vector<Text> texts(const Defaults& defaults = windowDefaults);

    /// The line that follows the usage in the game's `--help`, and that opens the manual page's description.
    static std::string_view summary();

    /// The lines of `--help` that describe the options.
    static std::string description(const Defaults& defaults = windowDefaults);

    /// In pixels.
    std::optional<engine::Size> size;
    /// A language code such as "ko".
    std::string language;
    std::filesystem::path dataDirectory;
    std::filesystem::path settingsFile;
    bool wantsHelp = false;
};

}  // namespace desktop
