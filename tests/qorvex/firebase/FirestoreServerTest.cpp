#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <tuple>

#include "platform/engine/jni/JavaMethod.h"
#include "qorvex/firebase/QXFirebase.h"
#include "qorvex/firebase/auth/QXFBAuthUser.h"
#include "qorvex/firebase/auth/QXFirebaseAuth.h"
#include "qorvex/firebase/firestore/QXFBFSQuery.h"
#include "qorvex/firebase/firestore/QXFBFSQuerySnapshot.h"
#include "qorvex/firebase/firestore/QXFBFSValue.h"
#include "qorvex/firebase/firestore/QXFBFSValueGeoPoint.h"
#include "qorvex/firebase/firestore/QXFirebaseFirestore.h"
#include "qorvex/formats/json/QXJson.h"
#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/foundation/values/QXError.h"
#include "tests/support/BusyProcessor.h"
#include "tests/support/CommunityServer.h"
#include "tests/support/CuttingRelay.h"
#include "tests/support/FrameworkTest.h"
#include "tests/support/SecretService.h"
#include "tools/drive/SampleCommunity.h"

namespace qorvex {
namespace {

using drive::waitForStore;

constexpr char player[] = "ana";
constexpr char password[] = "ana's secret";
constexpr char otherPlayer[] = "bob";
constexpr char otherPassword[] = "bob's secret";
/// What a collection's name begins with in the SQLite file: a name that the server keeps no collection of.
constexpr char localPrefix[] = "local_";
/// How long the game waits for the server while it makes a connection, as the README says.
constexpr auto connectionSeconds = std::chrono::seconds(5);

/// A loopback port whose listener never takes a connection off its queue, which holds one: the system makes the first
/// connection, which then hears nothing, as from a server that hangs; once that place is taken, the next connection
/// is not answered at all, as by a server whose machine is gone.
class SilentPort {
public:
    SilentPort() {
        listening_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = loopback(0);
        socklen_t length = sizeof address;
        if (listening_ < 0 || bind(listening_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listening_, 0) != 0 || getsockname(listening_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
    }
    ~SilentPort() {
        for (int descriptor : {listening_, filler_})
            if (descriptor >= 0) close(descriptor);
    }
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;

    /// 0 where it could not listen.
    int port() const { return port_; }

    /// Takes the queue's one place, unless a connection holds it already.
    void fill() {
        filler_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        const sockaddr_in address = loopback(port_);
        (void)connect(filler_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }

private:
    static sockaddr_in loopback(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        return address;
    }

    int listening_ = -1;
    int filler_ = -1;
    int port_ = 0;
};

/// The same writes and the same query shapes, of every kind that the community sends, on the SQLite file and on a real
/// community server: each gives the same documents in the same order on both.
class FirestoreServerTest : public support::FrameworkTest {
protected:
    FirestoreServerTest() {
        launchesInSetUp = false;
        // The desktop's own Secret Service is not this test's to fill; a test that wants one starts its own.
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

    static QXFirebaseFirestore& bridge() { return *QXFirebaseFirestore::Instance(); }

    static RefMap<Ref> fields(const std::string& json) {
        return QXFirebaseFirestore::fieldsWithValues(QXJson::valueFromString(json).asMap());
    }

    /// From a JSON list of [operation, field, value].
    static QXFBFSQuery* where(const std::string& json) {
        auto* query = QXFBFSQuery::Create();
        for (const Value& condition : QXJson::valueFromString(json).asVector()) {
            const ValueVector& words = condition.asVector();
            query->queryWhereField(words[0].asString(), words[1].asString(), words[2]);
        }
        return query;
    }

    /// The "name" of each document of the reply, as one word, or "refused".
    QXFBFSBlock record(std::string& names) {
        return [&names](auto*, QXFBFSQuerySnapshot* snapshot, QXError* error) {
            names = error ? "refused" : "";
            if (!snapshot) return;
            for (const auto& document : snapshot->documents())
                names += valueAt(document->plainValues(), "name").asString();
        };
    }

    std::string find(const std::string& collection, const std::string& conditions) {
        std::string names = "(no reply)";
        bridge().query(collection, where(conditions), record(names));
        waitForStore();
        return names;
    }

    std::string findNear(const std::string& collection, QXLocationCoordinate2D centre, double kilometres) {
        std::string names = "(no reply)";
        bridge().queryGeoPoint(collection, "at", centre, kilometres, false, record(names));
        waitForStore();
        return names;
    }

    /// Starts the server with both players and points the game at it as ana; false, having said so, where none can run.
    /// The game reaches it through the relay, where one is given.
    bool startServer(support::CommunityServer& server, const std::string& authority = "",
                     support::CuttingRelay* relay = nullptr) {
        if (!server.isAvailable()) {
            std::cout << "Unchecked: PostgreSQL 15 is not installed, and cannot be on this machine\n";
            return false;
        }
        EXPECT_TRUE(server.start()) << server.log();
        EXPECT_TRUE(server.addPlayer(player, password) && server.addPlayer(otherPlayer, otherPassword)) << server.log();
        settings = server.settings(authority);
        if (relay) {
            relay->relayTo(server.port());
            const std::string direct = "127.0.0.1:" + std::to_string(server.port()) + "/";
            settings.replace(settings.find(direct), direct.size(), "127.0.0.1:" + std::to_string(relay->port()) + "/");
        }
        support::CommunityServer::writeAccount(dataDirectory(), player, password);
        launch();
        return true;
    }

    /// A set's name, unique to this run, since the server outlives it.
    static std::string uniqueTail() {
        std::string tail;
        std::mt19937 random(std::random_device{}());
        for (int letter = 0; letter < 8; ++letter) tail += static_cast<char>('A' + random() % 26);
        return tail;
    }

    std::string firstId(const std::string& collection, const std::string& name) {
        std::string id;
        bridge().query(collection, where(R"([["isEqualTo", "name", ")" + name + "\"]]"),
                       [&id](auto*, QXFBFSQuerySnapshot* snapshot, auto*) {
                           if (snapshot && !snapshot->documents().empty()) id = snapshot->documents()[0]->documentId();
                       });
        waitForStore();
        return id;
    }

    std::string isApplied(const QXFBFSWriteId& write) {
        std::string answer = "(no answer)";
        bridge().isWriteApplied(write.text, [&answer](bool applied, QXError* error) {
            answer = error ? "refused" : applied ? "applied" : "not applied";
        });
        waitForStore();
        return answer;
    }

    /// This year's like count, which a vote moves.
    static std::string likeField() { return "like_count_" + std::to_string(QXDate::Create()->getYear()); }

    /// The text with this year's like count in place of 2026's, so that a vote on it counts.
    static std::string thisYears(std::string text) {
        const std::string written = "like_count_2026", field = likeField();
        for (size_t at = text.find(written); at != std::string::npos; at = text.find(written, at + field.size()))
            text.replace(at, written.size(), field);
        return text;
    }

    /// Writes the sets and the counters under the prefix, and gives what each query shape answers, one line each. The
    /// sets are uploaded with their like counts, which the server starts as none, as the game's uploads have none:
    /// `placeCounts` puts them where the SQLite file keeps them.
    std::vector<std::string> runTable(const std::string& prefix, const std::string& tail,
                                      const std::function<void(const std::string& sets)>& placeCounts = {}) {
        const std::string sets = prefix + "items_conformance_" + tail;
        const std::string counters = prefix + "SC1_share_code_count_2026_12_" + tail;
        const char* documents[] = {
            R"({"name": "a", "uid": "ana", "title": "Lunch", "tags": ["x", "yz", "x"], "n": 5, "code": "2083",)"
            R"( "on": true, "item_category": "food", "like_count_2026": 3, "language": "en", "timestamp": 100})",
            R"({"name": "b", "uid": "ana", "title": "lunch", "tags": ["xy", 7], "n": 2.5, "code": 2083, "on": 1,)"
            R"( "item_category": "drink", "like_count_2026": 7, "language": "en", "timestamp": 300})",
            R"({"name": "c", "uid": "ana", "title": "Lunch", "tags": "x", "n": 5.0, "map": {"p": 1, "q": [2]},)"
            R"( "item_category": "food", "like_count_2026": 7, "language": "ko", "timestamp": 200})",
            R"({"name": "d", "uid": "ana", "title": "점심", "n": "9", "language": "en", "timestamp": 200,)"
            R"( "tags": [[1], {"k": "v"}]})",
            R"({"name": "e", "uid": "ana", "small": 1e-05, "n": true, "map": {"q": [2], "p": 1},)"
            R"( "like_count_2026": "7"})",
        };
        const QXLocationCoordinate2D places[] = {{37.5665, 126.978}, {37.5796, 126.977}, {37.4563, 126.7052}};
        for (size_t index = 0; index < std::size(documents); ++index) {
            auto document = fields(thisYears(documents[index]));
            if (index < std::size(places)) document["at"] = QXFBFSValueGeoPoint::Create()->init(places[index]);
            bridge().addDocumentWithData(sets, document, nullptr);
        }
        for (const char* code : {"p", "q", "r"}) {
            bridge().addDocumentWithData(
                counters,
                fields(R"({"count": 1, "share_code": ")" + std::string(code) + R"(", "name": ")" + code + "\"}"),
                nullptr);
        }
        waitForStore();
        if (placeCounts) placeCounts(sets);
        // Counters grow by one at a time: r to 3, q to 2.
        for (const char* code : {"r", "r", "q"}) {
            bridge().updateData(counters, firstId(counters, code), "count",
                                QXFBFSValue::fieldValueForIntegerIncrement(1), nullptr);
        }
        // A vote on c, by its owner: 7 to 8, the count that the game shows once it is cast, with its step; and b's
        // title merged in.
        bridge().updateVote(sets, firstId(sets, "c"), likeField(), 8, 1, nullptr);
        bridge().updateData(sets, firstId(sets, "b"), fields(R"({"title": "Lunch", "extra": [1]})"), nullptr);
        waitForStore();

        std::vector<std::string> answers;
        const std::pair<const char*, const char*> cases[] = {
            // Every kind of value and condition.
            {"[]", "abcde"},
            {R"([["isEqualTo", "n", 5]])", "ac"},
            {R"([["isEqualTo", "code", "2083"]])", "a"},
            {R"([["isEqualTo", "code", 2083]])", "b"},
            {R"([["isEqualTo", "on", true]])", "a"},
            {R"([["isEqualTo", "small", 0.00001]])", "e"},
            {R"([["isEqualTo", "map", {"q": [2], "p": 1}]])", "ce"},
            {R"([["isEqualTo", "tags", "x"]])", "c"},
            {R"([["isLessThan", "n", 5]])", "b"},
            {R"([["isLessThanOrEqualTo", "n", 5]])", "abc"},
            {R"([["isGreaterThan", "n", 2.5]])", "ac"},
            {R"([["isGreaterThanOrEqualTo", "n", 2.5]])", "abc"},
            {R"([["isGreaterThan", "title", "Lunch"]])", "d"},
            {R"([["isLessThan", "n", "9"]])", ""},
            {R"([["isGreaterThan", "n", false]])", "e"},
            {R"([["ArrayContains", "tags", 7]])", "b"},
            {R"([["ArrayContains", "tags", [1]]])", "d"},
            {R"([["ArrayContains", "tags", {"k": "v"}]])", "d"},
            {R"([["ArrayContains", "extra", 1.0]])", "b"},
            {R"([["queryOrderedByField", "n", false]])", "ebacd"},
            {R"([["queryOrderedByField", "n", true]])", "dacbe"},
            {R"([["queryLimitedTo", "", 2], ["isLessThan", "n", 9], ["queryOrderedByField", "name", true]])", "cb"},
            {R"([["queryLimitedTo", "", -1]])", ""},
            // The community's shapes: title, tag, my list, ranking by each comparator with and without a category,
            // the feed.
            {R"([["isEqualTo", "title", "Lunch"]])", "abc"},
            {R"([["ArrayContains", "tags", "x"]])", "a"},
            {R"([["isEqualTo", "uid", "ana"]])", "abcde"},
            {R"([["isLessThanOrEqualTo", "like_count_2026", 7], ["queryLimitedTo", "", 50]])", "ab"},
            {R"([["isEqualTo", "like_count_2026", 8], ["queryLimitedTo", "", 50]])", "c"},
            {R"([["isGreaterThanOrEqualTo", "like_count_2026", 7], ["queryLimitedTo", "", 1]])", "b"},
            {R"([["isGreaterThanOrEqualTo", "like_count_2026", 0], ["isEqualTo", "item_category", "food"],)"
             R"( ["queryLimitedTo", "", 50]])",
             "ac"},
            {R"([["isLessThanOrEqualTo", "like_count_2026", 7], ["isEqualTo", "item_category", "drink"],)"
             R"( ["queryLimitedTo", "", 50]])",
             "b"},
            {R"([["isEqualTo", "like_count_2026", 3], ["isEqualTo", "item_category", "food"]])", "a"},
            {R"([["isEqualTo", "like_count_2026", 8]])", "c"},
            {R"([["isLessThan", "like_count_2026", 8]])", "ab"},
            {R"([["isLessThan", "like_count_2026", 8], ["isEqualTo", "item_category", "food"]])", "a"},
            {R"([["isGreaterThan", "like_count_2026", 3], ["queryOrderedByField", "like_count_2026", true]])", "cb"},
            {R"([["isEqualTo", "language", "en"], ["queryOrderedByField", "timestamp", true],)"
             R"( ["queryLimitedTo", "", 2]])",
             "bd"},
        };
        for (const auto& [written, names] : cases) {
            const std::string conditions = thisYears(written);
            answers.push_back(conditions + " -> " + find(sets, conditions));
            EXPECT_EQ(find(sets, conditions), names) << prefix << conditions;
        }
        // Popular codes and one code's counter.
        const std::pair<const char*, const char*> counterCases[] = {
            {R"([["queryOrderedByField", "count", true], ["queryLimitedTo", "", 2]])", "rq"},
            {R"([["isEqualTo", "share_code", "q"]])", "q"},
        };
        for (const auto& [conditions, names] : counterCases) {
            answers.push_back(std::string(conditions) + " -> " + find(counters, conditions));
            EXPECT_EQ(find(counters, conditions), names) << prefix << conditions;
        }
        // A place and its distance: 1.4 km to b, 24 km to c.
        const std::pair<double, const char*> distances[] = {{1, "a"}, {2, "ab"}, {30, "abc"}, {0, "a"}};
        for (const auto& [kilometres, names] : distances) {
            answers.push_back("near " + std::to_string(kilometres) + " -> " + findNear(sets, places[0], kilometres));
            EXPECT_EQ(findNear(sets, places[0], kilometres), names) << prefix << kilometres;
        }
        // Places beside the date line, near a pole, and on the far side of the earth at the same latitude.
        const std::string farPlaces = prefix + "items_places_" + tail;
        const std::pair<const char*, QXLocationCoordinate2D> farSets[] = {
            {"p", {10, 179.9}}, {"q", {10, -179.9}}, {"r", {10, 0}},
            {"s", {89.9, 0}},   {"t", {89.9, 180}},  {"u", {-60, -179.8}},
        };
        for (const auto& [name, place] : farSets) {
            auto document = fields(R"({"uid": "ana", "name": ")" + std::string(name) + "\"}");
            document["at"] = QXFBFSValueGeoPoint::Create()->init(place);
            bridge().addDocumentWithData(farPlaces, document, nullptr);
        }
        waitForStore();
        // The last three are circles past a quarter and past half of the earth.
        const std::tuple<QXLocationCoordinate2D, double, const char*> farCases[] = {
            {{10, 179.95}, 20, "pq"}, {{10, 179.95}, 10, "p"}, {{10, -179.95}, 10, "q"},   {{89.95, 90}, 13, "st"},
            {{89.95, 90}, 12, ""},    {{10, 0.1}, 20, "r"},    {{-60, 179.9}, 17, "u"},    {{-60, 180.1}, 6, "u"},
            {{10, 0}, 15000, "rstu"}, {{-60, 0}, 12000, "ru"}, {{10, 0}, 25000, "pqrstu"},
        };
        for (const auto& [centre, kilometres, names] : farCases) {
            const std::string found = findNear(farPlaces, centre, kilometres);
            answers.push_back("near " + std::to_string(centre.latitude) + " " + std::to_string(centre.longitude) + " " +
                              std::to_string(kilometres) + " -> " + found);
            EXPECT_EQ(found, names) << prefix << centre.latitude << " " << centre.longitude << " " << kilometres;
        }

        // Each step of an update, as each store applies it to what it holds: a plain value in the geo point's field
        // takes the place of the point, a point merged in under another field takes the place of the one there (and is
        // found by that field alone), a field taken away takes its point with it, and a field that is missing is
        // incremented from 0.
        bridge().updateData(farPlaces, firstId(farPlaces, "p"), "at", Value(5));
        auto moved = fields("{}");
        moved["near"] = QXFBFSValueGeoPoint::Create()->init({10, 179.9});
        bridge().updateData(farPlaces, firstId(farPlaces, "s"), moved, nullptr);
        bridge().updateData(farPlaces, firstId(farPlaces, "t"), "at", QXFBFSValue::fieldValueForDelete(), nullptr);
        bridge().updateData(farPlaces, firstId(farPlaces, "r"), "n", QXFBFSValue::fieldValueForDoubleIncrement(0.5),
                            nullptr);
        waitForStore();
        const std::pair<const char*, const char*> patchCases[] = {
            {R"([["isEqualTo", "at", 5]])", "p"},
            {R"([["isEqualTo", "n", 0.5]])", "r"},
        };
        for (const auto& [conditions, names] : patchCases) {
            answers.push_back(std::string(conditions) + " -> " + find(farPlaces, conditions));
            EXPECT_EQ(find(farPlaces, conditions), names) << prefix << conditions;
        }
        const std::tuple<QXLocationCoordinate2D, double, const char*> patchedPlaces[] = {
            {{10, 179.95}, 20, "q"},
            {{89.95, 90}, 13, ""},
        };
        for (const auto& [centre, kilometres, names] : patchedPlaces) {
            const std::string found = findNear(farPlaces, centre, kilometres);
            answers.push_back("patched near " + std::to_string(centre.latitude) + " -> " + found);
            EXPECT_EQ(found, names) << prefix << centre.latitude << " " << centre.longitude << " " << kilometres;
        }

        // A write sent again under its id is applied once, and the store says that it applied it.
        const QXFBFSWriteId resent = QXFBFSWriteId::make(true);
        for (int time = 0; time < 2; ++time)
            bridge().addDocumentWithData(sets, fields(R"({"name": "f", "uid": "ana"})"), nullptr, resent);
        // Another write under that id is refused, rather than answered as the first one.
        std::string other = "(no reply)";
        bridge().addDocumentWithData(sets, fields(R"({"name": "g", "uid": "ana"})"), record(other), resent);
        bridge().deleteData(sets, firstId(sets, "a"));
        waitForStore();
        answers.push_back("another write under its id -> " + other);
        EXPECT_EQ(other, "refused") << prefix;
        answers.push_back("after the writes -> " + find(sets, "[]"));
        EXPECT_EQ(find(sets, "[]"), "bcdef") << prefix;
        EXPECT_EQ(isApplied(resent), "applied") << prefix;
        EXPECT_EQ(isApplied(QXFBFSWriteId::make()), "not applied") << prefix;
        return answers;
    }
};

TEST_F(FirestoreServerTest, BothStoresGiveTheSameDocumentsInTheSameOrder) {
    support::CommunityServer server;
    if (server.isAvailable()) {
        ASSERT_TRUE(server.start()) << server.log();
        ASSERT_TRUE(server.addPlayer(player, password)) << server.log();
        settings = server.settings();
        support::CommunityServer::writeAccount(dataDirectory(), player, password);
    }
    launch();
    const std::string tail = uniqueTail();

    const auto local = runTable(localPrefix, tail);
    if (!server.isAvailable()) {
        std::cout << "Unchecked: PostgreSQL 15 is not installed, and cannot be on this machine, so only the SQLite "
                     "file answered\n";
        return;
    }
    EXPECT_EQ(runTable("", tail,
                       [&](const std::string& sets) {
                           // As the administrator, whom the rules do not bind.
                           ASSERT_TRUE(server.adminPsql(thisYears(
                               "UPDATE community.documents AS d SET members = d.members || c.counts FROM (VALUES"
                               R"( ('a', '{"like_count_2026": 3}'::jsonb), ('b', '{"like_count_2026": 7}'),)"
                               R"( ('c', '{"like_count_2026": 7}'), ('e', '{"like_count_2026": "7"}')) AS c (name,)"
                               " counts) WHERE d.collection = '" +
                               sets + "' AND d.members ->> 'name' = c.name")))
                               << server.log();
                       }),
              local);
}

// A vote is the server's to count: a step from the count that it holds, whatever count this device saw, once for each
// of an account's like and dislike of a set in a year. An upload starts with no count, and the owner's change keeps it.
TEST_F(FirestoreServerTest, TheServerCountsEachVoteOnceAsAStepFromTheCountThatItHolds) {
    support::CommunityServer server;
    if (!startServer(server)) return;
    const std::string sets = "items_votes_" + uniqueTail();
    std::string told = "(no reply)";
    bridge().addDocumentWithData(sets, fields(thisYears(R"({"name": "s", "uid": "ana", "like_count_2026": 5})")),
                                 record(told));
    waitForStore();
    ASSERT_EQ(told, "");
    const std::string id = firstId(sets, "s");
    // This year's count of the set as the server holds it, or "none".
    const auto likes = [&] {
        std::string count = "(no reply)";
        bridge().query(sets, where(R"([["isEqualTo", "name", "s"]])"),
                       [&count](auto*, QXFBFSQuerySnapshot* snapshot, QXError* error) {
                           if (error || !snapshot) return void(count = "refused");
                           const Value value = valueAt(snapshot->documents().front()->plainValues(), likeField());
                           count = value.isNone() ? "none" : std::to_string(value.asInt());
                       });
        waitForStore();
        return count;
    };
    const auto vote = [&](const std::string& field, int count, int step, const QXFBFSWriteId& write) {
        std::string answer = "(no reply)";
        bridge().updateVote(
            sets, id, field, count, step,
            [&answer, field](auto*, QXFBFSQuerySnapshot* snapshot, QXError* error) {
                if (error)
                    return void(answer = error->code() == QXFBFSErrorCode::alreadyCounted ? "counted" : "refused");
                answer = snapshot ? std::to_string(valueAt(snapshot->documents().front()->plainValues(), field).asInt())
                                  : "no count";
            },
            write);
        waitForStore();
        return answer;
    };
    EXPECT_EQ(likes(), "none");

    // Bob likes the set from another machine; ana, who saw no count, likes it too, and both count.
    const std::string bobsLike =
        "SELECT community.vote('" + sets + "', '" + id + "', '" + likeField() + "', '1', 1, NULL, NULL, NULL)";
    ASSERT_TRUE(server.psql(otherPlayer, otherPassword, bobsLike)) << server.log();
    const QXFBFSWriteId like = QXFBFSWriteId::make(true);
    const std::tuple<int, int, QXFBFSWriteId, const char*, const char*> votes[] = {
        {1, 1, like, "2", "2"},
        // Sent again under its id, as after a lost answer, it is answered with the count and counts no more.
        {1, 1, like, "2", "2"},
        // A second like of the account, as from another of its devices, is refused; a dislike counts, once.
        {2, 1, QXFBFSWriteId::make(true), "counted", "2"},
        {1, -1, QXFBFSWriteId::make(true), "1", "1"},
        {0, -1, QXFBFSWriteId::make(true), "counted", "1"},
    };
    for (const auto& [count, step, write, answer, stored] : votes) {
        EXPECT_EQ(vote(likeField(), count, step, write), answer) << count << " " << step;
        EXPECT_EQ(likes(), stored) << count << " " << step;
    }
    EXPECT_EQ(isApplied(like), "applied");
    EXPECT_FALSE(server.psql(otherPlayer, otherPassword, bobsLike));
    // A vote counts in this year's count alone, and a count that the set never had is no vote.
    const int year = QXDate::Create()->getYear();
    for (const int other : {year - 2, year + 2, 1999})
        EXPECT_EQ(vote("like_count_" + std::to_string(other), 1, 1, {}), "refused") << other;
    EXPECT_EQ(vote(likeField(), 1000000, 1, {}), "refused");

    // The owner's change keeps the count, whatever count it sends; nobody changes it but by a vote.
    told = "(no reply)";
    bridge().updateData(sets, id, fields(R"({"title": "Changed", ")" + likeField() + R"(": 0})"), record(told));
    waitForStore();
    EXPECT_EQ(told, "");
    EXPECT_EQ(find(sets, R"([["isEqualTo", "title", "Changed"]])"), "s");
    EXPECT_EQ(likes(), "1");
    EXPECT_FALSE(server.psql(
        otherPlayer, otherPassword,
        "UPDATE community.documents SET members = members || '{\"" + likeField() + "\": 2}' WHERE id = '" + id + "'"));
    EXPECT_EQ(likes(), "1");
}

/// The plans of the statements that the server logged from `offset` on, each as its JSON.
std::vector<Value> plansInLog(const std::filesystem::path& log, std::streamoff offset) {
    std::ifstream file(log, std::ios::binary);
    file.seekg(offset);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    std::vector<Value> plans;
    for (size_t at = text.find("plan:"); at != std::string::npos; at = text.find("plan:", at)) {
        // The JSON object that follows, to its closing brace; a brace inside a string does not count.
        size_t start = text.find('{', at), end = start;
        int depth = 0;
        bool quoted = false;
        for (; end < text.size(); ++end) {
            const char c = text[end];
            if (quoted) {
                if (c == '\\')
                    ++end;
                else if (c == '"')
                    quoted = false;
            } else if (c == '"') {
                quoted = true;
            } else if (c == '{') {
                ++depth;
            } else if (c == '}' && --depth == 0) {
                break;
            }
        }
        if (start == std::string::npos || end >= text.size()) break;
        plans.push_back(QXJson::valueFromString(text.substr(start, end + 1 - start)));
        at = end;
    }
    return plans;
}

/// The rows that a node read of its table: those that it gave, and those that its conditions then threw away.
double rowsRead(const ValueMap& node) {
    const auto number = [&node](const char* name) { return node.contains(name) ? node.at(name).asDouble() : 0.0; };
    return (number("Actual Rows") + number("Rows Removed by Filter") + number("Rows Removed by Index Recheck")) *
           std::max(1.0, number("Actual Loops"));
}

/// Whether the node, or one below it, reads the documents or their like counts.
bool isOfTheDocuments(const ValueMap& node) {
    if (node.contains("Relation Name")) {
        const std::string table = node.at("Relation Name").asString();
        if (table == "documents" || table == "set_likes") return true;
    }
    if (!node.contains("Plans")) return false;
    const ValueVector children = node.at("Plans").asVector();
    return std::ranges::any_of(children, [](const Value& child) { return isOfTheDocuments(child.asMap()); });
}

/// What in a plan makes its statement's cost grow with the documents: a scan of every row of the documents or of the
/// like counts, a sort of all the candidates of which a limit keeps a few, or a scan that reads more than `most` rows.
void judgePlan(const ValueMap& node, double limitRows, double most, const std::string& query,
               std::vector<std::string>& faults) {
    const std::string type = node.at("Node Type").asString();
    const std::string table = node.contains("Relation Name") ? node.at("Relation Name").asString() : "";
    const bool isOurs = table == "documents" || table == "set_likes";
    if (isOurs && type == "Seq Scan") faults.push_back("reads every row of " + table + ": " + query);
    if (isOurs && rowsRead(node) > most) {
        faults.push_back(type + " reads " + std::to_string(std::lround(rowsRead(node))) + " rows of " + table + ": " +
                         query);
    }
    const ValueVector children = node.contains("Plans") ? node.at("Plans").asVector() : ValueVector{};
    if ((type == "Sort" || type == "Incremental Sort") && !children.empty() && isOfTheDocuments(children[0].asMap()) &&
        rowsRead(children[0].asMap()) > limitRows) {
        faults.push_back("sorts " + std::to_string(std::lround(rowsRead(children[0].asMap()))) + " rows to keep " +
                         std::to_string(std::lround(limitRows)) + ": " + query);
    }
    const double below = type == "Limit" ? rowsRead(node) : limitRows;
    for (const Value& child : children) judgePlan(child.asMap(), below, most, query, faults);
}

/// Every statement that the server store sends for the community's query shapes and writes, on sets enough that a
/// plan that reads all of them, or sorts all of its candidates, shows: none does. The sets all lie in one band of
/// latitudes, around the earth, as a query of a place that reads its whole band would find.
TEST_F(FirestoreServerTest, EveryStatementOfTheCommunityIsAnsweredFromAnIndex) {
    support::CommunityServer server;
    if (!server.isAvailable()) {
        std::cout << "Unchecked: PostgreSQL 15 is not installed, and cannot be on this machine\n";
        return;
    }
    ASSERT_TRUE(server.start()) << server.log();
    ASSERT_TRUE(server.addPlayer(player, password)) << server.log();
    // Every plan of ana's sessions, with the rows that each node read, nested statements too, in a log that keeps
    // nothing of the community's sessions unless a role says otherwise.
    ASSERT_TRUE(
        server.adminPsql("LOAD 'auto_explain'; ALTER ROLE ana SET session_preload_libraries = 'auto_explain';"
                         " ALTER ROLE ana SET log_min_messages = log;"
                         " ALTER ROLE ana SET auto_explain.log_min_duration = 0;"
                         " ALTER ROLE ana SET auto_explain.log_analyze = on;"
                         " ALTER ROLE ana SET auto_explain.log_timing = off;"
                         " ALTER ROLE ana SET auto_explain.log_nested_statements = on;"
                         " ALTER ROLE ana SET auto_explain.log_format = json"))
        << server.log();
    constexpr int setCount = 20000;
    const std::string tail = uniqueTail();
    const std::string sets = "items_plans_" + tail;
    const std::string counters = "SC1_share_code_count_2026_12_" + tail;
    // Written bare, past the rules and the triggers, with the like counts' rows added as the trigger adds them, and
    // the tags' index taking the rows in one merge rather than one by one.
    ASSERT_TRUE(server.adminPsql(thisYears(
        "BEGIN; ALTER INDEX community.documents_by_content SET (fastupdate = on);"
        " SET LOCAL session_replication_role = replica;"
        " INSERT INTO community.documents (collection, id, members, owner) SELECT '" +
        sets +
        "', 'set' || i, jsonb_build_object('name', 'x', 'title', 'title ' || i, 'tags', jsonb_build_array('tag' || i % "
        "2000, 'tag' || i * 7 % 2000), 'firestore_geo_point', jsonb_build_object('key', 'at', 'latitude', 37.5 + i % "
        "100 / 1000.0, 'longitude', i * 7919 % 360000 / 1000.0 - 180), 'like_count_2026', i % 500, 'item_category', "
        "'category' || i % 20, 'language', 'en', 'timestamp', i, 'uid', 'player' || i % 1000), 'player' || i % 1000 "
        "FROM generate_series(1, " +
        std::to_string(setCount) + ") AS i; INSERT INTO community.documents (collection, id, members, owner) SELECT '" +
        counters +
        "', 'code' || i, jsonb_build_object('name', 'x', 'share_code', 'code' || i, 'count', i * 7919 % 1000 + 1), "
        "'player' FROM generate_series(1, 2000) AS i; INSERT INTO community.set_likes SELECT likes.* FROM "
        "community.documents AS d, community.likes_of(d.collection, d.id, d.members) AS likes WHERE d.collection = '" +
        sets +
        "'; ALTER INDEX community.documents_by_content SET (fastupdate = off); COMMIT;"
        " SELECT gin_clean_pending_list('community.documents_by_content'::regclass);"
        " ANALYZE community.documents, community.set_likes")))
        << server.log();
    settings = server.settings();
    support::CommunityServer::writeAccount(dataDirectory(), player, password);
    launch();
    const auto logged = static_cast<std::streamoff>(std::filesystem::file_size(server.serverLog()));

    // What the community asks, as it asks it: by title, tag, owner, ranking by each comparator with and without a
    // category, the feed, and of the counters, the popular ones and one code's.
    const std::pair<std::string, std::string> shapes[] = {
        {sets, R"([["isEqualTo", "title", "title 4711"]])"},
        {sets, R"([["ArrayContains", "tags", "tag17"]])"},
        {sets, R"([["isEqualTo", "uid", "player7"]])"},
        {sets, R"([["isGreaterThanOrEqualTo", "like_count_2026", 0], ["queryLimitedTo", "", 100]])"},
        {sets, R"([["isGreaterThanOrEqualTo", "like_count_2026", 100], ["isEqualTo", "item_category", "category3"],)"
               R"( ["queryLimitedTo", "", 100]])"},
        {sets, R"([["isEqualTo", "like_count_2026", 77], ["queryLimitedTo", "", 100]])"},
        {sets, R"([["isEqualTo", "like_count_2026", 77], ["isEqualTo", "item_category", "category17"],)"
               R"( ["queryLimitedTo", "", 100]])"},
        {sets, R"([["isLessThanOrEqualTo", "like_count_2026", 400], ["queryLimitedTo", "", 100]])"},
        {sets, R"([["isLessThanOrEqualTo", "like_count_2026", 400], ["isEqualTo", "item_category", "category3"],)"
               R"( ["queryLimitedTo", "", 100]])"},
        {sets, R"([["isEqualTo", "like_count_2026", 77]])"},
        {sets, R"([["isEqualTo", "language", "en"], ["queryOrderedByField", "timestamp", true],)"
               R"( ["queryLimitedTo", "", 30]])"},
        {counters, R"([["queryOrderedByField", "count", true], ["queryLimitedTo", "", 50]])"},
        {counters, R"([["isEqualTo", "share_code", "code77"]])"},
    };
    // Each more often than the server plans a statement for its arguments before it weighs one plan for any.
    for (int time = 0; time < 11; ++time) {
        for (const auto& [collection, conditions] : shapes) {
            const std::string found = find(collection, thisYears(conditions));
            EXPECT_NE(found, "refused") << conditions;
            EXPECT_NE(found, "") << conditions;
        }
    }
    EXPECT_NE(findNear(sets, {37.55, 126.98}, 30), "");
    EXPECT_NE(findNear(sets, {37.55, 179.9}, 30), "");
    // An upload, a vote on another's set and a count of a code, with what the server does for each.
    std::string uploaded = "(no reply)";
    bridge().addDocumentWithData(sets, fields(R"({"name": "a", "uid": "ana", "like_count_2026": 0})"),
                                 record(uploaded));
    std::string voted = "(no reply)";
    bridge().updateVote(sets, "set4711", likeField(), 4711 % 500 + 1, 1, record(voted));
    bridge().updateData(counters, "code77", "count", QXFBFSValue::fieldValueForIntegerIncrement(1), nullptr);
    waitForStore();
    EXPECT_EQ(uploaded, "");
    EXPECT_EQ(voted, "");

    std::vector<std::string> faults;
    const auto plans = plansInLog(server.serverLog(), logged);
    for (const Value& plan : plans) {
        const ValueMap& statement = plan.asMap();
        judgePlan(statement.at("Plan").asMap(), std::numeric_limits<double>::infinity(), setCount / 20.0,
                  statement.at("Query Text").asString(), faults);
    }
    EXPECT_GE(plans.size(), std::size(shapes) + 2) << server.log();
    std::string told;
    for (const auto& fault : faults) told += fault + "\n";
    EXPECT_TRUE(faults.empty()) << told;
}

TEST_F(FirestoreServerTest, HearsOtherMachinesAndTellsEachFailureOnce) {
    support::CommunityServer server;
    if (!startServer(server)) return;
    const std::string sets = "items_listened_" + uniqueTail();
    const auto insertAs = [&](const char* name, const std::string& id) {
        return server.psql(otherPlayer, otherPassword,
                           "SELECT community.add_document('" + sets + "', '" + id + R"(', '{"name": ")" + name +
                               R"(", "uid": "bob"}'))");
    };

