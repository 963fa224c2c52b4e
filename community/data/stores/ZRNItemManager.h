#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "community/data/records/ZRNItemData.h"

namespace qorvex {
class QXError;
}

namespace community {

enum class ZRNItemHistoryType : int32_t { Download = 0, Upload = 1, Popular = 2 };

/// What the community keeps on the device: the selected save slot, the slots themselves and the history lists.
/// Slots count from 1, and are the game's saved outcome lists, which count from 0.
class ZRNItemManager : public QXObject {
    QX_KIND(ZRNItemManager, QXObject)
    QX_SINGLETON(ZRNItemManager)

public:
    ZRNItemManager();

    int selectSaveNumber() const { return selectSaveNumber_; }
    /// Any number is taken.
    void setSelectSaveNumber(int slot);

    /// A new set with the slot's entries as its game list; a slot that cannot be read has none.
    RefPtr<ZRNItemData> inGameData(int slot) const;
    RefPtr<ZRNItemData> selectInGameData() const { return inGameData(selectSaveNumber_); }
    /// Keeps only the title, colour and description of each entry.
    void saveInGameData(int slot, ZRNItemData* item);
    /// `index` counts from 0, as the game does.
    static std::string penaltyFileName(int index);

    /// Newest first. The sets have neither a document id nor a place.
    RefVector<ZRNItemData> itemHistoryDataList(ZRNItemHistoryType type) const;
    /// Stamps `item` with the time. A list keeps 50 sets and, but for the uploads, one for each share code.
    void saveItemHistoryData(ZRNItemHistoryType type, ZRNItemData* item);

    /// Recolours the game list.
    void resetRandomColor(ZRNItemData* item);
    void resetIsUpdatedRequestBoardData(const std::string& name);

    /// Always empty.
    RefVector<ZRNItemData> myList() const { return {}; }
    /// Does nothing, and never completes.
    void checkSaveSharedCode(int /*slot*/, const std::function<void(QXError*)>& /*completion*/) {}

private:
    int selectSaveNumber_;
};

}  // namespace community
