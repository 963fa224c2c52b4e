#pragma once

#include <string>
#include <vector>

#include "game/setup/InGameItemData.h"
#include "game/storage/ArrayFile.h"

namespace game {

/// The file of a player list or an outcome list. An entry has a "title", a "count" and a "timestamp", and keeps any
/// other key. Titles may repeat; what is done to a title is done to every entry that has it.
class SavedList {
public:
    explicit SavedList(std::string fileName = {}) : file_(std::move(fileName)) {}

    InGameItemList read() const;
    /// False when the file could not be removed, and is as it was.
    bool remove() const { return file_.remove(); }

    // Each of these is false when the file could not be written, and is as it was.

    bool write(const InGameItemList& entries) const;
    /// New entries count 1.
    bool append(const std::vector<std::string>& titles) const;
    bool replace(const std::vector<std::string>& titles) const;
    /// A count above 0 renews the timestamp. False too when the file has no such title.
    bool setCount(const std::string& title, int count) const;

private:
    bool writeWithNewEntries(QXArray* entries, const std::vector<std::string>& titles) const;

    ArrayFile file_;
};

/// The present, as the game's files hold it: whole seconds since 1970, in decimal.
std::string currentTimestamp();

}  // namespace game
