#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/app/HostServices.h"

namespace desktop {

/// Lets the user walk through folders, one dialog for each page of entries, or type a path.
struct FileChooser {
    /// The user's pictures folder, or else the home folder.
    static std::filesystem::path startingFolder();

    /// The dialog keeps a copy of the chooser.
    void show(const std::filesystem::path& folder, size_t firstEntry = 0) const;

    engine::HostServices& host;
    std::string title;
    std::vector<std::string> extensions;
    engine::HostServices::FileCallback onChosen;

private:
    bool accepts(const std::filesystem::path& file) const;
    /// Folders first, each with a slash at its end.
    std::vector<std::string> entriesOf(const std::filesystem::path& folder) const;
};

}  // namespace desktop
