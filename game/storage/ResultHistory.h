#pragma once

#include <vector>

#include "game/storage/GameResult.h"

namespace game {

/// The last 101 finished games, kept in "result.plist".
class ResultHistory {
public:
    /// Newest first, without whatever in the file is no game.
    static std::vector<GameResult> read();

    /// False when the file could not be written, and is as it was.
    static bool append(const GameResult& result);

    /// False when the file could not be removed, and is as it was. A history without a file is already empty.
    static bool remove();
};

}  // namespace game
