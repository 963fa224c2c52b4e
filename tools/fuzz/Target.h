#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace fuzz {

/// One reader of outside input, with the code that first uses what it read. It needs no running engine and no JVM.
/// Its seeds, and every input that once broke it, are the files of tools/fuzz/seeds/<name>/.
struct Target {
    static std::span<const Target> all();
    /// Null for an unknown name.
    static const Target* named(std::string_view name);

    /// Makes `folder` the writable directory and the first search path, for the readers that take only files.
    static void useFolder(const std::filesystem::path& folder);

    /// Whether the reader accepted the input. Throws when what it read is written in a form that it then refuses.
    bool run(const std::string& input) const;

    const char* name;
    bool (*read)(const std::string& input);
};

}  // namespace fuzz