    std::string heard = "(no reply)";
    bridge().query(sets, where("[]"), true, record(heard));
    waitForStore();
    EXPECT_EQ(heard, "");
    ASSERT_TRUE(insertAs("b", "z1")) << server.log();
    drive::deliverRepliesUntil([&] { return heard == "b"; });

    // Another's set is changed by its owner alone, and the server says so; a write that the server fails for a reason
    // of its own says that; a text that no store keeps is refused before anything is sent, as with the device's store;
    // each write hears one answer.
    std::vector<std::string> answers;
    const auto tell = [&answers](auto*, QXFBFSQuerySnapshot*, QXError* error) {
        const std::map<long, std::string> words{{QXFBFSErrorCode::notAllowed, "not allowed"},
                                                {QXFBFSErrorCode::unreachable, "unreachable"},
                                                {QXFBFSErrorCode::serverFailed, "server failed"},
                                                {QXFBFSErrorCode::unstorableText, "unstorable"}};
        answers.emplace_back(!error ? "stored" : words.contains(error->code()) ? words.at(error->code()) : "refused");
    };
    ASSERT_TRUE(server.adminPsql(R"(
        CREATE FUNCTION community.full_disk() RETURNS trigger LANGUAGE plpgsql AS $$
        BEGIN RAISE EXCEPTION 'no room' USING ERRCODE = 'disk_full'; END $$;
        CREATE TRIGGER full_disk BEFORE INSERT ON community.documents FOR EACH ROW
            WHEN (NEW.members ->> 'name' = 'x') EXECUTE FUNCTION community.full_disk();)"))
        << server.log();
    auto unstorable = fields(R"({"uid": "ana"})");
    unstorable["name"] = QXFBFSValue::Create()->init(Value(std::string("n\0", 2)));
    bridge().addDocumentWithData(sets, unstorable, tell);
    bridge().updateData(sets, "z1", fields(R"({"title": "mine now"})"), tell);
    bridge().deleteData(sets, "z1", tell);
    bridge().addDocumentWithData(sets, fields(R"({"name": "x", "uid": "ana"})"), tell);
    bridge().addDocumentWithData(sets, fields(R"({"name": "a", "uid": "ana"})"), tell);
    waitForStore();
    EXPECT_EQ(answers,
              (std::vector<std::string>{"unstorable", "not allowed", "not allowed", "server failed", "stored"}));
    EXPECT_EQ(heard, "ab");
    ASSERT_TRUE(server.adminPsql("DROP TRIGGER full_disk ON community.documents; DROP FUNCTION community.full_disk();"))
        << server.log();

    // With the server gone, a query and a write are each told that they failed, once, and the game plays on.
    ASSERT_TRUE(server.stop()) << server.log();
    answers.clear();
    bridge().addDocumentWithData(sets, fields(R"({"name": "c", "uid": "ana"})"), tell);
    EXPECT_EQ(find(sets, "[]"), "refused");
    EXPECT_EQ(answers, std::vector<std::string>{"unreachable"});

    // Back again, it is reached once more, and heard from.
    ASSERT_TRUE(server.startAgain()) << server.log();
    EXPECT_EQ(find(sets, "[]"), "ab");
    ASSERT_TRUE(insertAs("d", "z2")) << server.log();
    drive::deliverRepliesUntil([&] { return heard == "abd"; });
}

// Each rule on names that the game and the server both keep is held equal here, case by case: which collections the
// server keeps, which names it makes accounts of, and how long it keeps a write's id.
TEST_F(FirestoreServerTest, TheGameAndTheServerKeepEachRuleOnNamesAlike) {
    support::CommunityServer server;
    if (!startServer(server)) return;
    // What the game says of each name, as a table that the server checks against its own rule.
    const auto asTable = [](const std::string& names, const char* javaClass, const char* method) {
        const auto rule = jni::Method::findStatic(javaClass, method, "(Ljava/lang/String;)Z");
        std::string rows;
        std::istringstream words(names);
        for (std::string name; words >> name;) {
            rows += std::string(rows.empty() ? "" : ", ") + "('" + name + "', " +
                    (rule.call<bool>(name) ? "true" : "false") + ")";
        }
        return rows;
    };
    const auto differing = [&server](const std::string& rows, const std::string& serverRule) {
        const std::string query =
            " FROM (VALUES " + rows + ") AS game(name, taken) WHERE (" + serverRule + ") IS DISTINCT FROM taken";
        return server.adminPsql("DO $$ DECLARE differing text; BEGIN SELECT string_agg(name, ' ') INTO differing" +
                                query +
                                "; IF differing IS NOT NULL THEN RAISE EXCEPTION 'the game and the server differ on:"
                                " %', differing; END IF; END $$")
                   ? ""
                   : server.log();
    };

    const std::string collections =
        "items_en items_ko items_zh-Hant items_en_SC1 items_en_SC items_en_SCx items_ items_en1 items_en_SC1_SC2 "
        "ITEMS_en xitems_en SC1_share_code_count_2026_12_ SC1_user_code_count_2026_1_AB-C "
        "SC1_share_code_count_2026_12_ab SC1_share_code_count_2026__ SC_share_code_count_2026_12_ SC1_user SC12_user "
        "SC_user SC1_USER SC1_users SC1_game SC1_user_follower SC1_follower things local_items_en items_en_SC12 "
        "SC1_share_code_count_2026_12_ZH_HANT SC12_share_code_count_2026_12_ SC12_game SC_game SC_user_follower";
    EXPECT_EQ(differing(asTable(collections, "com/qorvex/firebase/firestore/SplitDocumentStore", "isShared"),
                        "community.kind_of(name) IS NOT NULL"),
              "");

    const std::string accounts = "ana player-0123abcdef012345 a 0ana 9 A.b-c_d " + std::string(63, 'x') + " " +
                                 std::string(64, 'x') +
                                 " ladder ladder_admin ladder_x Ladder_x pg pgx pg_eve PG_eve public PUBLIC none user"
                                 " current_user session_user current_role Current_Role postgres Postgres -a .a _a a;b"
                                 " a/b a\\b";
    EXPECT_EQ(differing(asTable(accounts, "com/qorvex/firebase/firestore/SignInPolicy", "isAccountName"),
                        "community.is_account_name(name)"),
              "");

    // A write's id is kept a day when no note waits for it, and otherwise, or where an older game did not say, for
    // the year of the note's vote: so the device's store, and so the server, which prunes it a minute past its time
    // and not a minute before.
    const auto constant = [](const char* name) {
        return jni::Method::findStatic("com/qorvex/testing/ConstantProbe", "valueOf",
                                       "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;")
            .call<std::string>(std::string("com.qorvex.firebase.firestore.LocalDocumentStore"), std::string(name));
    };
    const std::string retry = constant("RETRY_SECONDS");
    const std::string note = constant("NOTE_SECONDS");
    ASSERT_FALSE(retry.empty() || note.empty());
    const std::string declarations = "DO $$ DECLARE retry interval := make_interval(secs => " + retry +
                                     "); note interval := make_interval(secs => " + note + ");";
    // Ids a minute short of their time and a minute past it, of each kind.
    const std::string youngAndOld = R"(
            INSERT INTO community.applied_writes (account, id, kept, applied_at) VALUES
                ('ana', 'retried-young', false, now() - retry + interval '1 minute'),
                ('ana', 'retried-old', false, now() - retry - interval '1 minute'),
                ('ana', 'kept-young', true, now() - note + interval '1 minute'),
                ('ana', 'kept-old', true, now() - note - interval '1 minute'),
                ('ana', 'older-young', NULL, now() - note + interval '1 minute'),
                ('ana', 'older-old', NULL, now() - note - interval '1 minute');)";
    EXPECT_TRUE(server.adminPsql(declarations + R"(
            left_over text;
        BEGIN
            -- Days of the server's own, with no change of summer time among them.
            PERFORM set_config('TimeZone', 'UTC', true);)" +
                                 youngAndOld + R"(
            IF EXISTS (SELECT FROM community.applied_writes WHERE account = 'ana' AND id LIKE '%-%'
                       AND community.is_write_expired(applied_at, kept) <> (id LIKE '%-old')) THEN
                RAISE EXCEPTION 'the server takes other ids for expired than the game';
            END IF;
            PERFORM community.prune_applied_writes();
            SELECT string_agg(id, ' ' ORDER BY id) INTO left_over FROM community.applied_writes
            WHERE account = 'ana' AND id LIKE '%-%';
            IF left_over IS DISTINCT FROM 'kept-young older-young retried-young' THEN
                RAISE EXCEPTION 'the server keeps other ids than the game: %', left_over;
            END IF;
            -- Again for a write of the player's, which prunes the player's own ids by the same times, spelled out.
            DELETE FROM community.applied_writes WHERE account = 'ana' AND id LIKE '%-%';)" +
                                 youngAndOld + R"(
        END
        $$)"))
        << server.log();
    ASSERT_TRUE(server.psql(player, password, "SELECT community.begin_write('a write of now', '', false)"))
        << server.log();
    EXPECT_TRUE(server.adminPsql(R"(
        DO $$
        BEGIN
            IF (SELECT string_agg(id, ' ' ORDER BY id) FROM community.applied_writes
                WHERE account = 'ana' AND id LIKE '%-%') IS DISTINCT FROM 'kept-young older-young retried-young' THEN
                RAISE EXCEPTION 'a write keeps other ids than the game';
            END IF;
        END
        $$)"))
        << server.log();

    // Within its day, an id that no note waits for is kept for as many of the player's later writes as the game keeps:
    // with that many and a few more recorded, a write leaves that many, its own the newest, and every kept id, as the
    // device's store does.
    const std::string most = constant("MOST_RETRY_IDS");
    ASSERT_FALSE(most.empty());
    ASSERT_TRUE(server.adminPsql(R"(
        DELETE FROM community.applied_writes WHERE account = 'ana';
        INSERT INTO community.applied_writes (account, id, kept, applied_at)
        SELECT 'ana', 'retried-' || n, false, now() - interval '1 hour' + n * interval '1 ms'
        FROM generate_series(1, )" +
                                 most + R"( + 3) AS n;
        INSERT INTO community.applied_writes (account, id, kept, applied_at)
        VALUES ('ana', 'kept-old-in-turn', true, now() - interval '2 hours'))"))
        << server.log();
    ASSERT_TRUE(server.psql(player, password, "SELECT community.begin_write('the newest write', '', false)"))
        << server.log();
    EXPECT_TRUE(server.adminPsql(R"(
        DO $$
        BEGIN
            IF (SELECT count(*) FILTER (WHERE NOT kept) || ' ' || count(*) FILTER (WHERE kept) || ' ' ||
                       bool_or(id = 'the newest write') || ' ' || bool_or(id = 'retried-5') || ' ' ||
                       bool_or(id = 'retried-4')
                FROM community.applied_writes WHERE account = 'ana') IS DISTINCT FROM ')" +
                                 most + R"( 1 true true false' THEN
                RAISE EXCEPTION 'a write keeps another count of ids than the game';
            END IF;
        END
        $$)"))
        << server.log();
}

// A document that the game cannot read (a number past a double, or nesting deeper than the native half reads a reply),
// which no player may store but an administrator still can, is left out of each list that meets it, and told once in
// the log however many lists meet it: another player's tag search, ranking and place list the readable sets as before.
TEST_F(FirestoreServerTest, ADocumentThatTheGameCannotReadIsLeftOutOfListsAndToldOnce) {
    support::CommunityServer server;
    if (!startServer(server)) return;
    const std::string sets = "items_unreadable_" + uniqueTail();
    const std::string place = R"("firestore_geo_point": {"key": "at", "latitude": 37.5, "longitude": 127.0})";
    const auto document = [&](const char* id, const std::string& members) {
        return "('" + sets + "', '" + id + "', '{\"uid\": \"bob\", \"tags\": [\"food\"], " + place + ", " + members +
               "}', 'bob')";
    };
    ASSERT_TRUE(server.adminPsql(
        "INSERT INTO community.documents VALUES " + document("p1", R"("name": "x", "x": 1e309, "like_count_2026": 3)") +
        ", " + document("p2", R"("name": "y", "like_count_2026": 1e400)") + ", " +
        document("p4", R"("name": "z", "deep": )" + std::string(999, '[') + std::string(999, ']')) + ", " +
        document("p3", R"("name": "a", "like_count_2026": 2)")))
        << server.log();

    testing::internal::CaptureStderr();
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(find(sets, R"([["ArrayContains", "tags", "food"]])"), "a");
        EXPECT_EQ(find(sets, R"([["isGreaterThanOrEqualTo", "like_count_2026", 0], ["queryLimitedTo", "", 100]])"),
                  "a");
        EXPECT_EQ(findNear(sets, {37.5, 127.0}, 5), "a");
    }
    const std::string logged = testing::internal::GetCapturedStderr();
    std::cerr << logged;
    for (const char* id : {"p1", "p2", "p4"}) {
        const std::string told = std::string("the document ") + id + " cannot be read";
        const auto first = logged.find(told);
        EXPECT_NE(first, std::string::npos) << id;
        EXPECT_EQ(logged.find(told, first + 1), std::string::npos) << id;
    }
}

// The game reaches the right server, but either trusts another authority, or names the server by a host that its
// certificate does not name (the loopback address as an IPv6 one, which leads to the same server). Each is told as
// a server that the settings do not trust, apart from one out of reach, and its write as not sent; so is a sign-in.
class UntrustedServerTest : public FirestoreServerTest, public testing::WithParamInterface<int> {};

TEST_P(UntrustedServerTest, IsToldAsNotTheTrustedServerAndSentNothing) {
    support::CommunityServer server;
    if (!server.isAvailable()) {
        std::cout << "Unchecked: PostgreSQL 15 is not installed, and cannot be on this machine\n";
        return;
    }
    ASSERT_TRUE(server.start()) << server.log();
    ASSERT_TRUE(server.addPlayer(player, password)) << server.log();
    const auto other = server.otherAuthority();
    ASSERT_TRUE(std::filesystem::exists(other)) << server.log();
    const std::string host = "postgresql://127.0.0.1:";
    std::string otherName = server.settings();
    otherName.replace(otherName.find(host), host.size(), "postgresql://[::ffff:127.0.0.1]:");
    const std::pair<const char*, std::string> cases[] = {{"another authority", server.settings(other.string())},
                                                         {"another name", otherName}};
    const int round = GetParam();
    const auto& [what, trusted] = cases[round];
    settings = trusted;
    support::CommunityServer::writeAccount(dataDirectory(), player, password);
    launch();

    std::vector<long> codes;
    const auto tell = [&codes](auto*, QXFBFSQuerySnapshot*, QXError* error) {
        codes.push_back(error ? error->code() : -1);
    };
    const std::string sets = "items_trusted_" + uniqueTail();
    bridge().addDocumentWithData(sets, fields(R"({"name": "a", "uid": "ana"})"), tell);
    bridge().query(sets, where("[]"), tell);
    waitForStore();
    EXPECT_EQ(codes, (std::vector<long>{QXFBFSErrorCode::untrusted, QXFBFSErrorCode::untrusted})) << what;
    // What is not shared stays in the data folder, and works on.
    EXPECT_EQ(find("local_things", "[]"), "") << what;
    // The right server never heard of the set.
    EXPECT_TRUE(server.adminPsql("DO $$ BEGIN IF EXISTS (SELECT 1 FROM community.documents WHERE collection = '" +
                                 sets + "') THEN RAISE EXCEPTION 'the set was stored'; END IF; END $$"))
        << what << server.log();

    // The sign-in with the account held fails, and says that this is not the server trusted.
    QXFirebase::Instance()->appCreate("", "");
    QXFirebaseAuth::Instance()->prepareAuth();
    std::string signedIn;
    QXFirebaseAuth::Instance()->signInAnonymously([&signedIn](auto*, QXFBAuthUser* user, QXError* error) {
        signedIn = user ? user->uid() : error ? "failed" : "nobody";
    });
    ASSERT_TRUE(runUntil([&] { return !signedIn.empty() && dialog().has_value(); })) << what;
    EXPECT_EQ(signedIn, "failed") << what;
    EXPECT_THAT(dialog()->message, testing::HasSubstr("not the community server that the settings trust")) << what;
    tapText("OK");
}

INSTANTIATE_TEST_SUITE_P(AuthorityAndName, UntrustedServerTest, testing::Values(0, 1));

// The server asks for the password in clear, as md5 or by GSS, as a server that took the authority's certificate would,
// to learn it. The game sends it nothing, by a search as by a sign-in, and tells it as not the server that the settings
// trust. The server's log tells of every sign-in that it let in and every password that it refused: none of the game's.
class PasswordRequestTest : public FirestoreServerTest, public testing::WithParamInterface<const char*> {};

TEST_P(PasswordRequestTest, AServerThatAsksForThePasswordOtherThanBySCRAMIsSentNothing) {
    support::CommunityServer server;
    if (!startServer(server)) return;
    const std::string method = GetParam();
    ASSERT_TRUE(server.adminPsql("ALTER SYSTEM SET log_connections = on")) << server.log();
    // Asked for md5, a server that holds a SCRAM verifier still asks for SCRAM; one that asks for md5 holds md5.
    if (method == "md5") {
        ASSERT_TRUE(server.adminPsql("SET password_encryption = 'md5'; ALTER ROLE ana PASSWORD 'ana''s secret'"))
            << server.log();
    }
    ASSERT_TRUE(server.askPlayersForPasswordsBy(method)) << server.log();
    const auto logged = std::filesystem::file_size(server.serverLog());
    const auto logSince = [&] {
        std::ifstream log(server.serverLog());
        log.seekg(static_cast<std::streamoff>(logged));
        return std::string(std::istreambuf_iterator<char>(log), {});
    };

    std::vector<long> codes;
    bridge().query("items_asked_" + uniqueTail(), where("[]"), [&codes](auto*, QXFBFSQuerySnapshot*, QXError* error) {
        codes.push_back(error ? error->code() : -1);
    });
    waitForStore();
    EXPECT_EQ(codes, std::vector<long>{QXFBFSErrorCode::untrusted});

    QXFirebase::Instance()->appCreate("", "");
    QXFirebaseAuth::Instance()->prepareAuth();
    std::string signedIn;
    QXFirebaseAuth::Instance()->signInAnonymously([&signedIn](auto*, QXFBAuthUser* user, QXError* error) {
        signedIn = user ? user->uid() : error ? "failed" : "nobody";
    });
    ASSERT_TRUE(runUntil([&] { return !signedIn.empty() && dialog().has_value(); }));
    EXPECT_EQ(signedIn, "failed");
    EXPECT_THAT(dialog()->message, testing::HasSubstr("not the community server that the settings trust"));
    tapText("OK");

    const std::string letIn = "connection authorized: user=ana ";
    const std::string refused = "authentication failed for user \"ana\"";
    EXPECT_THAT(logSince(), testing::Not(testing::HasSubstr(letIn)));
    // A server without a key of its own for GSS fails each exchange that it asks for, whatever the client sends.
    if (method == "gss") return;
    EXPECT_THAT(logSince(), testing::Not(testing::HasSubstr(refused)));
    // What psql sends when asked so is heard.
    EXPECT_TRUE(server.psql(player, password, "SELECT 1")) << server.log();
    EXPECT_TRUE(server.psql(player, "not ana's secret", "SELECT 1") == false);
    EXPECT_THAT(logSince(), testing::HasSubstr(letIn));
    EXPECT_THAT(logSince(), testing::HasSubstr(refused));
}

INSTANTIATE_TEST_SUITE_P(InClearAsMd5AndByGSS, PasswordRequestTest, testing::Values("password", "md5", "gss"),
                         [](const testing::TestParamInfo<const char*>& method) { return std::string(method.param); });

TEST_F(FirestoreServerTest, KeepsAWriteIdForItsNoteAsTheSQLiteFileDoes) {
    support::CommunityServer server;
    if (!startServer(server)) return;
    const std::string sets = "items_ids_" + uniqueTail();
    const auto add = [&](const char* name, const QXFBFSWriteId& write) {
        std::string told = "(no reply)";
        bridge().addDocumentWithData(sets, fields(R"({"name": ")" + std::string(name) + R"(", "uid": "ana"})"),
                                     record(told), write);
        waitForStore();
        return told;
    };
    // As the days pass on the server: every id of this account is made older.
    const auto age = [&](int days) {
        ASSERT_TRUE(server.adminPsql("UPDATE community.applied_writes SET applied_at = applied_at - interval '" +
                                     std::to_string(days) + " days' WHERE account = 'ana'"))
            << server.log();
    };
    const QXFBFSWriteId vote = QXFBFSWriteId::make(true);
    const QXFBFSWriteId settled = QXFBFSWriteId::make(true);
    const QXFBFSWriteId retried = QXFBFSWriteId::make();
    EXPECT_EQ(add("v", vote), "");
    EXPECT_EQ(add("s", settled), "");
    EXPECT_EQ(add("r", retried), "");

    // The settle's forgetting reaches the server.
    bridge().forgetWrite(settled.text);
    EXPECT_EQ(isApplied(settled), "not applied");
    EXPECT_EQ(isApplied(vote), "applied");

    // A month on, a write prunes what is past its use: the retry's id, not the vote's, which a note waits for.
    age(31);
    EXPECT_EQ(add("later", QXFBFSWriteId::make()), "");
    EXPECT_EQ(isApplied(retried), "not applied");
    EXPECT_EQ(isApplied(vote), "applied");
    EXPECT_EQ(add("v", vote), "");
    const std::string names = find(sets, "[]");
    EXPECT_EQ(std::count(names.begin(), names.end(), 'v'), 1) << names;

    // Past the vote's year, the note is of no use, and its id goes too.
    age(336);
    EXPECT_EQ(add("latest", QXFBFSWriteId::make()), "");
    EXPECT_EQ(isApplied(vote), "not applied");
}

TEST_F(FirestoreServerTest, AWriteWhoseAnswerIsLostIsToldAsTheServerMadeIt) {
    support::CommunityServer server;
    support::CuttingRelay relay;
    ASSERT_NE(relay.port(), 0);
    if (!startServer(server, "", &relay)) return;
    const std::string sets = "items_lost_" + uniqueTail();
    // A rule that refuses one name only when the transaction commits, so that the commit's own answer is the refusal,
    // and another only the first time that it is committed. Its sequence counts every commit of the two, even one
    // that the rule refused.
    ASSERT_TRUE(server.adminPsql(R"(
        CREATE SEQUENCE community.commits_refused;
        CREATE FUNCTION community.refuse_at_commit() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $$
        BEGIN
            IF NEW.members ->> 'name' = 'late' THEN
                PERFORM nextval('community.commits_refused');
                RAISE EXCEPTION 'refused at commit';
            END IF;
            IF NEW.members ->> 'name' = 'once' AND nextval('community.commits_refused') = 3 THEN
                RAISE EXCEPTION 'refused at its first commit';
            END IF;
            RETURN NULL;
        END $$;
        CREATE CONSTRAINT TRIGGER refuse_at_commit AFTER INSERT ON community.documents DEFERRABLE INITIALLY DEFERRED
            FOR EACH ROW EXECUTE FUNCTION community.refuse_at_commit();)"))
        << server.log();
    // On the game's connection, made by a query first, a write is one request, which records its id, makes the write
    // and commits it. A write whose connection is lost where nothing of it can have been applied is sent once more, on
    // a new connection.
    struct Case {
        const char* name;
        int lostAnswer;
        const char* told;
        const char* applied;
    } cases[] = {
        {"a", 1, "", "applied"},                // committed, its answer lost: the server says so, and it is told
        {"late", 1, "refused", "not applied"},  // the commit refused, and that answer lost: sent again, and refused
        {"once", 1, "", "applied"},             // the commit refused and its answer lost, then sent again and stored
    };
    int lost = 0;
    for (const Case& write : cases) {
        // The connection is made, and the write goes on it.
        find(sets, "[]");
        relay.loseAnswerTo(write.lostAnswer);
        const QXFBFSWriteId id = QXFBFSWriteId::make();
        std::string told = "(no reply)";
        bridge().addDocumentWithData(sets, fields(R"({"name": ")" + std::string(write.name) + R"(", "uid": "ana"})"),
                                     record(told), id);
        waitForStore();
        EXPECT_EQ(relay.lost(), ++lost) << write.name;
        EXPECT_EQ(told, write.told) << write.name;
        EXPECT_EQ(isApplied(id), write.applied) << write.name;
    }
    EXPECT_EQ(find(sets, "[]"), "aonce");
    // Each of the refused writes was committed twice: "late" twice refused, "once" refused and then stored.
    EXPECT_TRUE(
        server.adminPsql("DO $$ BEGIN IF nextval('community.commits_refused') <> 5 THEN "
                         "RAISE EXCEPTION 'not two commits each'; END IF; END $$"))
        << server.log();
}

// The server restarts under an idle game, and so ends the connection that the game holds. The game's next request
// meets that connection, and is sent once more on a new one, since nothing of it can have been applied: a search, the
// question of a write's id, an upload and a change are each answered as if no restart had been, and each write is
// stored once.
TEST_F(FirestoreServerTest, ARestartUnderAnIdleGameIsNotFelt) {
    support::CommunityServer server;
    if (!startServer(server)) return;
    const std::string sets = "items_restarted_" + uniqueTail();
    const auto restart = [&] { return server.stop() && server.startAgain(); };
    std::string told = "(no reply)";

    EXPECT_EQ(find(sets, "[]"), "");
    ASSERT_TRUE(restart()) << server.log();
    EXPECT_EQ(find(sets, "[]"), "");

    ASSERT_TRUE(restart()) << server.log();
    const QXFBFSWriteId upload = QXFBFSWriteId::make(true);
    bridge().addDocumentWithData(sets, fields(R"({"name": "a", "uid": "ana"})"), record(told), upload);
    waitForStore();
    EXPECT_EQ(told, "");

    ASSERT_TRUE(restart()) << server.log();
    EXPECT_EQ(isApplied(upload), "applied");

    const std::string id = firstId(sets, "a");
    ASSERT_TRUE(restart()) << server.log();
    told = "(no reply)";
    bridge().updateData(sets, id, fields(R"({"name": "b"})"), record(told));
    waitForStore();
    EXPECT_EQ(told, "");

    ASSERT_TRUE(restart()) << server.log();
    EXPECT_EQ(findNear(sets, {37.5665, 126.978}, 5), "");
    EXPECT_EQ(find(sets, "[]"), "b");
}

// A vote is one request, which the server counts as it answers: an answer lost with its connection is asked after by
// the vote's id, and the vote is told as stored, once.
TEST_F(FirestoreServerTest, AVoteWhoseAnswerIsLostIsToldAsTheServerCountedIt) {
    support::CommunityServer server;
    support::CuttingRelay relay;
    ASSERT_NE(relay.port(), 0);
    if (!startServer(server, "", &relay)) return;
    const std::string sets = "items_lost_vote_" + uniqueTail();
    bridge().addDocumentWithData(sets, fields(R"({"name": "s", "uid": "ana"})"), nullptr);
    waitForStore();
    const std::string id = firstId(sets, "s");
    relay.loseAnswerTo(1);
    const QXFBFSWriteId write = QXFBFSWriteId::make(true);
    std::string told = "(no reply)";
    bridge().updateVote(sets, id, likeField(), 1, 1, record(told), write);
    waitForStore();
    EXPECT_EQ(relay.lost(), 1);
    EXPECT_EQ(told, "");
    EXPECT_EQ(isApplied(write), "applied");
    EXPECT_EQ(find(sets, R"([["isEqualTo", ")" + likeField() + R"(", 1]])"), "s");
}

TEST_F(FirestoreServerTest, AServerThatHangsFailsEachRequestInTimeWhileTheFramesGoOn) {
    support::CommunityServer server;
    if (!startServer(server)) return;
    const std::string sets = "items_hanging_" + uniqueTail();
    std::vector<std::string> writes;
    const auto tell = [&writes](auto*, QXFBFSQuerySnapshot*, QXError* error) {
        writes.emplace_back(error ? "refused" : "stored");
    };
    bridge().addDocumentWithData(sets, fields(R"({"name": "a", "uid": "ana"})"), tell);
    waitForStore();
    ASSERT_EQ(writes, std::vector<std::string>{"stored"});

    // The server stops answering, on the connection that the game holds and on any new one.
    ASSERT_TRUE(server.pause()) << server.log();
    writes.clear();
    std::string found = "(no reply)";
    const auto sent = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point foundAt;
    bridge().query(sets, where("[]"), [&](auto* bridge, QXFBFSQuerySnapshot* snapshot, QXError* error) {
        record(found)(bridge, snapshot, error);
        foundAt = std::chrono::steady_clock::now();
    });
    bridge().addDocumentWithData(sets, fields(R"({"name": "b", "uid": "ana"})"), tell);
    // Frames run while both wait.
    runFrames(3);
    EXPECT_EQ(found, "(no reply)");
    EXPECT_THAT(writes, testing::IsEmpty());
    const bool isAnswered = runUntil([&] { return found != "(no reply)" && !writes.empty(); });
    server.resume();
    ASSERT_TRUE(isAnswered) << found << " " << writes.size();
    // A request that the server leaves unanswered is given up after the README's 10 seconds; the margin is the busy
    // machine's.
    EXPECT_EQ(found, "refused");
    EXPECT_LT(foundAt - sent, std::chrono::seconds(13));
    runFrames(3);
    EXPECT_EQ(writes, std::vector<std::string>{"refused"});

    // Going on again, the server answers the next request.
    EXPECT_EQ(find(sets, "[]"), "a");
}

/// The game's sign-in flows against a real server: each ends in an account that the server checks.
class ServerAccountTest : public FirestoreServerTest {
protected:
    static QXFirebaseAuth& auth() { return *QXFirebaseAuth::Instance(); }

    /// Starts the server, which takes sign-ups, with ana's account, and launches the game pointed at it, holding none.
    /// The game reaches it through the relay, where one is given.
    bool startSignedOut(support::CommunityServer& server, support::CuttingRelay* relay = nullptr) {
        if (!server.isAvailable()) {
            std::cout << "Unchecked: PostgreSQL 15 is not installed, and cannot be on this machine\n";
            return false;
        }
        EXPECT_TRUE(server.start()) << server.log();
        EXPECT_TRUE(server.addPlayer(player, password)) << server.log();
        settings = server.settings("", true);
        if (relay) {
            relay->relayTo(server.port());
            const std::string direct = "127.0.0.1:" + std::to_string(server.port()) + "/";
            settings.replace(settings.find(direct), direct.size(), "127.0.0.1:" + std::to_string(relay->port()) + "/");
        }
        launch();
        QXFirebase::Instance()->appCreate("", "");
        auth().prepareAuth();
        return true;
    }

    /// Notes the uid, or "error CODE".
    QXFBAuthBlock noteReply() {
        return [this](QXFirebaseAuth* bridge, QXFBAuthUser* user, QXError* error) {
            bridge->currentAuthUser();
            reply_ = user ? user->uid() : error ? "error " + std::to_string(error->code()) : "nobody";
        };
    }

    std::string awaitReply() {
        EXPECT_TRUE(runUntil([this] { return !reply_.empty(); }));
        return std::exchange(reply_, "");
    }

    /// Answers the account dialog with a name and a password.
    std::string enterAccount(const std::string& name, const std::string& secret) {
        EXPECT_TRUE(runUntil([this] { return dialog().has_value(); }));
        type(name + "\t" + secret);
        // The password shows as dots.
        if (!secret.empty()) {
            EXPECT_FALSE(shows(secret));
        }
        tapText("Continue");
        return awaitReply();
    }

    std::filesystem::path accountFile() const { return dataDirectory() / "community-server-account.json"; }

    std::string accountText() const {
        std::ifstream file(accountFile());
        return {std::istreambuf_iterator<char>(file), {}};
    }

    /// Neither the screen, the log, the journal nor any file of the data folder but the account file holds the secret.
    void expectNowhere(const std::string& secret, const std::string& logged) {
        EXPECT_FALSE(shows(secret));
        EXPECT_EQ(logged.find(secret), std::string::npos);
        for (const auto& line : journal()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDirectory())) {
            if (!entry.is_regular_file() || entry.path() == accountFile()) continue;
            std::ifstream file(entry.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(file), {}};
            EXPECT_EQ(bytes.find(secret), std::string::npos) << entry.path();
        }
    }

    /// The password that the account file holds, where no Secret Service does.
    std::string heldPassword() const {
        std::ifstream file(accountFile());
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        return QXJson::valueFromString(text).asMap().at("password").asString();
    }

    std::string upload(const std::string& sets, const std::string& uid) {
        std::string told = "(no reply)";
        bridge().addDocumentWithData(
            sets, fields(R"({"name": "a", "uid": ")" + uid + "\"}"),
            [&told](auto*, QXFBFSQuerySnapshot*, QXError* error) { told = error ? "refused" : "stored"; });
        waitForStore();
        return told;
    }

    std::string reply_;
};

TEST_F(ServerAccountTest, AnAnonymousSignInMakesAnAccountThatUploadsAndKeepsItsPasswordHidden) {
    support::CommunityServer server;
    if (!startSignedOut(server)) return;
    testing::internal::CaptureStderr();
    auth().signInAnonymously(noteReply());
    const std::string uid = awaitReply();
    ASSERT_EQ(uid.rfind("player-", 0), 0u) << uid;

    // The uid is the server account's name, so the set that it writes passes the server's rules.
    const std::string sets = "items_anonymous_" + uniqueTail();
    EXPECT_EQ(upload(sets, uid), "stored");
    EXPECT_EQ(find(sets, "[]"), "a");

    // The password is the owner's alone, and the server checks it: it lets the account in from psql.
    ASSERT_TRUE(std::filesystem::exists(accountFile()));
    EXPECT_EQ(std::filesystem::status(accountFile()).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const std::string secret = heldPassword();
    EXPECT_GE(secret.size(), 24u);
    EXPECT_TRUE(server.psql(uid, secret, "SELECT 1")) << server.log();
    EXPECT_FALSE(server.psql(uid, secret + "x", "SELECT 1"));

    // Signed out and in again, the device is the same player.
    ASSERT_TRUE(auth().signOut());
    auth().signInAnonymously(noteReply());
    EXPECT_EQ(awaitReply(), uid);

    const std::string logged = testing::internal::GetCapturedStderr();
    std::cerr << logged;
    EXPECT_EQ(settings.find(secret), std::string::npos);
    expectNowhere(secret, logged);
}

TEST_F(ServerAccountTest, ThePasswordGoesToTheSecretServiceWhereOneTakesItAndToTheOwnersFileWhereNone) {
    support::SecretService secrets;
    if (!secrets.isAvailable()) {
        std::cout << "Unchecked: no Secret Service can run on this machine: " << secrets.log() << "\n";
        return;
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", secrets.address().c_str(), 1);
    support::CommunityServer server;
    if (!startSignedOut(server)) return;
    const Value parsed = QXJson::valueFromString(settings);
    const std::string uri = parsed.asMap().at("community").asMap().at("server").asMap().at("uri").asString();
    testing::internal::CaptureStderr();
    auth().signInAnonymously(noteReply());
    const std::string uid = awaitReply();
    ASSERT_EQ(uid.rfind("player-", 0), 0u) << uid;

    // The file names the account and its keeper, and the Secret Service holds the password, which the server takes.
    const std::string held = accountText();
    const auto file = QXJson::valueFromString(held).asMap();
    EXPECT_EQ(valueAt(file, "keeper").asString(), "secret-service") << held;
    EXPECT_EQ(file.count("password"), 0u) << held;
    const std::string secret = secrets.lookUp({"application", "ladder-community", "server", uri, "account", uid});
    ASSERT_GE(secret.size(), 24u) << secrets.log();
    EXPECT_TRUE(server.psql(uid, secret, "SELECT 1")) << server.log();

    // Signed out and in again, as at a later start that reads the file anew, the Secret Service gives it back.
    ASSERT_TRUE(auth().signOut());
    const auto touch = [this] {
        std::filesystem::last_write_time(accountFile(),
                                         std::filesystem::last_write_time(accountFile()) + std::chrono::seconds(1));
    };
    touch();
    auth().signInAnonymously(noteReply());
    EXPECT_EQ(awaitReply(), uid);
    const std::string sets = "items_kept_" + uniqueTail();
    EXPECT_EQ(upload(sets, uid), "stored");

    // Locked, it gives nothing: the sign-in fails, rather than make a new account in place of the one held.
    ASSERT_TRUE(secrets.lock()) << secrets.log();
    ASSERT_TRUE(auth().signOut());
    touch();
    auth().signInAnonymously(noteReply());
    EXPECT_EQ(awaitReply(), "error 3");
    EXPECT_EQ(accountText(), held);
    // And says why, which is not the server's doing.
    ASSERT_TRUE(runUntil([this] { return dialog().has_value(); }));
    EXPECT_NE(dialog()->message.find("could not read or keep its account"), std::string::npos) << dialog()->message;
    tapText("OK");

    // A device with no account yet, whose Secret Service refuses (locked) or hangs, keeps the password in the owner's
    // file, each time within the tool's time.
    const std::function<void()> refusals[] = {[] {}, [&] { ASSERT_TRUE(secrets.pause()); }};
    std::vector<std::string> kept;
    for (const auto& refuse : refusals) {
        refuse();
        std::filesystem::remove(accountFile());
        const auto asked = std::chrono::steady_clock::now();
        auth().signInAnonymously(noteReply());
        const std::string other = awaitReply();
        // The tool is given 10 seconds; the margin is the busy machine's, and well short of the bus's own 25.
        EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(18));
        secrets.resume();
        ASSERT_EQ(other.rfind("player-", 0), 0u) << other;
        EXPECT_NE(other, uid);
        EXPECT_EQ(std::filesystem::status(accountFile()).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        kept.push_back(heldPassword());
        EXPECT_TRUE(server.psql(other, kept.back(), "SELECT 1")) << server.log();
        ASSERT_TRUE(auth().signOut());
    }

    const std::string logged = testing::internal::GetCapturedStderr();
    std::cerr << logged;
    expectNowhere(secret, logged);
    EXPECT_EQ(held.find(secret), std::string::npos);
    for (const auto& password : kept) expectNowhere(password, logged);
}

TEST_F(ServerAccountTest, NoFlowLetsASecondDeviceActAsTheFirst) {
    support::CommunityServer server;
    if (!startSignedOut(server)) return;
    // The first device is ana's, who gives her name and password.
    auth().signInGoogle("", noteReply());
    ASSERT_EQ(enterAccount(player, password), player);
    const std::string sets = "items_devices_" + uniqueTail();
    ASSERT_EQ(upload(sets, player), "stored");
    const std::string id = firstId(sets, "a");

    // A second device holds no account: neither her name without her password, nor the phone code, lets it in, and
    // each refusal is told before the next flow asks again.
    const auto answerRefusal = [this] {
        ASSERT_TRUE(runUntil([this] { return dialog().has_value(); }));
        EXPECT_NE(dialog()->message.find("did not let that name and password in"), std::string::npos)
            << dialog()->message;
        tapText("OK");
    };
    ASSERT_TRUE(auth().signOut());
    std::filesystem::remove(accountFile());
    auth().signInApple(noteReply());
    EXPECT_EQ(enterAccount(player, "a guess"), "error 2");
    answerRefusal();
    auth().signInFacebook("", noteReply());
    EXPECT_EQ(enterAccount("ladder_sign_up", password), "error 2");
    answerRefusal();

    bool isCodeSent = false;
    auth().verifyPhoneNumber("+15550100", [&isCodeSent](auto*, QXError* error) { isCodeSent = !error; });
    ASSERT_TRUE(runUntil([&] { return isCodeSent; }));
    const std::string message = dialog().value().message;
    tapText("OK");
    auth().credentialWithVerificationCode(message.substr(message.rfind('\n') + 1), noteReply());
    EXPECT_EQ(enterAccount(player, ""), "error 2");
    answerRefusal();

    // Its own anonymous account is another player, whom the server keeps from ana's set.
    auth().signInAnonymously(noteReply());
    const std::string other = awaitReply();
    EXPECT_NE(other, player);
    EXPECT_EQ(upload(sets, player), "refused");
    std::string told = "(no reply)";
    bridge().deleteData(sets, id, [&told](auto*, auto*, QXError* error) { told = error ? "refused" : "stored"; });
    waitForStore();
    EXPECT_EQ(told, "refused");
    EXPECT_EQ(find(sets, "[]"), "a");
}

TEST_F(ServerAccountTest, WithoutSignUpsOnlyTheAdministratorsAccountsSignIn) {
    support::CommunityServer server;
    // The settings still offer the sign-up, as those that the players were given before it was turned off.
    if (!startSignedOut(server)) return;
    ASSERT_TRUE(server.allowSignUps(false)) << server.log();
    const auto noAccountBut = [&](const std::string& name) {
        return server.adminPsql("DO $$ BEGIN IF EXISTS (SELECT FROM community.accounts WHERE name <> '" + name +
                                "') THEN RAISE EXCEPTION 'an account was made'; END IF; END $$");
    };

    // An anonymous sign-in makes no account, and asks for one that exists, saying why.
    auth().signInAnonymously(noteReply());
    ASSERT_TRUE(runUntil([this] { return dialog().has_value(); }));
    EXPECT_NE(dialog()->message.find("makes no new accounts"), std::string::npos) << dialog()->message;
    // A new name makes none either, and the player is told that no account is made, not only that the sign-in failed.
    EXPECT_EQ(enterAccount("carol", "carol's secret"), "error 2");
    ASSERT_TRUE(runUntil([this] { return dialog().has_value(); }));
    EXPECT_NE(dialog()->message.find("makes no new accounts"), std::string::npos) << dialog()->message;
    tapText("OK");
    EXPECT_TRUE(noAccountBut(player)) << server.log();
    EXPECT_FALSE(std::filesystem::exists(accountFile()));

    // The account that the administrator made still signs in.
    auth().signInGoogle("", noteReply());
    EXPECT_EQ(enterAccount(player, password), player);

    // Turned on again, an anonymous sign-in and a new name each make an account once more.
    ASSERT_TRUE(server.allowSignUps(true)) << server.log();
    ASSERT_TRUE(auth().signOut());
    std::filesystem::remove(accountFile());
    auth().signInAnonymously(noteReply());
    EXPECT_EQ(awaitReply().rfind("player-", 0), 0u);
    ASSERT_TRUE(auth().signOut());
    std::filesystem::remove(accountFile());
    auth().signInGoogle("", noteReply());
    EXPECT_EQ(enterAccount("carol", "carol's secret"), "carol");
    EXPECT_TRUE(server.psql("carol", "carol's secret", "SELECT 1")) << server.log();
}

TEST_F(ServerAccountTest, ASignInOnAComputerTooBusyToConnectWithinTheServersSecondsSucceeds) {
    support::CommunityServer server;
    if (!startSignedOut(server)) return;
    auth().signInGoogle("", noteReply());
    ASSERT_TRUE(runUntil([this] { return dialog().has_value(); }));
    type(std::string(player) + "\t" + password);

    // The sign-in makes the game's first connection, whose TLS handshake and password's proof are code that the JVM
    // has yet to load and compile: about half a second of one processor's time, which one part in fourteen of it
    // makes longer than the server is given to answer.
    constexpr int busyLoops = 12;
    constexpr auto signInPatience = std::chrono::minutes(4);
    const auto asked = std::chrono::steady_clock::now();
    std::string uid;
    {
        support::BusyProcessor busy(busyLoops);
        if (!busy.isAvailable()) {
            std::cout << "Unchecked: this process may not choose the processors of its threads\n";
            return;
        }
        tapText("Continue");
        // However long the busy processor makes it take: the claim has no bound of its own, and the suite's time
        // limit ends a sign-in that never answers.
        EXPECT_TRUE(runUntil([this] { return !reply_.empty(); }, signInPatience));
        uid = std::exchange(reply_, "");
    }
    std::cout << "The sign-in took "
              << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked).count()
              << " ms beside " << busyLoops << " busy loops on its processor\n";
    EXPECT_EQ(uid, player);
    EXPECT_TRUE(server.psql(player, password, "SELECT 1")) << server.log();
}

TEST_F(ServerAccountTest, AServerThatDoesNotAnswerIsGivenUpOnOnceItHasHadItsSeconds) {
    SilentPort silent;
    ASSERT_NE(silent.port(), 0);
    // No server is there to show a certificate, so the authority is never read.
    settings = R"({"community": {"server": {"uri": "postgresql://127.0.0.1:)" + std::to_string(silent.port()) +
               R"(/ladder", "authority": ")" + (dataDirectory() / "ca.crt").string() + R"("}}})";
    launch();
    QXFirebase::Instance()->appCreate("", "");
    auth().prepareAuth();
    struct Case {
        const char* server;
        bool isQueueFull;
    };
    for (const Case& silence : {Case{"accepts and says nothing", false}, Case{"does not answer at all", true}}) {
        if (silence.isQueueFull) silent.fill();
        auth().signInGoogle("", noteReply());
        ASSERT_TRUE(runUntil([this] { return dialog().has_value(); })) << silence.server;
        type(std::string(player) + "\t" + password);
        const auto asked = std::chrono::steady_clock::now();
        tapText("Continue");
        EXPECT_EQ(awaitReply(), "error 3") << silence.server;
        // Not before the server has had its seconds.
        EXPECT_GE(std::chrono::steady_clock::now() - asked, connectionSeconds) << silence.server;
        ASSERT_TRUE(runUntil([this] { return dialog().has_value(); })) << silence.server;
        tapText(dialog()->buttons.back());
    }
}

