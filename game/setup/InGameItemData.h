#pragma once

#include <string>

#include "game/Namespace.h"
#include "platform/engine/base/RefVector.h"
#include "qorvex/foundation/records/QXModel.h"
#include "qorvex/foundation/records/RecordField.h"

namespace game {

/// An entry of a saved list, or one player or outcome of a game, which has only a title.
class InGameItemData : public QXModel {
    QX_RECORD(InGameItemData, QXModel)

public:
    static constexpr int mostCopies = 100;

    static InGameItemData* createWithTitle(const std::string& title);

    QX_FIELD(Index, "index")
    QX_FIELD(Type, "type")
    QX_FIELD(Title, "title")
    QX_FIELD(IsPenalty, "is_penalty")
    QX_FIELD(Count, "count")
    QX_FIELD(Timestamp, "timestamp")

    // Unlike the getters, these add no key to the entry, and they make sense of whatever a file holds.

    std::string title();
    /// Of a player: whether they take part.
    bool isTicked() { return copies() > 0; }
    /// Of an outcome: how often it comes up, from 0 to `mostCopies`.
    int copies();
};

using InGameItemList = RefVector<InGameItemData>;

/// One new item for each value; an empty one for a value that is no map.
InGameItemList itemsFromMaps(const ValueVector& maps);
ValueVector mapsFromItems(const InGameItemList& items);

int totalCopies(const InGameItemList& items);
bool hasTitle(const InGameItemList& items, const std::string& title);

}  // namespace game
