#pragma once

#include <string>

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

class QXDictionary;
class QXError;

/// Files in the app's writable directory, and the system's folders. No `error` argument is ever filled.
class QXFileManager : public QXObject {
    QX_CLASS(QXFileManager, QXObject)
    QX_SINGLETON(QXFileManager)

public:
    /// Only `Writable` and `Resources` end in a separator.
    enum class Directory : unsigned {
        Writable = 0,
        Caches = 13,
        Resources = 200,
        ExternalStorage = 201,
        ExternalSDCard = 202,
    };

    ~QXFileManager() override;

    /// The encoding of paths.
    unsigned initialize() const;

    /// Replaces the file `name` of the writable directory. A failure leaves the old file.
    static bool saveFile(const std::string& data, const std::string& name);

    bool fileExistsAtPath(const std::string& path) const;
    bool fileExistsAtWritablePath(const std::string& name) const;
    /// True when the removal failed, a missing item included; false when the item is gone.
    bool removeItemAtPath(const std::string& path, QXError** error = nullptr) const;
    bool removeItemAtWritablePath(const std::string& name, QXError** error = nullptr) const;

    std::string fullPathForFilename(const std::string& name) const;
    /// Empty for an unknown code.
    std::string pathForDirectory(Directory directory) const;
    const char* fileSystemRepresentationWithPath(const char* path) const { return path; }

    /// A `QXArray` of names, or null.
    Ref* contentsOfDirectoryAtPath(const std::string& path, QXError** error = nullptr) const;
    /// A `QXDictionary` with the two keys below, or null.
    Ref* attributesOfFileSystemForPath(const std::string& path, QXError** error = nullptr) const;
    /// The attributes are not used.
    bool createDirectoryAtPath(const std::string& path, bool withIntermediateDirectories, QXDictionary* attributes,
                               QXError** error = nullptr) const;
};

/// The key of the time of the last change, in seconds since 1970.
std::string QXFileModificationDate();
/// The key of the free space, in bytes.
std::string QXFileSystemFreeSize();

}  // namespace qorvex
