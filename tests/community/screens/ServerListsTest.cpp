#include <functional>
#include <iostream>

#include "tests/community/screens/SharedSetsTest.h"
#include "tests/support/CommunityServer.h"

namespace community {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr char player[] = "ana";
constexpr char password[] = "ana's secret";

/// The search screen of a game whose shared sets are on a community server of the test's own, as the data folder's
/// account of it, ana.
class ServerListsTest : public SharedSetsTest {
protected:
    ServerListsTest() {
        if (!server.isAvailable()) {
            std::cout << "Unchecked: PostgreSQL 15 is not installed, and cannot be on this machine\n";
            return;
        }
        isUp = server.start() && server.addPlayer(player, password);
        EXPECT_TRUE(isUp) << server.log();
        settings = server.settings();
        support::CommunityServer::writeAccount(dataDirectory(), player, password);
    }

    void searchFood() {
        typeAt(searchField, "food");
        tap(searchButton);
    }

    support::CommunityServer server;
    bool isUp = false;
};

// A search that the server cannot answer (stopped, so that it refuses the connection; stopped where it stands, so that
// the request times out; or refusing the player's read) says why on the screen, never as an empty result; the next
// search that it answers lists the set again.
TEST_F(ServerListsTest, ASearchThatTheServerDoesNotAnswerSaysWhy) {
    if (!isUp) return;
    ASSERT_TRUE(server.psql(player, password,
                            "SELECT community.add_document('" + ZRNDatabaseManager::itemsCollectionPath() +
                                R"(', 'z1', '{"title": "Lunch", "uid": "ana", "tags": ["food"]}'))"))
        << server.log();
    enter(ZRNMenuValue::search);
    searchFood();
    ASSERT_THAT(listed(), ElementsAre("Lunch"));

    constexpr char unreachable[] =
        "The list could not be loaded: the community server could not be reached, or did "
        "not answer in time. Try again later.";
    const std::string readRule = "SELECT ON community.readable_documents";
    const struct {
        const char* what;
        std::function<bool()> fail;
        std::function<bool()> mend;
        const char* told;
    } cases[] = {
        {"stopped", [&] { return server.stop(); }, [&] { return server.startAgain(); }, unreachable},
        {"not answering", [&] { return server.pause(); }, [&] { return server.resume(); }, unreachable},
        {"refusing", [&] { return server.adminPsql("REVOKE " + readRule + " FROM ladder_player"); },
         [&] { return server.adminPsql("GRANT " + readRule + " TO ladder_player"); },
         "The list could not be loaded: the community server did not allow it."},
    };
    for (const auto& [what, fail, mend, told] : cases) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(fail()) << server.log();
        tap(searchButton);
        const bool isTold = shows(told);
        const bool isPlaceholderShown = list()->showsPlaceholder();
        const auto found = listed();
        ASSERT_TRUE(mend()) << server.log();
        EXPECT_TRUE(isTold);
        EXPECT_FALSE(isPlaceholderShown);
        EXPECT_THAT(found, IsEmpty());

        tap(searchButton);
        EXPECT_FALSE(shows(told));
        EXPECT_THAT(listed(), ElementsAre("Lunch"));
    }
}

}  // namespace
}  // namespace community
