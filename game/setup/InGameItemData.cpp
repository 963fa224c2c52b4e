/*
 * Reads titles and counts out of loosely typed entries, and converts whole lists between items and
 * the maps they are saved as.
 */
#include "game/setup/InGameItemData.h"

#include <algorithm>

namespace game {

InGameItemData* InGameItemData::createWithTitle(const std::string& title) {
    InGameItemData* item = Create();
    item->setTitle(Value(title));
    return item;
}

std::string InGameItemData::title() {
    return valueAt(getDatas(), "title").asString();
}

int InGameItemData::copies() {
    // Limits what a file may ask for: 250 becomes 100 and -3 becomes 0. `isTicked` builds on this,
    // so a negative count means unticked.
    return std::clamp(valueAt(getDatas(), "count").asInt(), 0, mostCopies);
}

InGameItemList itemsFromMaps(const ValueVector& maps) {
    InGameItemList items;
    for (const Value& map : maps) items.emplace_back(InGameItemData::Create()->init(map.asMap()));
    return items;
}

ValueVector mapsFromItems(const InGameItemList& items) {
    ValueVector maps;
    for (InGameItemData* item : items) maps.emplace_back(item->getDatas());
    return maps;
}

// Adds the limited counts, so entries of 2, 0 and 250 give 102.
int totalCopies(const InGameItemList& items) {
    int sum = 0;
    for (InGameItemData* item : items) sum += item->copies();
    return sum;
}

// Compares exactly, case and spaces included; an empty list gives false.
bool hasTitle(const InGameItemList& items, const std::string& title) {
    return std::ranges::any_of(items, [&](InGameItemData* item) { return item->title() == title; });
}

}  // namespace game
