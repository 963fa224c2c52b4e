/*
 * Loads, saves and removes one file in the writable directory; an empty name means no file, which
 * cannot be written and counts as already removed.
 */
#include "game/storage/ArrayFile.h"

#include <filesystem>

#include "platform/engine/storage/FileUtils.h"
#include "qorvex/foundation/files/QXFileManager.h"
#include "qorvex/foundation/text/QXString.h"

namespace game {

QXArray* ArrayFile::read() const {
    if (QXArray* array = QXArray::createWithContentsOfWritableFileName(QXString::create(name_))) return array;
    // With an empty name the path below would be the writable directory itself, so that case must
    // not get as far as the renaming.
    if (!name_.empty() && QXFileManager::Instance()->fileExistsAtWritablePath(name_)) {
        FileUtils::setAside(FileUtils::getInstance()->getWritablePath() + name_);
    }
    return QXArray::create();
}

bool ArrayFile::write(QXArray* array) const {
    return !name_.empty() && array->writeToWritableFileName(QXString::create(name_), true);
}

bool ArrayFile::remove() const {
    if (name_.empty()) return true;
    // The call returns true when it fails.
    const bool failed = QXFileManager::Instance()->removeItemAtWritablePath(name_);
    if (!failed) return true;
    // What the user wanted is a list without the file, so one that was never there is no failure.
    std::error_code unknown;
    // Looks at the entry itself and does not follow a link, so a link to a missing file still
    // counts as left. An error other than a missing path also gives false.
    const auto status = std::filesystem::symlink_status(FileUtils::getInstance()->getWritablePath() + name_, unknown);
    return status.type() == std::filesystem::file_type::not_found;
}

}  // namespace game
