/*
 * Plays the ladder game on a real board and compares three things: the bridges drawn, the pairs
 * shown and the pairs saved in the result history. Line and gap numbers start at 0, and a gap's
 * bridges belong to the column on its left, so the last column has none. Some tests replace the
 * random bridges with fixed ones to get known pairs; others work out the expected pairs by
 * following the drawn bridges. The later fixtures repeat the layout checks at several window
 * sizes, which they choose before the game starts.
 */
#include <map>
#include <numeric>
#include <optional>
#include <ranges>

#include "game/board/LadderTracker.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/graphics/Label.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/values/QXNumber.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/runtime/QXUserDefaults.h"
#include "qorvex/screens/navigation/QVNavigationBar.h"
#include "qorvex/ui/controls/QVButton.h"
#include "qorvex/ui/images/QVImageLayer.h"
#include "qorvex/ui/text/QVText.h"
#include "tests/game/GameTest.h"
#include "tests/support/ShownWords.h"

namespace game {
namespace {

// The helpers read the board on the screen through board(), so a game has to be open before they
// are called.
class BoardTest : public GameTest {
protected:
    /// A, B and C over X, Y and Z, with these bridges in place of the random ones.
    void openFixedGame(const std::vector<std::pair<int, float>>& bridges) {
        // Three players make two gaps, 0 and 1. Both the drawn nodes and the array behind them
        // have to go: with only one removed, the picture and the bridges a tracker crosses would
        // differ.
        openGame({"A", "B", "C"}, {"X", "Y", "Z"});
        for (const int gap : {0, 1}) {
            for (Node* bridge : drawnBridges(gap)) bridge->removeFromParent();
            board()->column(gap)->removeObjectForKey("bridge_array");
        }
        for (const auto& [gap, height] : bridges) board()->column(gap)->addBridge(board()->makeBridge(gap, height));
    }

    static Node::Children drawnBridges(int gap) {
        Node::Children bridges = board()->column(gap)->line()->getChildren();
        // A line has other children too; the bridges are the ones with a negative z-order. The
        // list is a copy, so callers can remove bridges from the line while they loop over it.
        std::erase_if(bridges, [](Node* child) { return child->getLocalZOrder() >= 0; });
        return bridges;
    }

