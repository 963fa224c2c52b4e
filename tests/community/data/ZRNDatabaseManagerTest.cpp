#include <csignal>
#include <filesystem>
#include <iostream>
#include <set>

#include "community/data/ZRNNotificationName.h"
#include "community/data/stores/ZRNDatabaseManager.h"
#include "community/screens/editing/ZRNItemDetailController.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/jni/JavaMethod.h"
#include "platform/engine/storage/UserDefault.h"
#include "platform/firebase/backend/LocalBackend.h"
#include "qorvex/firebase/firestore/QXFirebaseFirestore.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/foundation/values/QXError.h"
#include "qorvex/foundation/values/QXValue.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXUserDefaults.h"
#include "qorvex/runtime/notifications/QXNotificationCenter.h"
#include "service/core/ZRCConfiguration.h"
#include "tests/support/CommunityTest.h"
#include "tests/support/FullDisk.h"
#include "tests/support/HeldStore.h"
#include "tests/support/SmallDisk.h"

namespace community {
namespace {

using drive::makeSet;
using drive::waitForStore;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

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

    /// The like count of this year that the store holds for the set, read as after a restart.
    int storedCount(const std::string& id) {
        ask(&Store::myItemList);
        for (const auto& set : sets) {
            if (set->getDocumentID() == id) return set->currentYearLikeCount();
        }
        ADD_FAILURE() << "no set " << id;
        return 0;
    }

    /// The ids of the signed-in user's sets, by title.
    std::map<std::string, std::string> myIds() {
        ask(&Store::myItemList);
        std::map<std::string, std::string> ids;
        for (const auto& set : sets) ids[set->getTitle().asString()] = set->getDocumentID();
        return ids;
    }

