/*
 * Builds the titles for one game from counts and list entries. Player lists keep their order,
 * numbered or filtered by tick, while outcomes go through one pool that is filled with copies,
 * padded with blanks and then shuffled. The results are new items, so the source entries stay as
 * they were.
 */
#include "game/setup/Lottery.h"

#include "qorvex/formats/locale/QXLocale.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/values/QXValue.h"

namespace game {

InGameItemList numberedPlayers(int count) {
    InGameItemList players;
    for (int number = 1; number <= count; ++number) {
        players.emplace_back(InGameItemData::createWithTitle(std::to_string(number)));
    }
    return players;
}

InGameItemList tickedPlayers(const InGameItemList& entries) {
    InGameItemList players;
    for (InGameItemData* entry : entries) {
        if (entry->isTicked()) players.emplace_back(InGameItemData::createWithTitle(entry->title()));
    }
    return players;
}

InGameItemList drawOutcomes(const InGameItemList& entries, size_t playerCount) {
    auto* pool = QXArray::create();
    for (InGameItemData* entry : entries) {
        auto* outcome = QXValue::Create()->init(entry->title());
        for (int copy = 0; copy < entry->copies(); ++copy) pool->addObject(outcome);
    }
    // Blanks only fill a gap: with 4 players, 3 copies get one blank, while 5 copies get none and
    // all 5 are returned.
    auto* blank = QXValue::Create()->init(localized("ITEM_NONE"));
    while (pool->count() < static_cast<long>(playerCount)) pool->addObject(blank);
    pool->shuffleObjects();

    InGameItemList outcomes;
    for (Ref* outcome : *pool) {
        outcomes.emplace_back(InGameItemData::createWithTitle(static_cast<QXValue*>(outcome)->asString()));
    }
    return outcomes;
}

InGameItemList drawWinners(int winnerCount, size_t playerCount) {
    InGameItemData* win = InGameItemData::createWithTitle(localized("ITEM_WIN"));
    win->setCount(Value(winnerCount));
    return drawOutcomes({win}, playerCount);
}

}  // namespace game