    /// Goes down the picture, and swaps the two players at the ends of each bridge.
    static Pairs walkThePicture() {
        const Titles names = onBoard(&LadderColumn::name);
        const Titles outcomes = onBoard(&LadderColumn::outcome);
        // Sorted from the greatest height down, because players start at the top. A multimap keeps
        // bridges of equal height in different gaps, where a map would drop one.
        std::multimap<float, int, std::greater<>> gapsByHeight;
        for (int gap = 0; gap < std::ssize(names); ++gap) {
            for (Node* bridge : drawnBridges(gap)) {
                const float y = bridge->getPositionY();
                // A bridge at or beyond either end of the line is not crossed and does not count.
                if (y > 0 && y < board()->column(gap)->line()->getHeight()) gapsByHeight.emplace(y, gap);
            }
        }
        // Holds, for each line, the player who is on it now. With bridges at 200 and 50 in gap 0
        // and at 120 in gap 1, A B C becomes B A C at 200, B C A at 120 and C B A at 50, so C gets
        // X, B gets Y and A gets Z.
        std::vector<size_t> playerOnLine(names.size());
        std::iota(playerOnLine.begin(), playerOnLine.end(), 0);
        // Uses gap + 1 as an index, which holds because the last column has no bridges.
        for (const auto& [y, gap] : gapsByHeight) std::swap(playerOnLine[gap], playerOnLine[gap + 1]);

        // Ordered by player and not by line, as the saved pairs are, so the two can be compared
        // directly.
        Pairs pairs(names.size());
        for (size_t line = 0; line < names.size(); ++line)
            pairs[playerOnLine[line]] = {names[playerOnLine[line]], outcomes[line]};
        return pairs;
    }
};

TEST_F(BoardTest, ATrackerCrossesEveryBridgeAndAnnouncesItsOutcome) {
    openFixedGame({{0, 200}, {0, 50}, {1, 120}});
    tapText("B");
    // B is still on its way after 2.6 seconds and has arrived after 3.2. Nothing is saved yet, as
    // the other two have not walked.
    advance(2.6);
    EXPECT_FALSE(shows("?"));
    EXPECT_FALSE(board()->column(1)->hasArrival());
    advance(0.6);
    EXPECT_TRUE(shows("B - Y"));
    EXPECT_TRUE(ResultHistory::read().empty());

    board()->onPlayer(QXNumber::createWithInt(0));
    EXPECT_FALSE(board()->column(0)->tracker()->isEmitting());
    playToTheEnd();
    // An ASSERT, because the next line reads the first element.
    ASSERT_EQ(ResultHistory::read().size(), 1U);
    EXPECT_EQ(ResultHistory::read()[0].pairs, (Pairs{{"A", "Z"}, {"B", "Y"}, {"C", "X"}}));
    EXPECT_TRUE(shows("A - Z") && shows("C - X"));
}

TEST_F(BoardTest, ABridgeJustAboveTheBottomIsCrossedOnce) {
    // The three higher bridges leave C, B, A on the lines, and the lowest swaps the last two: A
    // ends over Y and B over Z. Crossing it twice, or not at all, would give A the Z again.
    openFixedGame({{0, 200}, {0, 50}, {1, 120}, {1, 4.6666665f}});
    playToTheEnd();
    EXPECT_EQ(ResultHistory::read()[0].pairs, (Pairs{{"A", "Y"}, {"B", "Z"}, {"C", "X"}}));
}

TEST_F(BoardTest, WhatIsSavedIsWhatIsDrawnWhateverTheFrameTimes) {
    // A high speed and frames of up to 0.299 seconds make a tracker cover a long way in one step,
    // perhaps past several bridges, which must not change the outcome.
    QXUserDefaults::Instance()->setIntegerForKey("gamespeed", 9000);
    const Titles numbers{"1", "2", "3", "4", "5", "6", "7", "8"};
    openGame(numbers, numbers);
    for (size_t game = 1; game <= 6; ++game) {
        // Taps at random places, x from 0 to 319 and y from 55 to 389.9, to add bridges of the
        // player's own to the random ones.
        for (int tap = 0; tap < 25; ++tap) touch.tap(Vec2(randomBelow(320), 55 + randomBelow(3350) / 10.0));
        // Taken before the start, so the expectation rests on the picture alone and not on how the
        // trackers moved.
        const Pairs expected = walkThePicture();
        tapText("START");
        // The saved file marks the end of the game. The limit of 2000 frames keeps a game that
        // never ends from hanging the test; the ASSERT below then reports it.
        for (int frame = 0; frame < 2000 && !exists(dataDirectory() / "result.plist"); ++frame) {
            Clock::advance(randomBelow(300) / 1000.0);
            runFrames();
        }
        ASSERT_EQ(ResultHistory::read().size(), 1U) << game;
        EXPECT_EQ(ResultHistory::read()[0].pairs, expected);
        // The file has to go, or the next round would take it for its own result and stop at once.
        ResultHistory::remove();
        advance(0.6);
        press("Done");
        press("RESET");
    }
}

TEST_F(BoardTest, FromStartToTheFootOfTheLadderEveryPlayerHasTheSameChances) {
    constexpr int games = 180;
    const Titles six{"A", "B", "C", "D", "E", "F"};
    SavedList("player_0.plist").append(six);
    SavedList("penalty_0.plist").append(six);
    press("Custom");
    // Kept so that each round can pass it to buttonTapped() directly, which opens a board without
    // a touch.
    const RefPtr start = RootController::Instance()->getNavigationBar()->getRightLayer();

    std::map<std::string, int> timesByPair;
    for (int game = 0; game < games; ++game) {
        top<QVLayerController>()->buttonTapped(start);
        // Nobody walks here: the pairs are read from the picture, which makes 180 games quick.
        // Each game adds six pairs.
        for (const GameResult::Pair& pair : walkThePicture()) ++timesByPair[pair.text()];
        RootController::Instance()->popLayerController(false);
        // Which lets the board go.
        runFrames();
    }

    // Six players and six outcomes make 36 pairs, and each has to turn up at least once.
    ASSERT_EQ(timesByPair.size(), 36U);
    // Each pair is expected 180 / 6 = 30 times. One that came up 40 times would add 10 * 10 / 30,
    // about 3.3, to the sum.
    const double fair = games / 6.0;
    double chiSquared = 0;
    for (const auto& [pair, times] : timesByPair) chiSquared += (times - fair) * (times - fair) / fair;
    EXPECT_LT(chiSquared, 70);  // 30 on average; the ladder without the shuffle gives about 150
}

TEST_F(BoardTest, ATitleStaysInTheMiddleOfItsPlate) {
    openGame({"A", "B"}, {"X", std::string(80, 'W')});
    // The lines stand at 50 and 50 + 60 = 110. The 80 letters are far wider than the plate, yet
    // their middle must stay on the second line.
    EXPECT_NEAR(centerOf("A").x, 50, 1);
    EXPECT_NEAR(centerOf(std::string(80, 'W')).x, 110, 1);
}

TEST_F(BoardTest, RandomBridgesKeepTheirDistance) {
    openGame(Titles(100, "P"), Titles(100, "O"));
    for (int gap = 0; gap < 99; ++gap) {
        const std::vector<float> own = board()->column(gap)->bridgeHeights();
        EXPECT_TRUE(own.size() >= 2 && own.size() <= 5);
        for (const float& height : own) {
            // Compares addresses to skip a bridge's own entry. Comparing values would also skip a
            // second bridge at the same height, which is just what must not happen. Bridges of one
            // gap keep 5 apart, and those of neighbouring gaps 2.
            for (const float& other : own) EXPECT_TRUE(&other == &height || std::abs(other - height) >= 5);
            for (const float other : board()->column(gap + 1)->bridgeHeights()) EXPECT_GE(std::abs(other - height), 2);
        }
    }
    EXPECT_TRUE(board()->column(99)->bridgeHeights().empty());
}

TEST_F(BoardTest, OnlyATapInAGapBeforeTheStartAddsABridge) {
    // The lines are at x 50, 110 and 170, so 80 is in gap 0, 140 in gap 1 and 200 beyond the last
    // line.
    openFixedGame({{0, 100}});
    touch.tap({80, 210});   // on the bridge, so the new one moves up
    touch.tap({200, 300});  // right of the last line
    touch.drag({140, 300}, {140, 330});
    // The new bridge ends at 105, the nearest place above the one at 100 that keeps the distance
    // of 5. The drag in gap 1 adds nothing.
    EXPECT_THAT(board()->column(0)->bridgeHeights(), ElementsAre(100, 105));
    for (Node* bridge : drawnBridges(0)) {
        // The position stored with each bridge must match where it is drawn, also for one that was
        // moved up.
        EXPECT_EQ(*static_cast<const Vec2*>(bridge->getUserData()), Vec2(0, bridge->getPositionY()));
    }

    // The finger goes down before the start and is lifted after it, so what counts is whether the
    // game has started when the tap ends. The tap after that comes wholly after the start.
    touch.down({140, 300});
    board()->quickResult();
    touch.up();
    touch.tap({140, 250});
    EXPECT_TRUE(board()->column(1)->bridgeHeights().empty());
}

TEST_F(BoardTest, ScrollingAddsNoBridge) {
    openGame(Titles(20, "P"), Titles(20, "O"));
    const size_t bridges = drawnBridges(2).size();
    // The drag begins at x 200, between the lines at 170 and 230, which is gap 2. Had it counted
    // as a tap, that gap would have one more bridge.
    touch.drag({200, 250}, {100, 250}, 1);
    EXPECT_LT(board()->getContainerOffset().x, -90);
    EXPECT_EQ(drawnBridges(2).size(), bridges);
}

TEST_F(BoardTest, TheSheetNeverShowsTheGameBefore) {
    // Leaves an older game in the history, so a sheet filled from the file would show "Old -
    // game".
    ResultHistory::append({{{"Old", "game"}}, 1});
    const std::string before = readFile("result.plist");
    openFixedGame({});
    tapText("START");
    press("START");
    EXPECT_FALSE(shows("Result"));
    {
        // The disk is full just while the game ends, so saving fails and the file still holds the
        // old game. The sheet must nevertheless show the new pairs, which without bridges are A -
        // X, B - Y and C - Z.
        const FullDisk full;
        advance(2);
    }
    EXPECT_TRUE(shows("A - X") && !shows("Old - game"));
    EXPECT_EQ(readFile("result.plist"), before);
    // The first "Done" answers the dialog and the second closes the sheet. START then brings the
    // finished game's result up again.
    answer("Done");
    press("Done");
    press("START");
    EXPECT_TRUE(shows("Result") && shows("B - Y"));
}

TEST_F(BoardTest, AFinishedGameIsShownEvenWhenItCannotBeKeptWhichIsToldOfOnce) {
    // The round with room on the disk comes first and saves one game. The second saves none, so
    // the history holds one in both rounds.
    for (const bool isFull : {false, true}) {
        openFixedGame({{0, 100}});
        std::optional<FullDisk> full;
        if (isFull) full.emplace();
        playToTheEnd();
        // Ends the full disk before the checks; the notice must be up already.
        full.reset();
        for (const char* row : {"A - Y", "B - X", "C - Z"}) EXPECT_TRUE(shows(row)) << row << isFull;
        ASSERT_EQ(dialog().has_value(), isFull);
        if (isFull) {
            EXPECT_EQ(takeNotice(), unsavedNotice);
        }
        EXPECT_EQ(ResultHistory::read().size(), 1U);

        press("Done");
        // Opens the same result again, which must not bring the notice back.
        press("START");
        EXPECT_TRUE(shows("Result") && shows("C - Z")) << isFull;
        EXPECT_FALSE(dialog()) << isFull;
        press("Done");
    }
}

TEST_F(BoardTest, ResetInMidWalkSavesNothingAndLeavingFreesEverything) {
    const auto visit = [&] {
        press("START");
        press("START");
        press("RESET");
        // Long enough for anything still scheduled from the stopped walk to run, so a late save
        // would be noticed.
        advance(30);
        press("Settings");
    };
    // The first visit creates whatever is made once and kept. Only then are the objects counted,
    // so a difference after the second visit means that something of the game was left behind.
    visit();
    const size_t objects = Ref::liveCount();
    visit();
    EXPECT_EQ(Ref::liveCount(), objects);
    EXPECT_TRUE(ResultHistory::read().empty());
    EXPECT_EQ(timesRecorded("hideBanner"), 2);
    EXPECT_EQ(journal().back(), "showBanner");
}

TEST_F(BoardTest, GamesOfNoneOrOnePlayerHaveNoReset) {
    openGame({}, {});
    // With no players there is nobody to walk, so neither a reset nor a result appears. A single
    // player gets no reset either, but the game still runs to its end.
    press("START");
    EXPECT_FALSE(shows("RESET") || shows("Result"));
    press("Settings");
    openGame({"A"}, {"X"});
    EXPECT_FALSE(shows("RESET"));
    playToTheEnd();
}

// At each size that the game opens at by default or that the tests use, upright and on its side.
class BoardLayoutTest : public BoardTest, public testing::WithParamInterface<Size> {
protected:
    // Set in the constructor because the test framework runs it before SetUp.
    BoardLayoutTest() { options.size = GetParam(); }

