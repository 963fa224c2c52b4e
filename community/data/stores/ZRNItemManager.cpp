/*
 * Stores save slots as property-list files in the writable folder, and the selected slot and
 * history lists in the user defaults. A slot is read from an array of dictionaries into entry
 * objects and written back the same way, with one key list serving both directions. Histories lie
 * oldest first in storage, so a save appends at the end and a reader gets them reversed. The
 * selected slot is read once, at construction, and every change after that goes to memory and
 * storage together.
 */
#include "community/data/stores/ZRNItemManager.h"

#include <algorithm>

#include "platform/engine/storage/FileUtils.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/runtime/QXUserDefaults.h"

namespace community {
namespace {

constexpr char selectedSlotKey[] = "user.key.select_save_number";
constexpr size_t historyLimit = 50;

/// What a slot file keeps of an entry: always its title, and the others when they are not empty.
constexpr char titleKey[] = "title";
constexpr const char* slotEntryKeys[] = {titleKey, "color", "description"};

QXString* slotFileName(int slot) {
    // Slot 1 is penalty_0.plist. The subtraction is done in 64 bits because any int may arrive as
    // a slot, and the lowest one minus 1 would overflow an int.
    return QXString::create(ZRNItemManager::penaltyFileName(static_cast<int>(int64_t{slot} - 1)));
}

ZRNItemDetailData* readEntry(const QXDictionary& stored) {
    auto* entry = ZRNItemDetailData::Create()->init(ValueMap());
    // Set before the loop, which replaces it only when the file holds a title as a string, so an
    // entry is never without one.
    entry->setTitle(Value(""));
    for (const std::string key : slotEntryKeys) {
        if (const auto* text = kindCast<QXString>(stored.objectForKey(key))) {
            entry->getDatas()[key] = Value(text->stdValue());
        }
    }
    return entry;
}

QXDictionary* writeEntry(ZRNItemDetailData& entry) {
    auto* stored = QXDictionary::Create();
    for (const std::string key : slotEntryKeys) {
        const std::string text = valueAt(entry.getDatas(), key).asString();
        // With the title "A", no colour and an empty description, the dictionary holds the title
        // alone.
        if (key == titleKey || !text.empty()) stored->setObject(key, QXString::create(text));
    }
    return stored;
}

std::string historyKey(ZRNItemHistoryType type) {
    const char* name = "";
    switch (type) {
    case ZRNItemHistoryType::Download: name = "download"; break;
    case ZRNItemHistoryType::Upload: name = "upload"; break;
    case ZRNItemHistoryType::Popular: name = "popular"; break;
    }
    // Upload gives "user.key.item_history_data_upload". The lists already on a device are found by
    // these texts, so a changed name would lose them.
    return QXStringUtils::format("user.key.item_history_data_%s", name);
}

/// Oldest first, and every element a map.
ValueVector storedHistory(ZRNItemHistoryType type) {
    ValueVector history = QXUserDefaults::Instance()->valueForKey(historyKey(type)).asVector();
    for (Value& element : history) element.editMap();
    return history;
}

}  // namespace

// A stored number below 1 is raised to 1, but only here: `setSelectSaveNumber` keeps what it is
// given until the manager is next built.
ZRNItemManager::ZRNItemManager()
    : selectSaveNumber_(std::max(1, QXUserDefaults::Instance()->integerForKey(selectedSlotKey))) {}

void ZRNItemManager::setSelectSaveNumber(int slot) {
    selectSaveNumber_ = slot;
    QXUserDefaults::Instance()->setIntegerForKey(selectedSlotKey, slot);
    QXUserDefaults::Instance()->synchronize();
}

RefPtr<ZRNItemData> ZRNItemManager::inGameData(int slot) const {
    auto item = adopt(ZRNItemData::New()->init(ValueMap()));
    if (const auto* file = QXArray::createWithContentsOfWritableFileName(slotFileName(slot))) {
        for (const Ref* element : *file) {
            // Elements of another kind are passed over, so the set may have fewer entries than the
            // file has elements.
            if (const auto* stored = kindCast<QXDictionary>(element)) item->addInGameItem(readEntry(*stored));
        }
    }
    return item;
}

void ZRNItemManager::saveInGameData(int slot, ZRNItemData* item) {
    if (!item) return;
    // A file that does not read as an array is set aside before the write below takes its name. A
    // readable one is simply replaced.
    if (!QXArray::createWithContentsOfWritableFileName(slotFileName(slot))) {
        FileUtils::setAside(FileUtils::getInstance()->getWritablePath() + slotFileName(slot)->stdValue());
    }
    auto* file = QXArray::Create();
    for (const auto& entry : item->getInGameItemDataList()) file->addObject(writeEntry(*entry));
    file->writeToWritableFileName(slotFileName(slot), true);
}

std::string ZRNItemManager::penaltyFileName(int index) {
    return QXStringUtils::format("penalty_%d.plist", index);
}

RefVector<ZRNItemData> ZRNItemManager::itemHistoryDataList(ZRNItemHistoryType type) const {
    RefVector<ZRNItemData> items;
    for (const Value& element : storedHistory(type)) items.emplace_back(ZRNItemData::Create()->init(element.asMap()));
    std::reverse(items.begin(), items.end());
    return items;
}

void ZRNItemManager::saveItemHistoryData(ZRNItemHistoryType type, ZRNItemData* item) {
    if (!item) return;
    // Stamped before the values go into the list, so that the stored set carries the time too.
    item->setTimestamp(Value(static_cast<double>(QXDate::Create()->timeIntervalSince1970())));

    ValueVector history = storedHistory(type);
    // A set saved again moves to the end instead of standing twice: A, B, C and then B gives A, C,
    // B, which is listed as B, C, A. Sets with an empty share code count as the same set here.
    if (type != ZRNItemHistoryType::Upload) {
        const auto shareCodeOf = [](const Value& element) { return element["share_code"].asString(); };
        const auto earlier = std::ranges::find(history, item->getShareCode().asString(), shareCodeOf);
        if (earlier != history.end()) history.erase(earlier);
    }
    history.emplace_back(item->getDatas());
    // A save adds one set, so dropping one is enough: the 51st pushes out the oldest, at the
    // front.
    if (history.size() > historyLimit) history.erase(history.begin());

    QXUserDefaults::Instance()->setValue(historyKey(type), Value(std::move(history)));
    QXUserDefaults::Instance()->synchronize();
}

void ZRNItemManager::resetRandomColor(ZRNItemData* item) {
    if (!item) return;
    // The colour is drawn anew for each entry. Only the set in memory changes; a slot keeps its
    // old colours until the set is saved.
    for (Value& entry : item->getGameItemList())
        entry.editMap()["color"] = Value(ZRNItemDetailData::randomColorString());
}

void ZRNItemManager::resetIsUpdatedRequestBoardData(const std::string& name) {
    QXUserDefaults::Instance()->setBoolForKey(QXStringUtils::format("is.updated.request.board.data.%s", name.c_str()),
                                              false);
    QXUserDefaults::Instance()->synchronize();
}

}  // namespace community