TEST_F(ServerAccountTest, AServerThatStopsAnsweringWhileTheConnectionIsMadeIsGivenUpOnOnceItHasHadItsSeconds) {
    support::CommunityServer server;
    support::CuttingRelay relay;
    ASSERT_NE(relay.port(), 0);
    if (!startSignedOut(server, &relay)) return;
    // The first request asks for TLS, the second is the hello: from then on, the server answers part of the handshake
    // and of the password's proof, and then nothing more, with the connection left open.
    for (int request : {2, 3, 4}) {
        auth().signInGoogle("", noteReply());
        ASSERT_TRUE(runUntil([this] { return dialog().has_value(); })) << request;
        type(std::string(player) + "\t" + password);
        relay.holdAnswerTo(request);
        const auto asked = std::chrono::steady_clock::now();
        tapText("Continue");
        EXPECT_EQ(awaitReply(), "error 3") << request;
        // Not before the server has had its seconds.
        EXPECT_GE(std::chrono::steady_clock::now() - asked, connectionSeconds) << request;
        ASSERT_TRUE(runUntil([this] { return dialog().has_value(); })) << request;
        tapText(dialog()->buttons.back());
    }
    EXPECT_EQ(relay.lost(), 3);
}

// A sign-in's statement and a request of the store tell their failures by the one mapping of the server's codes: a
// server that is not there is out of reach for both.
TEST_F(ServerAccountTest, ASignInsStatementTellsAServerOutOfReachAsARequestDoes) {
    // A port that nothing listens on.
    int port = 0;
    {
        SilentPort taken;
        port = taken.port();
    }
    ASSERT_NE(port, 0);
    const std::string uri = "postgresql://127.0.0.1:" + std::to_string(port) + "/ladder";
    const std::string authority = (dataDirectory() / "ca.crt").string();
    settings = R"({"community": {"server": {"uri": ")" + uri + R"(", "authority": ")" + authority + R"("}}})";
    support::CommunityServer::writeAccount(dataDirectory(), player, password);
    launch();

    const auto failure = engine::jni::Method::findStatic(
        "com/qorvex/testing/ServerProbe", "failureOfCheck",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
    EXPECT_EQ(failure.call<std::string>(uri, authority, std::string(player), std::string(password)), "Unreachable");
    long code = 0;
    QXFirebaseFirestore::Instance()->query(
        "items_unreached", QXFBFSQuery::Create(),
        [&code](auto*, auto*, QXError* error) { code = error ? error->code() : -1; });
    waitForStore();
    EXPECT_EQ(code, QXFBFSErrorCode::unreachable);
}

TEST_F(ServerAccountTest, TheEarlierAccountFileIsReadOnceIntoTheOwnersFile) {
    support::CommunityServer server;
    if (!startServer(server)) return;
    const std::string sets = "items_migrated_" + uniqueTail();
    EXPECT_EQ(upload(sets, player), "stored");
    EXPECT_FALSE(std::filesystem::exists(dataDirectory() / "community-account.json"));
    EXPECT_EQ(std::filesystem::status(accountFile()).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(heldPassword(), password);
}

}  // namespace
}  // namespace qorvex
