/*
 * Makes a uniquely named directory under the system's temporary path and deletes it on
 * destruction.
 */
#include "tools/drive/TemporaryDirectory.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace drive {

TemporaryDirectory::TemporaryDirectory() {
    std::string name = std::filesystem::temp_directory_path() / "ladder-XXXXXX";
    // Replaces the X's in place, so `name` then holds the real path.
    if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), "cannot create " + name);
    path_ = name;
}

TemporaryDirectory::~TemporaryDirectory() {
    // Removal errors are dropped, as a destructor must not throw.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace drive
