/*
 * Checks the codes derived from a uid, the games after which an interstitial appears, and what
 * analytics prepares and records. The code tests pin fixed numbers and then compare the game's
 * derivation with the one the community server makes in SQL. The others look at effects: calls in
 * the journal, the state of the realtime database, and rows in the local backend.
 */
#include <iostream>

#include "community/data/ZRNAnalyticsManager.h"
#include "community/data/ZRNConfig.h"
#include "community/data/ZRNGlobal.h"
#include "platform/firebase/backend/LocalBackend.h"
#include "qorvex/firebase/auth/QXFirebaseAuth.h"
#include "qorvex/firebase/database/QXFirebaseDatabase.h"
#include "service/core/ZRCConfiguration.h"
#include "tests/support/CommunityServer.h"
#include "tests/support/CommunityTest.h"
#include "tests/support/Shell.h"

namespace community {
namespace {

using testing::ElementsAre;

class ZRNGlobalTest : public support::CommunityTest {
protected:
    std::vector<int> gamesWithInterstitial(ZRCServiceCode code) {
        ZRCConfiguration::Instance()->prepareService(code);
        ZRNConfig::Instance()->preparePlusService();
        // A new object for each run, so that the count of ended games starts afresh.
        ZRNGlobal global;
        std::vector<int> games;
        for (int game = 1; game <= 12; ++game) {
            // The journal keeps entries from earlier games, so a game is credited only when the
            // number of entries grows during it.
            const auto before = std::ranges::count(journal(), "showInterstitial");
            global.addInGameEndCount();
            if (std::ranges::count(journal(), "showInterstitial") > before) games.push_back(game);
        }
        return games;
    }
};

TEST_F(ZRNGlobalTest, CodesMatchThoseAlreadyStored) {
    // Stored records are found by these numbers, so a change in the derivation would cut users off
    // from their data.
    EXPECT_EQ(ZRNGlobal::userCodeHashNumber("abc"), "2083");
    EXPECT_EQ(ZRNGlobal::userCodeHashNumber(""), "0");
    // A byte past ASCII counts as a negative char. The result, just below 2^31, still comes out as
    // a positive number.
    EXPECT_EQ(ZRNGlobal::userCodeHashNumber("\x80"), "2147483552");
    EXPECT_EQ(ZRNGlobal::sharedCodeHashNumber(0, "abc"), "5867555");

    drive::signInAs("u1");
    EXPECT_EQ(ZRNGlobal::userCodeHashNumber(), "1681");
    EXPECT_EQ(ZRNGlobal::sharedCodeHashNumber(1), "84625");
    ASSERT_TRUE(QXFirebaseAuth::Instance()->signOut());
    // No user gives an empty code, unlike an empty uid, which gives "0".
    EXPECT_EQ(ZRNGlobal::userCodeHashNumber(), "");
    EXPECT_EQ(ZRNGlobal::sharedCodeHashNumber(1), "");
}

// The community server holds each player to the codes that the game derives from the player's uid, with a derivation of
// its own in SQL: it gives the game's user code and the share code of every save slot, for uids of plain letters and of
// bytes past ASCII, which the game sign-extends.
TEST_F(ZRNGlobalTest, TheServerDerivesEachCodeAsTheGameDoes) {
    support::CommunityServer server;
    if (!server.isAvailable()) {
        std::cout << "Unchecked: PostgreSQL 15 is not installed, and cannot be on this machine\n";
        // Returns without a failure, so a pass on such a machine says nothing about the server.
        return;
    }
    ASSERT_TRUE(server.start()) << server.log();
    const std::string uids[] = {"",     "abc",           "alice",
                                "bob",  "player-3f9a0c", "Zz9_.-" + std::string(57, 'w'),
                                "점심", "Ünïcø",         "\xF0\x9F\x98\x80 x"};
    std::string sql =
        "SELECT community.code_of(uid) || ' ' || array_to_string(community.share_codes_of(uid), ' ') "
        "FROM unnest(ARRAY[";
    std::string expected;
    for (const std::string& uid : uids) {
        // Dollar quoting spares the uids any escaping, as long as none contains $uid$. Comparing
        // addresses finds the first element, which takes no comma.
        sql += (&uid == uids ? "$uid$" : ", $uid$") + uid + "$uid$";
        expected += ZRNGlobal::userCodeHashNumber(uid);
        // One line per uid: the user code, then nine share codes for slots 0 to 8, separated by
        // spaces as in the SQL.
        for (int slot = 0; slot <= 8; ++slot) expected += ' ' + ZRNGlobal::sharedCodeHashNumber(slot, uid);
        expected += '\n';
    }
    // The ordinality keeps the rows in the order of the array, which the line-by-line comparison
    // relies on.
    sql += "]::text[]) WITH ORDINALITY AS uids (uid, place) ORDER BY place;";
    // The quoted 'SQL' stops the shell from expanding $uid$, and ON_ERROR_STOP turns an SQL error
    // into a non-zero status.
    const auto run = support::runShell(server.administratorPsql() + " --set ON_ERROR_STOP=1 <<'SQL'\n" + sql + "\nSQL");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, expected);
}

TEST_F(ZRNGlobalTest, EveryFifthGameBringsAnInterstitial) {
    // Service 1007 also shows one after the first game; 1003 waits for the fifth.
    EXPECT_THAT(gamesWithInterstitial(1007), ElementsAre(1, 5, 10));
    EXPECT_THAT(gamesWithInterstitial(1003), ElementsAre(5, 10));
}

TEST_F(ZRNGlobalTest, AnalyticsPreparesTheRealtimeDatabase) {
    ASSERT_FALSE(QXFirebaseDatabase::Instance()->canUseDatabase());
    ZRNAnalyticsManager::Instance()->prepareFirebase();
    EXPECT_TRUE(QXFirebaseDatabase::Instance()->canUseDatabase());
}

TEST_F(ZRNGlobalTest, EventsNameTheirService) {
    ZRNConfig::Instance()->preparePlusService();
    ZRNAnalyticsManager::Instance()->logEvent("open");
    // The event is written some time after logEvent returns, so the query is repeated until the
    // row with the service suffix appears.
    EXPECT_TRUE(runUntil([] {
        return !firebase::LocalBackend::run("SELECT 1 FROM analytics_events WHERE name = 'open_SC1007'").empty();
    }));
}

}  // namespace
}  // namespace community
