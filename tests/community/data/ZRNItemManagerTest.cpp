/*
 * Tests what the item manager keeps on disk: numbered slots that hold one set each, and a history
 * list per type. The tests write through the manager or straight into its data directory, then
 * read back through the manager and compare one column of the entries. Where data must last over a
 * restart, the body runs again: the branch for restartCount() == 0 writes and returns restart(),
 * and the later pass skips it and checks, so no local variable carries over.
 */
#include <fstream>

#include "community/data/stores/ZRNItemManager.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/runtime/QXUserDefaults.h"
#include "tests/support/CommunityTest.h"

namespace community {
namespace {

using drive::makeSet;
using testing::ElementsAre;
using testing::IsEmpty;
using History = ZRNItemHistoryType;

class ZRNItemManagerTest : public support::CommunityTest {
protected:
    static ZRNItemManager& manager() { return *ZRNItemManager::Instance(); }

    static void save(History type, const std::string& code) {
        auto* set = makeSet(code);
        set->setShareCode(Value(code));
        // The entry's title is a null Value, so saving has to cope with one.
        set->getGameItemList().emplace_back(ValueMap{{"title", Value()}});
        manager().saveItemHistoryData(type, set);
    }

    static std::vector<std::string> history(History type) { return column(manager().itemHistoryDataList(type)); }
};

TEST_F(ZRNItemManagerTest, ReadsTheGamesOwnSlotFiles) {
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // the manager reads it.
    std::ofstream(dataDirectory() / "penalty_0.plist")
        << "<?xml version=\"1.0\"?><plist><array>"
           "<dict><key>title</key><string>A</string><key>count</key><string>2</string></dict>"
           "<string>no entry</string>"
           "<dict><key>title</key><string>B</string></dict>"
           "<dict><key>title</key><array/></dict></array></plist>";

    const auto entries = manager().selectInGameData()->getInGameItemDataList();
    // Four array elements give three entries: the bare string is dropped, while the dict whose
    // title is an array stays, with an empty title.
    ASSERT_THAT(column(entries), ElementsAre("A", "B", ""));
    for (const auto& entry : entries) {
        const auto* color = QXColorFromString(entry->getColor().asString());
        ASSERT_NE(color, nullptr);
        // The file names no colors, so these were given to the entries on reading.
        for (const int channel : {color->getColor4B().r, color->getColor4B().g, color->getColor4B().b}) {
            EXPECT_THAT(channel, testing::AllOf(testing::Ge(60), testing::Le(254)));
        }
    }
    EXPECT_FALSE(entries[0]->getDatas().contains("count"));
    EXPECT_THAT(manager().inGameData(2)->getGameItemList(), IsEmpty());
}

TEST_F(ZRNItemManagerTest, ASlotAndItsSelectionLastOverARestart) {
    if (restartCount() == 0) {
        manager().setSelectSaveNumber(3);
        manager().saveInGameData(3, ZRNItemData::Create()->init(std::string(R"({"game_item_list": [
            {"title": "<가>", "color": "{1,2,3,255}", "description": "note"}, {"title": "B", "color": ""}]})")));
        // Slots count from 1 and file names from 0, so saving slot 3 makes the file of index 2.
        EXPECT_TRUE(exists(dataDirectory() / manager().penaltyFileName(2)));
        return restart();
    }
    const auto set = manager().selectInGameData();
    const auto entries = set->getInGameItemDataList();
    EXPECT_THAT(column(entries), ElementsAre("<가>", "B"));
    EXPECT_THAT(column(entries, "description"), ElementsAre("note", ""));
    // B was saved with an empty color and comes back with one filled in, while a color that was
    // set is kept.
    EXPECT_THAT(column(entries, "color"), ElementsAre("{1,2,3,255}", testing::StartsWith("{")));

    // An element that is no map goes in first, so the reset has to get past it.
    set->getGameItemList().emplace_back(7);
    manager().resetRandomColor(set);
    EXPECT_THAT(column(set->getInGameItemDataList(), "color"), testing::Each(testing::Ne("{1,2,3,255}")));
}

TEST_F(ZRNItemManagerTest, HistoryIsNewestFirstAndOnlyUploadsRepeat) {
    if (restartCount() == 0) {
        // Valid JSON without the expected list: the saves below must start from an empty history.
        QXUserDefaults::Instance()->setStringForKey("user.key.item_history_data_upload", "{\"no\": \"list\"}");
        for (const char* code : {"P", "Q", "R", "Q"}) {
            save(History::Download, code);
            save(History::Upload, code);
        }
        // The limit is 50, so the 51st save pushes out "1", the oldest, and leaves "2" last.
        for (int code = 1; code <= 51; ++code) save(History::Popular, std::to_string(code));
        return restart();
    }
    // The second Q moves to the front of the downloads instead of adding a copy, so P, Q, R, Q
    // gives Q, R, P.
    EXPECT_THAT(history(History::Download), ElementsAre("Q", "R", "P"));
    EXPECT_THAT(history(History::Upload), ElementsAre("Q", "R", "Q", "P"));
    ASSERT_EQ(history(History::Popular).size(), 50U);
    EXPECT_EQ(history(History::Popular).back(), "2");
    EXPECT_GT(manager().itemHistoryDataList(History::Upload)[0]->getTimestamp().asDouble(), 0);
}

}  // namespace
}  // namespace community