    /// Where the layer is drawn: an anchored one draws itself at -size x anchor from its origin.
    static Rect worldRect(const QVLayer* layer) {
        // Converts two opposite corners and subtracts them, so the size includes the scaling of
        // the layers above and can be compared with window coordinates.
        const Vec2 low = layer->convertToWorldSpace(layer->getAnchorOffset());
        const Vec2 high =
            layer->convertToWorldSpace(layer->getAnchorOffset() + Vec2(layer->getWidth(), layer->getHeight()));
        return {low, Size(high.x - low.x, high.y - low.y)};
    }

    /// Whether `inner` lies within `outer`, give or take the rounding of the scaled measures.
    static bool liesWithin(const Rect& inner, const Rect& outer) {
        constexpr float slack = 0.5f;
        return inner.minX() >= outer.minX() - slack && inner.maxX() <= outer.maxX() + slack &&
               inner.minY() >= outer.minY() - slack && inner.maxY() <= outer.maxY() + slack;
    }
};

// Names and outcomes are what a game is played for: none may be cut at the edge. Where every name fits, so does every
// outcome; otherwise each can be scrolled into view whole.
TEST_P(BoardLayoutTest, EveryNameAndOutcomeCanBeSeenWholeAtEveryPlayerCount) {
    const Size window = GetParam();
    const Rect screen(Vec2::ZERO, window);
    int mostWithoutScrolling = 0;
    for (int players = 1; players <= 100; ++players) {
        SCOPED_TRACE(testing::Message() << window.width << "x" << window.height << ", " << players << " players");
        auto* data = InGameSettingData::Create();
        data->setPlayerGameItemList(itemsTitled(Titles(players, "P")));
        data->setPenaltyGameItemList(itemsTitled(Titles(players, "O")));
        RootController::Instance()->pushLayerController(InGameLayerController::Create()->init(data), false);
        const Rect view = worldRect(board());
        ASSERT_TRUE(liesWithin(view, screen));
        // The order fixes the indices used below: for column i, first[3 * i] is the name, 3 * i +
        // 1 the outcome and 3 * i + 2 the image that hides it.
        const auto partsOf = [](LadderColumn* column) {
            return std::vector<QVLayer*>{column->nameButton(),
                                         static_cast<QVLayer*>(column->objectForKey("penalty_label")),
                                         static_cast<QVLayer*>(column->objectForKey("penalty_hide_image"))};
        };
        // Where they are with the board at its left end, then at its right end.
        std::vector<Rect> first, last, lines;
        for (int index = 0; index < players; ++index) {
            for (QVLayer* part : partsOf(board()->column(index))) first.push_back(worldRect(part));
            lines.push_back(worldRect(board()->column(index)->line()));
        }
        // Far beyond any real width, so the board stops at its right end. A board that needs no
        // scrolling stays at 0, which is how the test tells the two apart.
        board()->setContainerOffset({-1e9f, 0});
        for (int index = 0; index < players; ++index) {
            for (QVLayer* part : partsOf(board()->column(index))) last.push_back(worldRect(part));
        }

        const bool scrolls = board()->getContainerOffset().x != 0;
        const bool namesFit = std::ranges::all_of(std::views::iota(0, players),
                                                  [&](int index) { return liesWithin(first[3 * index], view); });
        if (!scrolls) mostWithoutScrolling = players;
        EXPECT_EQ(scrolls, !namesFit);
        // The lines keep their margins of 50 points, and each outcome lies under its line, wherever narrower margins
        // would not spare the scrolling.
        const float scale = QXDevice::baseScaleX;
        // Two margins of 50 and 60 for each step between lines. At a scale of 1 and a view 320
        // wide, four players need 100 + 180 = 280 and are checked. Five need 340 and are checked
        // only if the board scrolls.
        if (scrolls || static_cast<float>(100 + 60 * (players - 1)) * scale <= view.size.width) {
            for (int index = 0; index < players; ++index) {
                SCOPED_TRACE(index);
                EXPECT_NEAR(lines[index].midX() - view.minX(), static_cast<float>(50 + 60 * index) * scale, 0.5f);
                EXPECT_NEAR(first[3 * index + 1].midX(), lines[index].midX(), 0.5f);
            }
        }
        for (size_t part = 0; part < first.size(); ++part) {
            SCOPED_TRACE(part);
            if (!scrolls) {
                EXPECT_TRUE(liesWithin(first[part], view));
                continue;
            }
            // Scrolling moves it steadily from one place to the other, so somewhere between it lies within.
            EXPECT_LE(first[part].size.width, view.size.width);
            // At the left end no part may begin before the view, and at the right end none may
            // finish after it.
            EXPECT_GE(first[part].minX(), view.minX() - 0.5f);
            EXPECT_LE(last[part].maxX(), view.maxX() + 0.5f);
            // Puts the part at the view's left edge, so this checks its width and its vertical
            // place wherever it is scrolled to.
            EXPECT_TRUE(liesWithin(Rect(Vec2(view.minX(), first[part].minY()), first[part].size), view));
        }
        RootController::Instance()->popLayerController(false);
        // Which lets the board go.
        runFrames();
    }
    // Five across the narrow side, seven across the long one.
    EXPECT_EQ(mostWithoutScrolling, window.width < window.height ? 5 : 7);
}

// A name or an outcome wider than its button is set smaller, and cut short where it would be too small to read; it
// never breaks inside a word, in either language. The shortest of each, "Mina" and "Pays", keep the size of the board.
TEST_P(BoardLayoutTest, NamesAndOutcomesBreakOnlyBetweenWords) {
    // Both lists have six items, so one index serves for a name and its outcome, and the last item
    // of each is the short one that sets the full size.
    const Titles names = {"Wolfeschlegelsteinhausen", "Featherstonehaugh", "Maximiliane Featherstonehaugh",
                          "김수한무거북이와두루미",   "초등학교 선생님",   "Mina"};
    const Titles outcomes = {"Does the washing-up for a whole week",
                             "Extraordinarily",
                             "커피 사기 ☕",
                             "설거지하기일주일동안",
                             "Pass",
                             "Pays"};
    openGame(names, outcomes);
    const auto labelOf = [](int index, bool isName) {
        LadderColumn* column = board()->column(index);
        auto* button = isName ? column->nameButton() : static_cast<QVButton*>(column->objectForKey("penalty_label"));
        return button->getTextLayer()->getLabel();
    };
    for (const bool isName : {true, false}) {
        // The last text fits without shrinking, so its size is the one that the others are
        // measured against.
        const float fullSize = labelOf(std::ssize(names) - 1, isName)->getShownFontSize();
        for (int index = 0; index < std::ssize(names); ++index) {
            const Label* label = labelOf(index, isName);
            SCOPED_TRACE(label->getString());
            const std::vector<std::string> lines = label->getShownLines();
            EXPECT_TRUE(support::showsWholeWords(label->getString(), lines));
            // Breaking only between words can give at most one line per word; more lines would
            // mean a word was split.
            EXPECT_LE(lines.size(), support::wordsOf(label->getString()).size());
            EXPECT_GE(label->getShownFontSize(), fullSize * smallestShareOfFontSize - 0.01f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BoardLayoutTest, testing::Values(Size(320, 480), Size(540, 960), Size(960, 540)),
                         [](const testing::TestParamInfo<Size>& size) {
                             // The cast drops the decimals: a float would become "320.000000", and
                             // a dot is not allowed in a test name.
                             return std::to_string(static_cast<int>(size.param.width)) + "x" +
                                    std::to_string(static_cast<int>(size.param.height));
                         });

class WideBoardTest : public BoardTest {
protected:
    // Very wide and low, so that little or no height is left for the lines; set before SetUp runs.
    WideBoardTest() { options.size = {1400, 400}; }
};

// Checks only that the game reaches its end; the pairs are not compared.
TEST_F(WideBoardTest, AGameEndsEvenWithNoRoomForItsLines) {
    openGame({"A", "B"}, {"X", "Y"});
    playToTheEnd();
}

}  // namespace
}  // namespace game
