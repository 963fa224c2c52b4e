#pragma once

#include "game/setup/InGameItemData.h"

namespace game {

/// One game: its players from left to right, and as many outcomes, already shuffled. The set-up screen rewrites the
/// same record at every START, so a game screen takes copies of the lists.
class InGameSettingData : public QXModel {
    QX_RECORD(InGameSettingData, QXModel)

public:
    /// "quick", "penalty" or "input".
    QX_FIELD(PenaltyType, "penalty_type")
    QX_VECTOR_FIELD(PlayerGameItem, "player_game_item")
    QX_VECTOR_FIELD(PenaltyGameItem, "penalty_game_item")

    // The same two lists as items, which are copies in both directions.
    InGameItemList getPlayerGameItemList() { return itemsFromMaps(getPlayerGameItem()); }
    void setPlayerGameItemList(const InGameItemList& items) { setPlayerGameItem(mapsFromItems(items)); }
    InGameItemList getPenaltyGameItemList() { return itemsFromMaps(getPenaltyGameItem()); }
    void setPenaltyGameItemList(const InGameItemList& items) { setPenaltyGameItem(mapsFromItems(items)); }
};

}  // namespace game
