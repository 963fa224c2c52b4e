#pragma once

#include <string>

namespace load {

struct LocalFailure {
    std::string what;
};

/// Writes the sets to a new local store file at the path, then times the local store's statements for the
/// community's queries, at most the count of operations or ten seconds each, and prints a table.
void measureLocalFile(const std::string& path, long sets, int players, long operations);

}  // namespace load
