#pragma once

#include "game/setup/InGameItemData.h"

/// Turns the set-up screen's counts and lists into the players and outcomes of one game.
namespace game {

/// "1" to `count`.
InGameItemList numberedPlayers(int count);
InGameItemList tickedPlayers(const InGameItemList& entries);

/// Each entry as often as its count says, then blanks until there are `playerCount`, in an order that is as likely as
/// any other. The ladder itself mixes too little to be fair, so this shuffle is what makes the game so.
InGameItemList drawOutcomes(const InGameItemList& entries, size_t playerCount);

/// The same with nothing but that many wins.
InGameItemList drawWinners(int winnerCount, size_t playerCount);

}  // namespace game
