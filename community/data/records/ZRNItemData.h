#pragma once

#include <string>
#include <utility>
#include <vector>

#include "community/data/records/ZRNItemDetailData.h"
#include "platform/engine/base/RefVector.h"
#include "qorvex/runtime/location/QXLocationCoordinate2D.h"

namespace community {

/// A shared set: titled lists of entries, with an owner, codes, a category, tags, likes and a place.
class ZRNItemData : public ZRCData {
    QX_RECORD(ZRNItemData, ZRCData)

public:
    /// The category keys of the running service. The first is the empty text, which stands for all.
    static std::vector<std::string> itemCategoryList();
    /// In the current language; an unknown key reads as all categories.
    static std::string itemCategoryString(const std::string& key);
    /// The field that holds the likes of a year.
    static std::string likeCountKey(int year);

    QX_FIELD(Title, "title")
    QX_FIELD(UserCode, "user_code")
    QX_FIELD(ShareCode, "share_code")
    QX_VECTOR_FIELD(GameItemList, "game_item_list")
    QX_VECTOR_FIELD(SubGameItemList, "sub_game_item_list")
    QX_FIELD(Timestamp, "timestamp")
    QX_FIELD(Language, "language")
    QX_FIELD(Uid, "uid")
    QX_FIELD(ServiceCode, "service_code")
    QX_FIELD(DescriptionValue, "description")
    QX_FIELD(CreatedTimestamp, "created_timestamp")
    QX_FIELD(ItemCategory, "item_category")
    QX_VECTOR_FIELD(Tags, "tags")
    QX_VECTOR_FIELD(ItemDetailList, "item_detail_list")

    /// Not a field: it travels beside the document, and is empty for a record that did not come from the cloud.
    virtual std::string getDocumentID() const { return documentID_; }
    virtual void setDocumentID(std::string documentID) { documentID_ = std::move(documentID); }
    /// (0, 0) stands for no place.
    virtual QXLocationCoordinate2D getLocation() const { return location_; }
    virtual void setLocation(QXLocationCoordinate2D location) { location_ = location; }

    int likeCount(int year);
    int currentYearLikeCount();
    /// Takes the fields of all years out of the record.
    void removeLikeCounts();

    // These are copies: to change the set, write them back.

    RefVector<ZRNItemDetailData> getInGameItemDataList();
    RefVector<ZRNItemDetailData> getSubInGameItemDataList();
    /// The entries that are shown, and handed to the game.
    RefVector<ZRNItemDetailData> getItemDetailDataList();
    void setItemDetailList(const RefVector<ZRNItemDetailData>& entries);

    // Positions count from 1. One outside the list changes nothing, and neither does a null entry.

    void addInGameItem(ZRNItemDetailData* entry);
    void addSubInGameItem(ZRNItemDetailData* entry);
    void deleteInGameItem(int position);
    void deleteSubInGameItem(int position);
    void updateInGameItem(int position, ZRNItemDetailData* entry);
    void updateSubInGameItem(int position, ZRNItemDetailData* entry);
    void setInGameItemTitle(int position, const std::string& title);
    void setSubInGameItemTitle(int position, const std::string& title);
    /// Empties both game lists.
    void resetInGameItem();

private:
    std::string documentID_;
    QXLocationCoordinate2D location_{};
};

}  // namespace community
