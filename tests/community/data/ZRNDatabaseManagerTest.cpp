#include "community/data/stores/ZRNDatabaseManager.h"
#include "platform/engine/base/Clock.h"
#include "qorvex/foundation/values/QXDate.h"
#include "service/core/ZRCConfiguration.h"
#include "tests/support/CommunityTest.h"

namespace community {
namespace {

using drive::makeSet;
using drive::waitForStore;
using testing::ElementsAre;
using testing::IsEmpty;

class ZRNDatabaseManagerTest : public support::CommunityTest {
protected:
    ZRNItemListBlock keep() {
        return [this](RefVector<ZRNItemData> reply, QXError* error) {
            sets = std::move(reply);
            failed = error != nullptr;
            ++replyCount;
        };
    }

    /// Runs an operation, and gives the titles of its one reply.
    template <class Operation, class... Arguments>
    std::vector<std::string> ask(Operation operation, Arguments... arguments) {
        replyCount = 0;
        (store->*operation)(arguments..., &screen, keep());
        waitForStore();
        EXPECT_EQ(replyCount, 1);
        return column(sets);
    }

    std::vector<std::string> ranking(const char* category, const char* comparator, int likes) {
        return ask(&Store::itemRanking, QXDate::Create()->getYear(), category, comparator, likes);
    }

    using Store = ZRNDatabaseManager;
    Store* store = Store::Instance();
    QXObject screen;
    RefVector<ZRNItemData> sets;
    bool failed = false;
    int replyCount = 0;
};

TEST_F(ZRNDatabaseManagerTest, AnUploadIsFoundEveryWayAfterARestart) {
    const std::string title = "점심 🍜";
    setLanguage("ko");
    if (restartCount() == 0) {
        drive::signInAs("u1");
        auto* set = makeSet(title, {"A"}, {"a", "b"});
        set->setLocation({37.5, 127.0});
        // Reading a field leaves an entry that holds none, which must not spoil the document.
        set->currentYearLikeCount();
        set->getItemDetailList().emplace_back(ValueMap{{"title", Value()}});
        ask(&Store::uploadItemData, set);
        EXPECT_FALSE(failed);
        return restart();
    }

    EXPECT_THAT(ask(&Store::searchItemTag, "ab"), IsEmpty());
    EXPECT_THAT(ask(&Store::searchItemTag, "b"), ElementsAre(title));
    EXPECT_THAT(ask(&Store::searchItemTitle, title), ElementsAre(title));
    EXPECT_THAT(ask(&Store::searchItemLocation, QXLocationCoordinate2D{37.56, 126.97}, 5), IsEmpty());
    EXPECT_THAT(ask(&Store::searchItemLocation, QXLocationCoordinate2D{37.56, 126.97}, 10), ElementsAre(title));
    EXPECT_THAT(ranking("", "isLessThan", 100), IsEmpty());

    ASSERT_THAT(ask(&Store::myItemList), ElementsAre(title));
    EXPECT_EQ(sets[0]->getLocation(), (QXLocationCoordinate2D{37.5, 127.0}));
    EXPECT_FALSE(sets[0]->getDatas().contains("location"));
    EXPECT_EQ(sets[0]->getServiceCode().asInt(), 1007);
    EXPECT_GT(sets[0]->getCreatedTimestamp().asDouble(), 0);
    EXPECT_THAT(column(sets[0]->getItemDetailDataList()), ElementsAre("A", ""));

    setLanguage("en");
    EXPECT_THAT(ask(&Store::myItemList), IsEmpty());
    ZRCConfiguration::Instance()->prepareService(1004);
    EXPECT_EQ(Store::itemsCollectionPath(), "items_en_SC1004");
}

TEST_F(ZRNDatabaseManagerTest, RankingBoundsAreInclusive) {
    drive::fillSampleCommunity();
    EXPECT_THAT(ranking("", "isGreaterThan", 42), ElementsAre("Lunch menu", "Who buys coffee"));
    EXPECT_THAT(ranking("", "isLessThan", 5), ElementsAre("Late-night snack", "Party forfeits"));
    EXPECT_THAT(ranking("", "isEqualTo", 9), ElementsAre("Classroom chores"));
    EXPECT_THAT(ranking("restaurant", "isGreaterThan", 6), ElementsAre("Lunch menu"));
    EXPECT_THAT(ranking("restaurant", "", 6), ElementsAre("Lunch menu", "Late-night snack"));
}

TEST_F(ZRNDatabaseManagerTest, VotesAndEditsLeaveEachOtherAlone) {
    drive::signInAs();
    auto* south = makeSet("old", {}, {"tag"});
    south->setLocation({-33.9, 151.2});
    ask(&Store::uploadItemData, south);
    ask(&Store::myItemList);
    const RefPtr set = sets.at(0);
    const std::string id = set->getDocumentID();

    EXPECT_EQ(set->currentYearLikeCount(), 0);
    store->setLikeItem(id, 4);
    waitForStore();
    set->setTitle(Value("new"));
    ask(&Store::editItemData, set.get());
    EXPECT_THAT(ranking("", "isGreaterThan", 6), IsEmpty());
    ASSERT_THAT(ranking("", "isGreaterThan", 5), ElementsAre("new"));
    EXPECT_THAT(sets[0]->getTags(), ElementsAre(Value("tag")));
    EXPECT_TRUE(store->isVoteLikeItem(id));
    EXPECT_FALSE(store->isVoteDislikeItem(id));

    store->setDislikeItem(id, 5);
    EXPECT_THAT(ranking("", "isEqualTo", 4), ElementsAre("new"));
    EXPECT_TRUE(store->isVoteDislikeItem(id));
    Clock::advance(366 * 24 * 3600);
    EXPECT_FALSE(store->isVoteLikeItem(id));

    EXPECT_THAT(ask(&Store::searchItemLocation, QXLocationCoordinate2D{-33.9, 151.2}, 5), ElementsAre("new"));
    store->deleteItemData(id);
    EXPECT_THAT(ask(&Store::myItemList), IsEmpty());
}

TEST_F(ZRNDatabaseManagerTest, SignedOutThereIsNoUploadAndNoList) {
    ask(&Store::uploadItemData, makeSet("a"));
    EXPECT_TRUE(failed);
    EXPECT_THAT(ask(&Store::myItemList), IsEmpty());
    EXPECT_FALSE(failed);
    EXPECT_THAT(ask(&Store::searchItemTitle, "a"), IsEmpty());
}

TEST_F(ZRNDatabaseManagerTest, AScreenWithdrawsOnlyItsOwnCompletions) {
    QXObject oldScreen;
    store->searchItemTitle("a", &oldScreen, [](auto...) { ADD_FAILURE(); });
    store->searchItemTag("a", &oldScreen, [](auto...) { ADD_FAILURE(); });
    store->searchItemTag("a", &screen, [this, text = std::string(40, 'x')](auto...) {
        store->removeBlock(&screen);
        replyCount += text.back() == 'x';
    });
    store->removeBlock(&oldScreen);
    waitForStore();
    EXPECT_EQ(replyCount, 1);
}

}  // namespace
}  // namespace community
