/*
 * Loads and rewrites the whole list file for each change. append and replace work on the raw
 * array, while read, write and setCount go through InGameItemList and the map converters. Writing
 * comes after file_.read() in each case, so a damaged file is set aside before a new one takes its
 * name.
 */
#include "game/storage/SavedList.h"

#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/runtime/QXConvertUtils.h"

namespace game {

InGameItemList SavedList::read() const {
    if (file_.read()->count() == 0) return {};  // which also sets a damaged file aside
    return itemsFromMaps(QXConvertUtils::createWithContentsOfWritable(file_.name()));
}

bool SavedList::write(const InGameItemList& entries) const {
    file_.read();  // sets aside a file that was damaged since it was loaded
    return QXConvertUtils::writeToWritable(mapsFromItems(entries), file_.name(), true);
}

bool SavedList::append(const std::vector<std::string>& titles) const {
    return writeWithNewEntries(file_.read(), titles);
}

bool SavedList::replace(const std::vector<std::string>& titles) const {
    QXArray* entries = file_.read();
    // The old entries are loaded only for that side effect and then dropped; with no titles the
    // file becomes an empty list.
    entries->removeAllObjects();
    return writeWithNewEntries(entries, titles);
}

bool SavedList::writeWithNewEntries(QXArray* entries, const std::vector<std::string>& titles) const {
    for (const std::string& title : titles) {
        auto* entry = QXDictionary::Create();
        // The values are stored as strings, the count included, and a title gets a new entry even
        // if the list has it already.
        entry->setObject("title", QXString::create(title));
        entry->setObject("timestamp", QXString::create(currentTimestamp()));
        entry->setObject("count", QXString::create("1"));
        entries->addObject(entry);
    }
    return file_.write(entries);
}

bool SavedList::setCount(const std::string& title, int count) const {
    const InGameItemList entries = read();
    bool found = false;
    for (InGameItemData* entry : entries) {
        if (entry->title() != title) continue;
        found = true;
        entry->setCount(Value(count));
        if (count > 0) entry->setTimestamp(Value(currentTimestamp()));
    }
    // write runs only after a match, and then saves the whole list, unchanged entries included.
    return found && write(entries);
}

std::string currentTimestamp() {
    return QXDate::Create()->timeIntervalSince1970String();
}

}  // namespace game
