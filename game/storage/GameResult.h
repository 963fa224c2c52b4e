#pragma once

#include <string>
#include <vector>

#include "game/Namespace.h"

namespace qorvex {
class QXDate;
}

namespace game {

/// One finished game.
struct GameResult {
    struct Pair {
        std::string name;
        std::string outcome;

        /// "name - outcome"
        std::string text() const;
        bool operator==(const Pair&) const = default;
    };

    QXDate* date() const;
    /// The local date and time, for a section header.
    std::string dateText() const;

    /// In the order of the players on the board.
    std::vector<Pair> pairs;
    /// Seconds since 1970.
    long time = 0;
};

}  // namespace game
