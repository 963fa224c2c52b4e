#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/drive/ChildProcess.h"

namespace support {

/// A command line that ran over an empty /tmp of its own, and what it left there.
struct EmptyTmpRun {
    /// False where the system lets the test make no /tmp of its own, so that nothing ran.
    bool ran = false;
    /// Why not, as `PrivateMounts` tells it.
    std::string unavailable;
    drive::ChildProcess run;
    /// What is in /tmp afterwards, but for the folders kept in view and those that lead to them.
    std::vector<std::string> left;
};

/// Runs a command line as `runShell` does, in the test's folder, but in a mount namespace of its own over an empty
/// /tmp, so that nothing that other processes write there counts. The test's folder and the folders named stay where
/// they were, should they lie in /tmp, as a checkout and its build may.
EmptyTmpRun runOverAnEmptyTmp(const std::string& command, const std::vector<std::filesystem::path>& kept = {});

}  // namespace support
