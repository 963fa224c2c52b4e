#pragma once

#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/base/Value.h"

namespace engine {

/// Finds the bundle's resources and the writable directory, and reads and saves whole files. Any thread may use it.
class FileUtils {
public:
    static FileUtils* getInstance();

    /// The folder that holds libladder.so. It ends in "/".
    static std::string libraryPath();
    /// The folder that holds the jars and the bundle: the library's own in a build tree, and the data folder of an
    /// installation. It ends in "/".
    static std::string installationPath();
    /// The root of the resources. It ends in "/".
    static std::string bundlePath();

    /// The folders in which relative names are looked up, in order; at first only the bundle. Each ends in "/".
    std::vector<std::string> getSearchPaths() const;
    /// A relative folder is taken to be inside the bundle.
    void setSearchPaths(const std::vector<std::string>& folders);
    void addSearchPath(const std::string& folder, bool inFront = false);

    /// An absolute path comes back as it is. A name that is in none of the search paths gives "".
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;

    /// Exists and ends in "/". Until the host chooses another, it is "ladder" under XDG_DATA_HOME.
    std::string getWritablePath() const;
    /// Makes the folder. False, with nothing changed, when it cannot be made or written to.
    bool setWritablePath(const std::string& folder);
    /// Makes the folder and those on its way that are missing, each its owner's alone whatever the umask, and leaves
    /// those that exist as they are. Whether the folder is there.
    static bool makeFolders(const std::string& path);
    static std::string defaultWritablePath();

    /// The file's bytes; nothing when it is missing, unreadable or no regular file.
    std::optional<std::string> readFile(const std::string& name) const;

    /// The one way to save: whatever happens, the file holds either its old bytes or all the new ones. A link under the
    /// name is replaced by the new file, and what it links to is left as it was.
    static bool replaceFile(const std::string& path, std::string_view bytes);

    /// A symbolic link, or a file that has another name too, here or elsewhere. Nothing is ever written through one,
    /// nor its mode changed, as what it stands for may lie outside the writable folder.
    static bool isLink(const std::string& path);

    /// Takes every permission away from the group and others. A link, and whatever is missing, is left alone; false
    /// for those, and when the mode cannot be changed.
    static bool restrictToOwner(const std::string& path);

    /// Renames a damaged file to "<path>.damaged" (numbered, when that is taken), so that no save overwrites it. The
    /// files that belong to it, "<path><suffix>" for each of `companionSuffixes`, go with it where they exist, to the
    /// new name with the same suffix.
    static bool setAside(const std::string& path, std::initializer_list<std::string_view> companionSuffixes = {});
    /// The same, giving the file's new name; empty where it could not be renamed.
    static std::string setAsideAs(const std::string& path,
                                  std::initializer_list<std::string_view> companionSuffixes = {});

    /// The engine's own XML property lists, whose leaves keep their kinds. A missing or bad file reads as empty.
    ValueMap getValueMapFromFile(const std::string& name) const;
    ValueVector getValueVectorFromFile(const std::string& name) const;
    bool writeValueMapToFile(const ValueMap& map, const std::string& path) const;
    bool writeValueVectorToFile(const ValueVector& vector, const std::string& path) const;

private:
    FileUtils();

    mutable std::mutex mutex_;
    std::vector<std::string> searchPaths_;
    mutable std::string writablePath_;
};

}  // namespace engine