    /// Likes the set from no likes, and ends this process once the store holds the like, before its answer reaches the
    /// rendering thread.
    void likeAndKillOnceStored(const std::string& id) {
        store->setLikeItem(id, 0);
        const std::string sql = QXStringUtils::format(
            "SELECT 1 FROM documents WHERE id = ? AND json_extract(members, '$.like_count_%d') = 1",
            QXDate::Create()->getYear());
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (firebase::LocalBackend::run(sql, {id}).empty() && std::chrono::steady_clock::now() < end) {
            std::this_thread::yield();
        }
        std::raise(SIGKILL);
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

TEST_F(ZRNDatabaseManagerTest, EachWriteOfAScreenHearsItsOwnOutcomeOnce) {
    drive::signInAs();
    ask(&Store::uploadItemData, makeSet("old"));
    ask(&Store::myItemList);
    const RefPtr set = sets.at(0);
    const std::string id = set->getDocumentID();
    set->setTitle(Value("new"));
    set->removeLikeCounts();

    std::vector<std::string> heard;
    const auto note = [&heard](std::string write) {
        return [&heard, write](auto, QXError* error) { heard.push_back(write + (error ? " refused" : "")); };
    };
    // All in flight at once, and all but the upload on one document.
    store->setLikeItem(id, 4, &screen, note("like"));
    store->editItemData(set, &screen, note("edit"));
    store->setDislikeItem(id, 5, &screen, note("dislike"));
    store->uploadItemData(nullptr, &screen, note("upload"));
    store->deleteItemData("missing", &screen, note("delete"));
    waitForStore();
    EXPECT_THAT(heard, UnorderedElementsAre("like", "edit", "dislike", "upload refused", "delete"));
    EXPECT_THAT(ranking("", "isEqualTo", 4), ElementsAre("new"));
    EXPECT_TRUE(store->isVoteLikeItem(id) && store->isVoteDislikeItem(id));
}

// A set that was never stored has no document to count a vote in: the vote is refused before it is sent, and told as
// such, not as a device out of room; the device notes nothing.
TEST_F(ZRNDatabaseManagerTest, AVoteForASetWithNoDocumentIsRefusedAsSuchAndNotedNowhere) {
    drive::signInAs();
    std::vector<std::string> notices;
    const auto note = [&notices](auto, QXError* error) {
        notices.push_back(ZRNItemDetailController::noticeOf(error, "stored"));
    };
    store->setLikeItem("", 4, &screen, note);
    store->setDislikeItem("", 4, &screen, note);
    waitForStore();
    const std::string unshared = "This set has not been shared, so the vote was not sent.";
    EXPECT_THAT(notices, ElementsAre(unshared, unshared));
    EXPECT_FALSE(store->isVoteLikeItem("") || store->isVoteDislikeItem(""));
}

// A title or an entry that holds a NUL, or bytes that are not UTF-8, can never be stored: the change is refused before
// it is sent, and the notice says what is wrong rather than asking for a try later.
TEST_F(ZRNDatabaseManagerTest, ASetWhoseTextsHoldANulOrAreNotUtf8IsRefusedAtOnceAndToldWhy) {
    using namespace std::string_literals;
    drive::signInAs();
    ask(&Store::uploadItemData, makeSet("kept"));
    ask(&Store::myItemList);
    ASSERT_EQ(sets.size(), 1U);
    const RefPtr stored = sets.at(0);
    std::vector<std::string> notices;
    const auto note = [&notices](auto, QXError* error) {
        notices.push_back(ZRNItemDetailController::noticeOf(error, "stored"));
    };
    store->uploadItemData(makeSet("a\0b"s), &screen, note);
    store->uploadItemData(makeSet("\xC3("s), &screen, note);
    store->uploadItemData(makeSet("fine", {"one", "t\0wo"s}), &screen, note);
    stored->setTitle(Value("\xFF"s));
    store->editItemData(stored, &screen, note);
    waitForStore();
    const std::string unstorable =
        "The text holds a character that cannot be stored (a NUL, or bytes that are not "
        "UTF-8), so the change was not sent. Remove it and try again.";
    EXPECT_THAT(notices, ElementsAre(unstorable, unstorable, unstorable, unstorable));
    EXPECT_THAT(ask(&Store::myItemList), ElementsAre("kept"));
}

template <class Completions>
concept AnswersAgain = requires(Completions& completions) {
    completions.call(std::string());
};
template <class Completions>
concept AnswersOnce = requires(Completions& completions) {
    completions.callOnce(std::string());
};
// A write's completion that is called as a shared one would stay for ever; a shared one that is called once would be
// lost to the next reply.
static_assert(AnswersAgain<SharedCompletions<ZRNItemData>> && !AnswersOnce<SharedCompletions<ZRNItemData>>);
static_assert(AnswersOnce<OneShotCompletions<ZRNItemData>> && !AnswersAgain<OneShotCompletions<ZRNItemData>>);

TEST_F(ZRNDatabaseManagerTest, AWriteWhoseScreenHasGoneIsHeardOnceWhereItSaidAndAGoneSetIsToldAsSuch) {
    struct GoneSets : QXObject {
        void note(Ref* id) { ids.push_back(kindCast<QXValue>(id)->asString()); }
        std::vector<std::string> ids;
    } gone;
    QXNotificationCenter::Instance()->addObserver(&gone, &GoneSets::note, ZRNNotificationName::setDeleted);
    drive::signInAs();
    ask(&Store::uploadItemData, makeSet("set"));
    ask(&Store::myItemList);
    const RefPtr set = sets.at(0);
    const std::string id = set->getDocumentID();

    std::vector<std::string> heard;
    const auto note = [&heard](std::string write) {
        const auto tell = [&heard, write](const char* by) {
            return [&heard, write, by](auto, QXError* error) {
                const bool isGone = error && error->code() == QXFBFSErrorCode::missingDocument;
                heard.push_back(write + " " + by + (isGone ? " gone" : error ? " refused" : ""));
            };
        };
        return ZRNWriteCompletion(tell("heard"), tell("unheard"));
    };
    const auto writeAndLeave = [&](const std::function<void()>& write) {
        write();
        store->removeBlock(&screen);
        waitForStore();
    };
    writeAndLeave([&] { store->setLikeItem(id, 4, &screen, note("like")); });
    writeAndLeave([&] { store->editItemData(set, &screen, note("edit")); });
    EXPECT_THAT(gone.ids, IsEmpty());
    writeAndLeave([&] { store->deleteItemData(id, &screen, note("delete")); });
    EXPECT_THAT(gone.ids, ElementsAre(id));
    // Now that the set is gone.
    writeAndLeave([&] { store->setDislikeItem(id, 5, &screen, note("dislike")); });
    store->editItemData(set, &screen, note("edit"));
    waitForStore();
    EXPECT_THAT(heard, ElementsAre("like unheard", "edit unheard", "delete unheard", "dislike unheard gone",
                                   "edit heard gone"));
    EXPECT_THAT(gone.ids, ElementsAre(id, id, id));
    EXPECT_FALSE(store->isVoteDislikeItem(id));
    QXNotificationCenter::Instance()->removeAllObservers(&gone);
}

// The note of a vote and the vote itself take a write each, of the settings file and of the store's log; with little
// room left, either may be the one that fits.
TEST_F(ZRNDatabaseManagerTest, AVoteIsNotedOnTheDeviceExactlyWhenItIsStoredWhateverRoomIsLeft) {
    drive::signInAs();
    ask(&Store::uploadItemData, makeSet("set"));
    ask(&Store::myItemList);
    const std::string id = sets.at(0)->getDocumentID();
    const std::string flag =
        QXStringUtils::format("zrn.database.user.key.set_like_item_%s_%d", id.c_str(), QXDate::Create()->getYear());
    auto* defaults = QXUserDefaults::Instance();
    const auto storedCount = [&] {
        ask(&Store::myItemList);
        return sets.at(0)->currentYearLikeCount();
    };

    std::set<bool> outcomes;
    // Without the setting, the note fits where the vote does not; behind it, the other way round.
    for (const size_t setting : {0, 32 << 10}) {
        defaults->setStringForKey("large", std::string(setting, 'x'));
        for (rlim_t room = 4 << 10; room <= 64 << 10; room += 4 << 10) {
            defaults->setBoolForKey(flag, false);
            ASSERT_TRUE(defaults->synchronize());
            firebase::LocalBackend::run("PRAGMA wal_checkpoint(TRUNCATE)");
            const int before = storedCount();
            {
                const support::FullDisk disk(room);
                store->setLikeItem(id, before, &screen, keep());
                waitForStore();
            }
            const bool refused = failed;
            // As after a restart.
            UserDefault::getInstance()->reload();
            const bool stored = storedCount() == before + 1;
            EXPECT_EQ(store->isVoteLikeItem(id), stored) << room << " bytes, setting of " << setting;
            EXPECT_EQ(refused, !stored) << room << " bytes, setting of " << setting;
            outcomes.insert(stored);
        }
    }
    EXPECT_THAT(outcomes, ElementsAre(false, true));
}

class VoteOnASmallDiskTest : public ZRNDatabaseManagerTest {
protected:
    // Before the launch, which starts threads.
    VoteOnASmallDiskTest() : disk(dataDirectory(), "4m") {}

    static std::string flagOf(bool likes, const std::string& id) {
        return QXStringUtils::format("zrn.database.user.key.set_%s_item_%s_%d", likes ? "like" : "dislike", id.c_str(),
                                     QXDate::Create()->getYear());
    }

    /// From the count shown, with its outcome kept.
    void castVote(bool likes, const std::string& id, int shown) {
        if (likes) {
            store->setLikeItem(id, shown, &screen, keep());
        } else {
            store->setDislikeItem(id, shown, &screen, keep());
        }
    }

    /// The id of a set of the signed-in user's.
    std::string uploadSet() {
        drive::signInAs();
        ask(&Store::uploadItemData, makeSet("set"));
        return myIds().at("set");
    }

    /// Where there is none, says why in one line.
    bool hasSmallDisk() const {
        if (!disk.isMounted()) std::cout << disk.unavailable() << '\n';
        return disk.isMounted();
    }

    support::SmallDisk disk;
};

// Here the settings file, the store and its log all take their room from one disk. What a refused write took of it
// is what taking the note back needs, and it can be given back only where the log holds nothing that the store's file
// has yet to take in, as after a checkpoint; otherwise the next start settles the vote.
TEST_F(VoteOnASmallDiskTest, AVoteAndItsNoteAgreeOnADiskThatEveryFileShares) {
    if (!hasSmallDisk()) return;
    const std::string id = uploadSet();
    auto* defaults = QXUserDefaults::Instance();

    std::set<bool> outcomes;
    for (const bool isLogEmptied : {false, true}) {
        for (const bool likes : {true, false}) {
            const char* vote = likes ? "like" : "dislike";
            const std::string flag = flagOf(likes, id);
            for (uint64_t room = 4 << 10; room <= 68 << 10; room += 2 << 10) {
                const std::string where = QXStringUtils::format("%s with %llu bytes free and the log %s", vote,
                                                                static_cast<unsigned long long>(room),
                                                                isLogEmptied ? "emptied" : "as it came");
                disk.leave(UINT64_MAX);
                defaults->setBoolForKey(flag, false);
                ASSERT_TRUE(defaults->synchronize());
                const int before = storedCount(id);
                if (isLogEmptied) firebase::LocalBackend::run("PRAGMA wal_checkpoint(TRUNCATE)");
                disk.leave(room);
                castVote(likes, id, before);
                waitForStore();
                const bool refused = failed;

                disk.leave(UINT64_MAX);
                // As after a restart, which settles what could not be saved.
                UserDefault::getInstance()->reload();
                if (!isLogEmptied) {
                    store->settlePendingVotes();
                    waitForStore();
                }
                const bool stored = storedCount(id) == before + (likes ? 1 : -1);
                EXPECT_EQ(likes ? store->isVoteLikeItem(id) : store->isVoteDislikeItem(id), stored) << where;
                EXPECT_EQ(refused, !stored) << where;
                outcomes.insert(stored);
            }
        }
    }
    EXPECT_THAT(outcomes, ElementsAre(false, true));
}

// How far a vote had come when its process ended, and whether the store holds it.
TEST_F(ZRNDatabaseManagerTest, AVoteWhoseAnswerItsProcessNeverHeardIsSettledAtTheNextStart) {
    drive::signInAs();
    const int year = QXDate::Create()->getYear();
    const auto flag = [year](const char* vote, const std::string& id) {
        return QXStringUtils::format("zrn.database.user.key.set_%s_item_%s_%d", vote, id.c_str(), year);
    };
    if (restartCount() == 0) {
        for (const char* title : {"quit", "killed", "stored"}) ask(&Store::uploadItemData, makeSet(title));
        // As an earlier version noted a vote, with nothing pending.
        QXUserDefaults::Instance()->setBoolForKey(flag("dislike", myIds().at("stored")), true);
        ASSERT_TRUE(QXUserDefaults::Instance()->synchronize());
        return restart();
    }

    const auto ids = myIds();
    if (restartCount() == 1) {
        const auto quitWhileItWaits = [&] {
            const support::HeldStore held;
            store->setLikeItem(ids.at("quit"), 0);
            QVApplication::Instance()->exitApplication();
        };
        EXPECT_EXIT(quitWhileItWaits(), testing::ExitedWithCode(0), "");

        const auto killWhileItWaits = [&] {
            const support::HeldStore held;
            store->setDislikeItem(ids.at("killed"), 0);
            std::raise(SIGKILL);
        };
        EXPECT_EXIT(killWhileItWaits(), testing::KilledBySignal(SIGKILL), "");

        EXPECT_EXIT(likeAndKillOnceStored(ids.at("stored")), testing::KilledBySignal(SIGKILL), "");
        return restart();
    }

    store->settlePendingVotes();
    waitForStore();
    EXPECT_FALSE(store->isVoteLikeItem(ids.at("quit")));
    EXPECT_EQ(storedCount(ids.at("quit")), 0);
    EXPECT_FALSE(store->isVoteDislikeItem(ids.at("killed")));
    EXPECT_EQ(storedCount(ids.at("killed")), 0);
    EXPECT_TRUE(store->isVoteLikeItem(ids.at("stored")));
    EXPECT_EQ(storedCount(ids.at("stored")), 1);
    EXPECT_TRUE(store->isVoteDislikeItem(ids.at("stored")));

    // Offered again, it counts.
    store->setLikeItem(ids.at("quit"), 0);
    waitForStore();
    UserDefault::getInstance()->reload();
    store->settlePendingVotes();
    waitForStore();
    EXPECT_TRUE(store->isVoteLikeItem(ids.at("quit")));
    EXPECT_EQ(storedCount(ids.at("quit")), 1);
}

// Another device votes on the set after this one's vote, whose answer this process never heard: it counts once,
// whatever the count is now, and a vote that never reached the store is offered again.
TEST_F(ZRNDatabaseManagerTest, AVoteWhoseAnswerWasNeverHeardCountsOnceWhateverAnotherDeviceVotedSince) {
    drive::signInAs();
    const int year = QXDate::Create()->getYear();
    const struct {
        const char* set;
        bool isStored;
        // What the other device writes, from the count it was shown.
        int otherCount;
    } cases[] = {{"stored, then liked elsewhere", true, 2},
                 {"stored, then disliked elsewhere", true, 0},
                 {"never stored, then liked elsewhere to its count", false, 1}};
    const struct {
        const char* language;
        bool kills;
    } ends[] = {{"en", true}, {"en", false}, {"ko", true}, {"ko", false}};
    const auto where = [](const auto& end, const auto& vote) {
        return QXStringUtils::format("%s, %s, in %s", vote.set, end.kills ? "killed" : "quit", end.language);
    };
    const auto setTitle = [](const auto& end, const auto& vote) {
        return QXStringUtils::format("%s %s %s", vote.set, end.kills ? "killed" : "quit", end.language);
    };
    if (restartCount() == 0) {
        for (const auto& end : ends) {
            setLanguage(end.language);
            for (const auto& vote : cases) ask(&Store::uploadItemData, makeSet(setTitle(end, vote)));
        }
        return restart();
    }

    std::map<std::string, std::string> ids;
    for (const auto& end : ends) {
        setLanguage(end.language);
        for (const auto& [title, id] : myIds()) ids[title] = id;
    }
    if (restartCount() == 1) {
        for (const auto& end : ends) {
            setLanguage(end.language);
            // The stored votes reach the store before the process ends, and the other waits behind a held worker. The
            // rendering thread hears no answer meanwhile.
            const auto voteAndEnd = [&] {
                std::vector<std::string> stored;
                for (const auto& vote : cases) {
                    if (!vote.isStored) {
                        engine::jni::Method::findStatic("com/qorvex/testing/BackendProbe", "holdWorkerAfterItsWork",
                                                        "()V")
                            .call();
                    }
                    store->setLikeItem(ids.at(setTitle(end, vote)), 0);
                    if (vote.isStored) stored.push_back(ids.at(setTitle(end, vote)));
                }
                const std::string sql = QXStringUtils::format(
                    "SELECT 1 FROM documents WHERE id IN (?, ?) AND json_extract(members, '$.like_count_%d') = 1",
                    year);
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
                while (firebase::LocalBackend::run(sql, {stored.at(0), stored.at(1)}).size() < 2 &&
                       std::chrono::steady_clock::now() < deadline) {
                    std::this_thread::yield();
                }
                if (end.kills) std::raise(SIGKILL);
                QVApplication::Instance()->exitApplication();
            };
            if (end.kills) {
                EXPECT_EXIT(voteAndEnd(), testing::KilledBySignal(SIGKILL), "") << end.language;
            } else {
                EXPECT_EXIT(voteAndEnd(), testing::ExitedWithCode(0), "") << end.language;
            }
        }
        return restart();
    }

    // The other device's votes, and then the start.
    for (const auto& end : ends) {
        setLanguage(end.language);
        for (const auto& vote : cases) {
            QXFirebaseFirestore::Instance()->updateData(Store::itemsCollectionPath(), ids.at(setTitle(end, vote)),
                                                        ZRNItemData::likeCountKey(year), Value(vote.otherCount));
        }
    }
    waitForStore();
    store->settlePendingVotes();
    waitForStore();
    for (const auto& end : ends) {
        setLanguage(end.language);
        for (const auto& vote : cases) {
            const std::string id = ids.at(setTitle(end, vote));
            EXPECT_EQ(store->isVoteLikeItem(id), vote.isStored) << where(end, vote);
            EXPECT_EQ(storedCount(id), vote.otherCount) << where(end, vote);
            if (vote.isStored) continue;
            // Offered again, it counts.
            store->setLikeItem(id, vote.otherCount);
            waitForStore();
            EXPECT_TRUE(store->isVoteLikeItem(id)) << where(end, vote);
            EXPECT_EQ(storedCount(id), vote.otherCount + 1) << where(end, vote);
        }
    }
    // Settled, no note waits for its write.
    EXPECT_THAT(firebase::LocalBackend::run("SELECT id FROM applied_writes WHERE kept = 1"), IsEmpty());
}

// The disk fills once the note is saved, before the vote reaches the store, and stays full over the next start: each
// start shows the truth, and the one after the disk has room again remembers it.
TEST_F(VoteOnASmallDiskTest, AVoteRefusedByADiskThatFilledAfterItsNoteIsOfferedAgainAtEveryStart) {
    if (!hasSmallDisk()) return;
    const std::string id = uploadSet();
    auto* defaults = QXUserDefaults::Instance();
    const auto isNoted = [&](bool likes) { return likes ? store->isVoteLikeItem(id) : store->isVoteDislikeItem(id); };

    std::set<bool> outcomes;
    for (const bool likes : {true, false}) {
        const char* vote = likes ? "like" : "dislike";
        const std::string flag = flagOf(likes, id);
        for (uint64_t room = 0; room <= 24 << 10; room += 2 << 10) {
            const std::string where =
                QXStringUtils::format("%s with %llu bytes free", vote, static_cast<unsigned long long>(room));
            disk.leave(UINT64_MAX);
            defaults->setBoolForKey(flag, false);
            ASSERT_TRUE(defaults->synchronize());
            const int before = storedCount(id);
            {
                const support::HeldStore held;
                castVote(likes, id, before);
                disk.leave(room);
            }
            waitForStore();
            const bool refused = failed;
            const bool stored = storedCount(id) == before + (likes ? 1 : -1);
            EXPECT_EQ(refused, !stored) << where;
            EXPECT_EQ(isNoted(likes), stored) << where;
            // A start on the full disk.
            UserDefault::getInstance()->reload();
            store->settlePendingVotes();
            waitForStore();
            EXPECT_EQ(isNoted(likes), stored) << where << ", at a start on the full disk";
            // And one once it has room.
            disk.leave(UINT64_MAX);
            UserDefault::getInstance()->reload();
            store->settlePendingVotes();
            waitForStore();
            EXPECT_EQ(isNoted(likes), stored) << where << ", at a start with room";
            UserDefault::getInstance()->reload();
            EXPECT_EQ(isNoted(likes), stored) << where << ", as saved";
            outcomes.insert(stored);
        }
    }
    EXPECT_THAT(outcomes, ElementsAre(false, true));
}

// A start that cannot read the store leaves an earlier vote pending. The other vote on that set, cast meanwhile from
// the count that holds the first, changes the count but not what the first is judged by.
TEST_F(ZRNDatabaseManagerTest, AVoteLeftPendingByAStartThatCouldNotReadTheStoreIsNotJudgedByACountChangedSince) {
    drive::signInAs();
    if (restartCount() == 0) {
        ask(&Store::uploadItemData, makeSet("set"));
        EXPECT_EXIT(likeAndKillOnceStored(myIds().at("set")), testing::KilledBySignal(SIGKILL), "");
        return restart();
    }

    const std::string id = myIds().at("set");
    if (restartCount() == 1) {
        // The store cannot tell of applied writes while the start settles.
        firebase::LocalBackend::run("ALTER TABLE applied_writes RENAME TO applied_writes_away");
        store->settlePendingVotes();
        waitForStore();
        firebase::LocalBackend::run("ALTER TABLE applied_writes_away RENAME TO applied_writes");
        EXPECT_TRUE(store->isVoteLikeItem(id));
        const int shown = storedCount(id);
        EXPECT_EQ(shown, 1);
        // Sent at once: the like waits for nothing that this changes.
        replyCount = 0;
        store->setDislikeItem(id, shown, &screen, keep());
        drive::deliverRepliesUntil([&] { return replyCount > 0; });
        EXPECT_FALSE(failed);
        EXPECT_EQ(storedCount(id), 0);
        return restart();
    }

    store->settlePendingVotes();
    waitForStore();
    // The like is in the count that the dislike took one from: offered again, it would count twice.
    EXPECT_TRUE(store->isVoteLikeItem(id));
    EXPECT_TRUE(store->isVoteDislikeItem(id));
}

// The store forgets the id of a settled vote only once the settled note is on the disk: a later start that finds the
// note still pending asks after the id again.
TEST_F(ZRNDatabaseManagerTest, AStartWhoseSettlingCannotBeSavedLeavesTheVoteToTheNext) {
    drive::signInAs();
    if (restartCount() == 0) {
        ask(&Store::uploadItemData, makeSet("set"));
        EXPECT_EXIT(likeAndKillOnceStored(myIds().at("set")), testing::KilledBySignal(SIGKILL), "");
        return restart();
    }

    const std::string id = myIds().at("set");
    if (restartCount() == 1) {
        // The settings file cannot be replaced, so that what the start settles stays in memory.
        const std::filesystem::path saving = UserDefault::getInstance()->getFilePath() + ".saving";
        std::filesystem::create_directory(saving);
        store->settlePendingVotes();
        waitForStore();
        EXPECT_TRUE(store->isVoteLikeItem(id));
        std::filesystem::remove(saving);
        return restart();
    }

    store->settlePendingVotes();
    waitForStore();
    EXPECT_TRUE(store->isVoteLikeItem(id));
    EXPECT_EQ(storedCount(id), 1);
}

// A note of an older version names the count that its vote wrote, and no write.
TEST_F(ZRNDatabaseManagerTest, AVoteNotedByAnOlderVersionIsJudgedByTheCountItWrote) {
    drive::signInAs();
    const int year = QXDate::Create()->getYear();
    const auto flag = [year](const std::string& id) {
        return QXStringUtils::format("zrn.database.user.key.set_like_item_%s_%d", id.c_str(), year);
    };
    if (restartCount() == 0) {
        for (const char* title : {"stored", "lost"}) ask(&Store::uploadItemData, makeSet(title));
        const auto ids = myIds();
        QXFirebaseFirestore::Instance()->updateData(Store::itemsCollectionPath(), ids.at("stored"),
                                                    ZRNItemData::likeCountKey(year), Value(1));
        waitForStore();
        ValueMap pending;
        for (const auto& [title, id] : ids) {
            QXUserDefaults::Instance()->setBoolForKey(flag(id), true);
            pending[flag(id)] = Value(ValueMap{{"collection", Value(Store::itemsCollectionPath())},
                                               {"document", Value(id)},
                                               {"field", Value(ZRNItemData::likeCountKey(year))},
                                               {"count", Value(1)}});
        }
        QXUserDefaults::Instance()->setValue("zrn.database.user.key.pending_votes", Value(pending));
        ASSERT_TRUE(QXUserDefaults::Instance()->synchronize());
        return restart();
    }

    const auto ids = myIds();
    store->settlePendingVotes();
    waitForStore();
    EXPECT_TRUE(store->isVoteLikeItem(ids.at("stored")));
    EXPECT_FALSE(store->isVoteLikeItem(ids.at("lost")));
    EXPECT_TRUE(QXUserDefaults::Instance()->valueForKey("zrn.database.user.key.pending_votes").isNone());
}

}  // namespace
}  // namespace community
