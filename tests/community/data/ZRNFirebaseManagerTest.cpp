/*
 * Checks ZRNFirebaseManager against a store that answers through callbacks. A test issues requests
 * with the callback from keep(), waits for the store, and then looks at the reply through records
 * and outcomes, or at what was written through stored(), which queries a collection directly.
 * Replies come later than the calls that ask for them, so a wait has to stand between a request
 * and a look at its result. Where requests follow one another without a wait, the test is about
 * how competing ones affect each other.
 */
#include "community/data/records/ZRNItemInfoData.h"
#include "community/data/stores/ZRNDatabaseManager.h"
#include "community/data/stores/ZRNFirebaseManager.h"
#include "community/data/stores/ZRNItemManager.h"
#include "platform/engine/base/Clock.h"
#include "qorvex/firebase/firestore/QXFBFSQuery.h"
#include "qorvex/firebase/firestore/QXFBFSQuerySnapshot.h"
#include "service/core/ZRCConfiguration.h"
#include "tests/support/CommunityTest.h"
#include "tests/support/HeldStore.h"

namespace community {
namespace {

using drive::makeSet;
using drive::signInAs;
using drive::waitForStore;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class ZRNFirebaseManagerTest : public support::CommunityTest {
protected:
    // Set in the constructor so that it is in place before CommunityTest::SetUp runs. The monthly
    // count collections read below end in _KO to match.
    ZRNFirebaseManagerTest() { options.language = "ko"; }

    void SetUp() override {
        CommunityTest::SetUp();
        // Noon UTC. The year and month end up in collection names, as in
        // SC1007_share_code_count_2020_7_KO, so a different month here breaks those expectations.
        Clock::set(1594814400);  // 15 July 2020
    }

    // The callback captures the fixture, not a copy. Each reply replaces records but adds to
    // outcomes, so two good replies leave ".." and the second one's records.
    ZRNRecordListBlock keep() {
        return [this](RefVector<ZRCData> reply, QXError* error) {
            records = std::move(reply);
            outcomes += error ? "!" : ".";
        };
    }

    // Waits first, because until the reply arrives records still holds the previous one.
    std::vector<std::string> received(const char* key = "title") {
        waitForStore();
        return column(records, key);
    }

    /// One field of every document of a collection.
    static std::vector<std::string> stored(const std::string& path, const char* key) {
        // Lets earlier writes finish, so that the query sees them.
        waitForStore();
        std::vector<std::string> texts;
        QXFirebaseFirestore::Instance()->query(path, nullptr, [&](auto*, QXFBFSQuerySnapshot* snapshot, auto*) {
            // A failed query yields an empty list, which looks the same as an empty collection.
            if (!snapshot) return;
            for (const auto& document : snapshot->documents()) {
                texts.push_back(valueAt(document->plainValues(), key).asString());
            }
        });
        // The callback writes to the local texts by reference, so it has to run before this
        // function returns.
        waitForStore();
        return texts;
    }

    void join(const char* uid) {
        signInAs(uid);
        store->initUserData();
        waitForStore();
    }

    ZRNFirebaseManager* store = ZRNFirebaseManager::Instance();
    // The owner handed over with a request. Callbacks are kept per owner, and removeBlock() drops
    // them by it.
    QXObject screen;
    RefVector<ZRCData> records;
    /// A dot for each callback, or an exclamation mark for one with an error.
    std::string outcomes;
};

TEST_F(ZRNFirebaseManagerTest, CollectionsBelongToTheService) {
    EXPECT_EQ(store->collectionPath("_gmae"), "");
    // Service 1006 shares the collections of 1005, hence the different number in the expected
    // path.
    ZRCConfiguration::Instance()->prepareService(1006);
    EXPECT_EQ(store->collectionPath("_user"), "SC1005_user");
}

TEST_F(ZRNFirebaseManagerTest, SignInCallsBackOnlyWithAUser) {
    setLanguage("en");
    int calls = 0;
    store->signInAnonymously([&](auto*) { ++calls; });
    tapText("Cancel");
    waitForStore();
    EXPECT_EQ(calls, 0);

    store->signInAnonymously([&](auto*) { ++calls; });
    tapText("Continue");
    ASSERT_TRUE(runUntil([&] { return calls == 1; }));
    // With a user already signed in, the callback runs before the call returns, so no wait is
    // needed before calls reaches 2.
    store->signInAnonymously([&](auto*) { ++calls; });
    EXPECT_EQ(calls, 2);
}

TEST_F(ZRNFirebaseManagerTest, AUserIsCreatedOnceAndThenLoaded) {
    auto* sets = ZRNDatabaseManager::Instance();
    // Nobody is signed in yet, so this must add no document; the two user codes expected at the
    // end belong to u1 and u2.
    store->initUserData();
    join("u1");
    // The first sign-in creates the document without loading it. The second finds it and fills in
    // the user data.
    EXPECT_EQ(sets->getUserData(), nullptr);
    join("u1");
    ASSERT_NE(sets->getUserData(), nullptr);
    EXPECT_EQ(sets->getUserData()->getUid().asString(), "u1");

    sets->getUserData()->setTitle(Value("Kim"));
    store->updateUserData(sets->getUserData(), &screen, keep());
    signInAs("u2");
    store->initUserData();
    // Called again before the first call is answered. Two look-ups that both found nothing would
    // create u2 twice.
    store->initUserData();
    EXPECT_THAT(stored("SC1007_user", "user_code"), ElementsAre("1681", "1682"));
    EXPECT_THAT(stored("SC1007_user", "title"), ElementsAre("Kim", ""));
    EXPECT_EQ(outcomes, ".");
}

TEST_F(ZRNFirebaseManagerTest, FollowingAndCountingOneUserDoNotGetInEachOthersWay) {
    join("u1");
    // Leaves u2, whose code is 1682, as the current user, while 1681 is the code of u1.
    join("u2");
    store->addUserFollower("404", &screen, keep());
    waitForStore();
    store->addUserFollower("1681", &screen, keep());
    store->addUserCount("following_count", "1681");
    // The uid is not a counter, and the check below expects both uids unchanged.
    store->addUserCount("uid", "1681");
    // A user's own code is not counted, so 1682 is absent from the count collection.
    store->addCodeCount("user_code", "1682", "my own");

    EXPECT_THAT(stored("SC1007_user", "following_count"), ElementsAre("1", ""));
    EXPECT_THAT(stored("SC1007_user", "uid"), ElementsAre("u1", "u2"));
    EXPECT_THAT(stored("SC1007_user_code_count_2020_7_KO", "user_code"), ElementsAre("1681"));
    EXPECT_EQ(outcomes, "!.");

    store->userFollowers("1682", &screen, keep());
    // Stops the test on a mismatch, since the next line reads records[0].
    ASSERT_THAT(received("follower_user_code"), ElementsAre("1681"));
    store->updateUserFollowerTitle(kindCast<ZRNUserData>(records[0].get())->getDocumentID(), "Friend");
    EXPECT_THAT(stored("SC1007_user_follower", "title"), ElementsAre("Friend"));
}

TEST_F(ZRNFirebaseManagerTest, ASlotHoldsOneSharedGame) {
    signInAs("u1");
    store->updateGameData(1, makeSet("first"), &screen, keep());
    // Same slot and same user, so this replaces "first", although the earlier upload has not been
    // awaited.
    store->updateGameData(1, makeSet("second"), &screen, keep());
    // Gives "other" a later time than "second", which decides the feed of length one below.
    Clock::advance(5);
    store->updateGameData(2, makeSet("other"), &screen, keep());
    EXPECT_THAT(stored("SC1007_game", "title"), testing::UnorderedElementsAre("second", "other"));
    EXPECT_EQ(outcomes, "...");
    // The history records uploads, not slots, so the replaced game still counts and the total is
    // three.
    EXPECT_EQ(ZRNItemManager::Instance()->itemHistoryDataList(ZRNItemHistoryType::Upload).size(), 3U);

    // 84625 is the share code of slot 1 for u1.
    store->gameData("84625", &screen, keep());
    ASSERT_THAT(received(), ElementsAre("second"));
    EXPECT_TRUE(isKindOf<ZRNItemData>(records[0]));
    store->userGameData("1681", &screen, keep());
    EXPECT_EQ(received().size(), 2U);
    store->itemFeedList(1, "KO", &screen, keep());
    EXPECT_THAT(received(), ElementsAre("other"));
    store->itemFeedList(10, "en", &screen, keep());
    EXPECT_THAT(received(), IsEmpty());
}

TEST_F(ZRNFirebaseManagerTest, SignedOutUploadsDeleteNothing) {
    // Without a user the share code is empty, so replacing by code would make unrelated uploads
    // overwrite one another. Both games must stay.
    store->updateGameData(1, makeSet("theirs"), &screen, nullptr);
    store->updateGameData(1, makeSet("mine"), &screen, nullptr);
    EXPECT_THAT(stored("SC1007_game", "title"), ElementsAre("theirs", "mine"));
}

TEST_F(ZRNFirebaseManagerTest, CountsEveryUseOfACode) {
    store->addCodeCount("share_code", "7", "seven");
    // Three uses in a row without a wait have to add up to one document with count 3. It keeps the
    // title of its first use, "eight".
    for (const char* title : {"eight", "later", "last"}) store->addCodeCount("share_code", "8", title);
    EXPECT_THAT(stored("SC1007_share_code_count_2020_7_KO", "title"), ElementsAre("seven", "eight"));

    store->codeCountList("share_code", 2020, 7, &screen, keep());
    // The most used code comes first: 8 with three uses, then 7 with one.
    EXPECT_THAT(received("share_code"), ElementsAre("8", "7"));
    ASSERT_THAT(received("count"), ElementsAre("3", "1"));
    EXPECT_TRUE(isKindOf<ZRNItemInfoData>(records[0]));
    store->codeCountList("share_code", 2020, 8, &screen, keep());
    EXPECT_THAT(received(), IsEmpty());
}

TEST_F(ZRNFirebaseManagerTest, ARefusedRequestIsToldOfAndHoldsNothingBack) {
    auto* gone = ZRNUserData::Create();
    gone->setDocumentID("missing");
    store->updateUserData(gone, &screen, keep());
    // Equal to the request before it, which fails. The failure must release this one, so that it
    // gets its own error, and the read after it still succeeds.
    store->updateUserData(gone, &screen, keep());
    store->gameData("1", &screen, keep());
    EXPECT_TRUE(runUntil([&] { return outcomes == "!!."; }));
}

TEST_F(ZRNFirebaseManagerTest, ALostReplyHoldsOthersBackOnlyForTheTimeLimit) {
    const auto addGame = [](const char* title) {
        QXFirebaseFirestore::Instance()->addDocumentWithData(
            ZRNFirebaseManager::collectionPath(ZRNCollectionName::game),
            QXFirebaseFirestore::fieldsWithValues({{"title", Value(title)}, {"user_code", Value("1")}}), nullptr);
    };
    {
        const support::HeldStore held;
        store->userGameData("1", &screen, keep());
        // Equal to the request above, so it waits for that reply or for the time limit, whichever
        // comes first.
        store->userGameData("1", &screen, keep());
        // The worker takes what it is given in turn, so the second request sees the games added before it was sent.
        advance(RequestQueue::timeLimit - 1);
        // One unit before the limit the second request is still waiting, so it will see "early".
        // The advance by 2 passes the limit and sends it, ahead of "late". Sent at once it would
        // have found nothing; held until the reply came, it would have found both.
        addGame("early");
        advance(2);
        addGame("late");
    }
    waitForStore();
    EXPECT_EQ(outcomes, "..");
    EXPECT_THAT(column(records), ElementsAre("early"));
}

// A reply that comes after its time limit still reaches its own request, and leaves the next equal one its answer.
TEST_F(ZRNFirebaseManagerTest, ALateReplyCostsNoOtherRequestItsAnswer) {
    signInAs("u1");
    {
        const support::HeldStore held;
        for (const char* title : {"first", "second"}) {
            store->updateGameData(1, makeSet(title), &screen, keep());
            store->addCodeCount("share_code", "8", title);
        }
        // Passes the limit while the first replies are still outstanding, so the second upload and
        // the second count go out before those replies arrive.
        advance(RequestQueue::timeLimit + 1);
    }
    // Frees whatever still waits, so that an answer that never comes shows as a write that is missing.
    advance(RequestQueue::timeLimit + 1);
    // Asks only that "second" is there, since "first" may remain when the two uploads overlap.
    EXPECT_THAT(stored("SC1007_game", "title"), Contains("second"));
    EXPECT_EQ(outcomes, "..");
    // Summing accepts either one document with count 2 or two with count 1; what matters is that
    // no use is lost.
    int counted = 0;
    for (const std::string& count : stored("SC1007_share_code_count_2020_7_KO", "count")) counted += std::stoi(count);
    EXPECT_EQ(counted, 2);
}

TEST_F(ZRNFirebaseManagerTest, RepliesGoToTheOwnersLatestCallbackOrToNobody) {
    QXObject closed;
    store->gameData("1", &closed, [](auto...) { ADD_FAILURE(); });
    // The next request from the same owner replaces this callback, so both replies for screen
    // reach keep() and leave "..".
    store->gameData("1", &screen, [](auto...) { ADD_FAILURE(); });
    store->gameData("2", &screen, keep());
    // Removed before the reply is delivered, so the answer meant for closed reaches nobody.
    store->removeBlock(&closed);
    waitForStore();
    EXPECT_EQ(outcomes, "..");
}

}  // namespace
}  // namespace community
