/*
 * Checks the game record and its entry lists, the categories offered and their labels, and the
 * limit on games per user. These tests work on records in memory: they build one, change it
 * through its methods, and read it back through getters that hand out copies.
 */
#include <set>

#include "community/data/records/ZRNItemData.h"
#include "community/data/records/ZRNUserData.h"
#include "qorvex/foundation/values/QXColor.h"
#include "service/core/ZRCConfiguration.h"
#include "tests/support/CommunityTest.h"

namespace community {
namespace {

using testing::ElementsAre;
using ZRNItemDataTest = support::CommunityTest;

ZRNItemDetailData* entry(const char* title) {
    return ZRNItemDetailData::Create()->init(ValueMap{{"title", Value(title)}});
}

TEST_F(ZRNItemDataTest, PositionsCountFromOne) {
    auto* set = ZRNItemData::Create();
    for (const char* title : {"a", "b", "c"}) {
        set->addInGameItem(entry(title));
        set->addSubInGameItem(entry(title));
    }
    // With three entries the valid positions are 1 to 3. Anything outside leaves the list as it
    // was.
    for (const int outside : {0, 4, -1}) {
        set->deleteInGameItem(outside);
        set->updateInGameItem(outside, entry("x"));
        set->setInGameItemTitle(outside, "x");
    }
    // Changing an entry from the getter does not reach the set; only the update and title methods
    // do.
    set->getInGameItemDataList()[0]->setTitle(Value("only a copy"));
    EXPECT_THAT(column(set->getInGameItemDataList()), ElementsAre("a", "b", "c"));

    // Positions shift after a deletion: a b c becomes b c, then u c, then u t.
    set->deleteInGameItem(1);
    set->updateInGameItem(1, entry("u"));
    set->setInGameItemTitle(2, "t");
    // The second list goes from a b c to a b, then a v, then s v, untouched by the edits to the
    // first.
    set->deleteSubInGameItem(3);
    set->updateSubInGameItem(2, entry("v"));
    set->setSubInGameItemTitle(1, "s");
    EXPECT_THAT(column(set->getInGameItemDataList()), ElementsAre("u", "t"));
    EXPECT_THAT(column(set->getSubInGameItemDataList()), ElementsAre("s", "v"));

    set->setItemDetailList(set->getSubInGameItemDataList());
    // Clears both game lists but leaves the detail list, which was filled from one of them just
    // before.
    set->resetInGameItem();
    EXPECT_TRUE(set->getGameItemList().empty() && set->getSubGameItemList().empty());
    EXPECT_THAT(column(set->getItemDetailDataList()), ElementsAre("s", "v"));
}

TEST_F(ZRNItemDataTest, ListsOfTheWrongKindReadAsEmpty) {
    auto* set = ZRNItemData::Create()->init(std::string(R"({"game_item_list": [7, "x"], "item_detail_list": "no"})"));
    // Position 1 holds the number 7, which the title turns into a proper entry. The text "x" stays
    // in the list and reads as an entry without a title.
    set->setInGameItemTitle(1, "a");
    EXPECT_THAT(column(set->getInGameItemDataList()), ElementsAre("a", ""));
    EXPECT_TRUE(set->getItemDetailDataList().empty());
}

TEST_F(ZRNItemDataTest, OnlyABlankEntryGetsAColourAndItIsNeverDark) {
    // An entry that already has a field gets no colour, so the title remains its one field.
    EXPECT_EQ(entry("a")->getDatas().size(), 1U);
    std::set<int> channels;
    for (int draw = 0; draw < 1000; ++draw) {
        const auto text = ZRNItemDetailData::Create()->init(std::string("{}"))->getColor().asString();
        const Color color = QXColorFromString(text)->getColor4B();
        channels.insert({color.r, color.g, color.b});
        ASSERT_EQ(color.a, 255);
    }
    // The 1000 draws give 3000 channel values over the 195 from 60 to 254, so with an even spread
    // both ends are almost certain to turn up.
    EXPECT_EQ(*channels.begin(), 60);
    EXPECT_EQ(*channels.rbegin(), 254);
}

TEST_F(ZRNItemDataTest, CategoriesFollowTheServiceAndTheLanguage) {
    EXPECT_EQ(ZRNItemData::itemCategoryList().size(), 7U);
    EXPECT_EQ(ZRNItemData::itemCategoryString("restaurant"), "Restaurant");
    EXPECT_EQ(ZRNItemData::itemCategoryString("elementary_school"), "Elementary School");
    ZRCConfiguration::Instance()->prepareService(1004);
    setLanguage("ko");
    EXPECT_THAT(ZRNItemData::itemCategoryList(), ElementsAre("", "opposite_sex", "university", "company_staff"));
    // Labels do not depend on the service's list: restaurant is not among the four categories
    // above, yet still has its name.
    EXPECT_EQ(ZRNItemData::itemCategoryString("restaurant"), "음식점");
    EXPECT_EQ(ZRNItemData::itemCategoryString("elementary_school"), "초등학교");
    // An unknown category falls back to the label for all.
    EXPECT_EQ(ZRNItemData::itemCategoryString("unheard of"), "전체");
}

TEST_F(ZRNItemDataTest, AUserMayHaveSixGamesUnlessToldOtherwise) {
    auto* user = ZRNUserData::Create();
    // A missing or negative count means the default of six, while 1 is kept. Only the first pair
    // names its type, from which the rest are deduced.
    for (const auto& [stored, expected] : {std::pair{Value(), 6}, {Value(-2), 6}, {Value(1), 1}}) {
        user->setMaxGameCount(stored);
        EXPECT_EQ(user->maxGameCount(), expected);
    }
}

}  // namespace
}  // namespace community
