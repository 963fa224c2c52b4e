/*
 * Reads and edits the fields of a shared set, whose entries are stored as plain values and turned
 * into ZRNItemDetailData records on request. The edits of the two game lists go through a few
 * helpers that work directly on the stored list, so they take effect in the record at once. Those
 * helpers also hold the checks for positions and null entries. Likes are kept in one field per
 * year, named by a common prefix.
 */
#include "community/data/records/ZRNItemData.h"

#include <algorithm>
#include <string_view>

#include "platform/engine/app/Application.h"
#include "qorvex/foundation/values/QXDate.h"
#include "service/core/ZRCGlobal.h"

namespace community {
namespace {

constexpr ZRCServiceCode serviceWithOwnCategories = 1004;
constexpr char likeCountPrefix[] = "like_count_";

struct Category {
    std::string_view key;
    const char* korean;
    const char* english;
};

// The first row must stay first: itemCategoryString falls back to it for a key that is not found.
constexpr Category categories[] = {
    {"", "전체", "Total"},
    {"opposite_sex", "이성친구", "Opposite sex"},
    {"university", "대학교", "University"},
    {"company_staff", "회사원", "Company Staff"},
    {"high_school", "고등학교", "High School"},
    {"middle_school", "중학교", "Middle School"},
    {"elementary_school", "초등학교", "Elementary School"},
    {"restaurant", "음식점", "Restaurant"},
};

// Builds a new record for each element, in the order of the list.
RefVector<ZRNItemDetailData> recordsOf(const ValueVector& list) {
    RefVector<ZRNItemDetailData> entries;
    for (const Value& element : list) entries.emplace_back(ZRNItemDetailData::Create()->init(element.asMap()));
    return entries;
}

// In a list of three, positions 1 to 3 pass; 0, 4 and negative ones fail. std::ssize is signed, so
// an empty list compares correctly too.
bool holds(const ValueVector& list, int position) {
    return position >= 1 && position <= std::ssize(list);
}

void append(ValueVector& list, ZRNItemDetailData* entry) {
    if (entry) list.emplace_back(entry->getDatas());
}

void eraseAt(ValueVector& list, int position) {
    // Later entries move up: erasing position 2 of 4 turns 3 and 4 into 2 and 3. Whoever erases
    // several should go from the highest position down.
    if (holds(list, position)) list.erase(list.begin() + (position - 1));
}

void replaceAt(ValueVector& list, int position, ZRNItemDetailData* entry) {
    if (entry && holds(list, position)) list[position - 1] = Value(entry->getDatas());
}

void retitle(ValueVector& list, int position, const std::string& title) {
    // Edits the stored map in place, so the entry's other fields stay, unlike replaceAt, which
    // swaps the whole entry.
    if (holds(list, position)) list[position - 1].editMap()["title"] = Value(title);
}

}  // namespace

std::vector<std::string> ZRNItemData::itemCategoryList() {
    if (ZRCGlobal::serviceCode() == serviceWithOwnCategories)
        return {"", "opposite_sex", "university", "company_staff"};
    return {"", "company_staff", "university", "high_school", "middle_school", "elementary_school", "restaurant"};
}

std::string ZRNItemData::itemCategoryString(const std::string& key) {
    const auto* found = std::ranges::find(categories, std::string_view(key), &Category::key);
    const Category& category = found != std::end(categories) ? *found : categories[0];
    return Application::getCurrentLanguageCode() == "ko" ? category.korean : category.english;
}

std::string ZRNItemData::likeCountKey(int year) {
    // The year 2024 gives "like_count_2024". removeLikeCounts finds the fields by the same prefix,
    // so both must keep using it.
    return likeCountPrefix + std::to_string(year);
}

int ZRNItemData::likeCount(int year) {
    // The subscript adds the field when the year has none, so even this read can change the
    // record.
    return getDatas()[likeCountKey(year)].asInt();
}

int ZRNItemData::currentYearLikeCount() {
    return likeCount(QXDate::Create()->getYear());
}

void ZRNItemData::removeLikeCounts() {
    std::erase_if(getDatas(), [](const auto& field) { return field.first.starts_with(likeCountPrefix); });
}

RefVector<ZRNItemDetailData> ZRNItemData::getInGameItemDataList() {
    return recordsOf(getGameItemList());
}

RefVector<ZRNItemDetailData> ZRNItemData::getSubInGameItemDataList() {
    return recordsOf(getSubGameItemList());
}

RefVector<ZRNItemDetailData> ZRNItemData::getItemDetailDataList() {
    return recordsOf(getItemDetailList());
}

void ZRNItemData::setItemDetailList(const RefVector<ZRNItemDetailData>& entries) {
    ValueVector list;
    // Null entries are skipped, so the stored list can be shorter than the one given.
    for (const auto& entry : entries) append(list, entry);
    // Calls the overload for a ValueVector, which replaces the whole list.
    setItemDetailList(std::move(list));
}

void ZRNItemData::addInGameItem(ZRNItemDetailData* entry) {
    append(getGameItemList(), entry);
}

void ZRNItemData::addSubInGameItem(ZRNItemDetailData* entry) {
    append(getSubGameItemList(), entry);
}

void ZRNItemData::deleteInGameItem(int position) {
    eraseAt(getGameItemList(), position);
}

void ZRNItemData::deleteSubInGameItem(int position) {
    eraseAt(getSubGameItemList(), position);
}

void ZRNItemData::updateInGameItem(int position, ZRNItemDetailData* entry) {
    replaceAt(getGameItemList(), position, entry);
}

void ZRNItemData::updateSubInGameItem(int position, ZRNItemDetailData* entry) {
    replaceAt(getSubGameItemList(), position, entry);
}

void ZRNItemData::setInGameItemTitle(int position, const std::string& title) {
    retitle(getGameItemList(), position, title);
}

void ZRNItemData::setSubInGameItemTitle(int position, const std::string& title) {
    retitle(getSubGameItemList(), position, title);
}

void ZRNItemData::resetInGameItem() {
    // The item detail list is a separate field and stays as it is.
    setGameItemList({});
    setSubGameItemList({});
}

}  // namespace community
