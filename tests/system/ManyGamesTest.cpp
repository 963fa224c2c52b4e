/*
 * Plays games of three modes in turn and compares live objects, heap and resident memory at a
 * settled point with those at the end. A game starts and ends at the set-up screen, and each
 * measurement first selects the same mode there, so that both see the same screen.
 */
#include <malloc.h>
#include <unistd.h>

#include <iostream>

#include "game/shell/Global.h"
#include "qorvex/runtime/QXUserDefaults.h"
#include "tests/game/GameTest.h"
#include "tests/system/Rounds.h"

namespace game {
namespace {

/// By then the history is full, and every cache too.
constexpr int gamesToSettle = 110;
constexpr const char* modes[] = {"Quick", "Penalty", "Custom"};

struct Usage {
    size_t objects;
    size_t heapKilobytes;
    size_t residentKilobytes;
};

class ManyGamesTest : public GameTest {
protected:
    ManyGamesTest() { javaOptions.keepsJournal = false; }

    /// From the set-up screen and back to it.
    void play(const char* mode) {
        tapText(mode);
        press("START");
        playToTheEnd();
        pixel({});  // textures are made only for what is really drawn
        press("Done");
        press("Settings");
    }

    Usage usageAfter(int games) {
        tapText(modes[0]);
        advance(10);

        size_t totalPages = 0;
        size_t residentPages = 0;
        std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
        // statm counts pages, so 50000 pages of 4096 bytes are 200000 KB.
        const Usage usage{Ref::liveCount(), mallinfo2().uordblks / 1024, residentPages * sysconf(_SC_PAGESIZE) / 1024};
        std::cout << "After " << games << " games: " << usage.objects << " objects, " << usage.heapKilobytes
                  << " KB of heap, " << usage.residentKilobytes << " KB resident" << std::endl;
        return usage;
    }
};

TEST_F(ManyGamesTest, LeaveNoObjectsBehindAndMemoryStaysFlat) {
    SavedList("player_0.plist").append({"Mina", "김하늘", "Leo"});
    SavedList("penalty_0.plist").append({"Lunch"});
    QXUserDefaults::Instance()->setIntegerForKey(gameSpeedKey, fastestGameSpeed);

    const int games = support::rounds(2 * std::size(modes));
    // A run of 6 games settles after 3; from 220 games on, the first measurement waits for the
    // full 110.
    const int settled = std::min(gamesToSettle, games / 2);
    Usage before{};
    for (int game = 1; game <= games; ++game) {
        ASSERT_NO_FATAL_FAILURE(play(modes[game % std::size(modes)])) << "game " << game;
        if (game == settled) before = usageAfter(game);
    }
    const Usage after = usageAfter(games);
    EXPECT_EQ(after.objects, before.objects);
    // The history stops growing at 101 results, so a run of 220 games leaves 101 and one of 6
    // leaves 6.
    EXPECT_EQ(std::ssize(ResultHistory::read()), std::min(games, 101));

#ifndef LADDER_SANITIZE  // which keeps freed memory back
    // A short run takes its first measurement before the caches are full, so memory may still grow
    // and only the objects and the history are checked.
    if (settled < gamesToSettle) return;
    // Less than five percent of growth is allowed: from 40000 KB the heap must stay below 42000.
    EXPECT_LT(after.heapKilobytes, before.heapKilobytes * 105 / 100);
    EXPECT_LT(after.residentKilobytes, before.residentKilobytes * 105 / 100);
#endif
}

}  // namespace
}  // namespace game
