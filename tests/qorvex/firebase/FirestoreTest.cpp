/*
 * Drives the Firestore bridge as an app would and checks what the store behind it answers and
 * keeps. Requests go out through the bridge's one instance, usually with documents and conditions
 * written as JSON, and the answers come back later through blocks, so a test has to call
 * waitForStore() before it looks at them. The block from record() turns an answer into a short
 * word in `replies` and leaves its documents in `documents`; find() builds on it, which lets a
 * whole result be compared as one string such as "abc". Some tests go past the bridge, with SQL to
 * put the store into a rare state or with direct Java calls to send requests of their own making.
 * Others restart, kill or quit the app and then read what is left.
 */
#include <csignal>
#include <ctime>

#include "platform/engine/base/Clock.h"
#include "platform/engine/base/RenderingThread.h"
#include "platform/engine/jni/JavaMethod.h"
#include "platform/firebase/backend/LocalBackend.h"
#include "qorvex/firebase/firestore/QXFBFSQuery.h"
#include "qorvex/firebase/firestore/QXFBFSQuerySnapshot.h"
#include "qorvex/firebase/firestore/QXFBFSValue.h"
#include "qorvex/firebase/firestore/QXFBFSValueGeoPoint.h"
#include "qorvex/firebase/firestore/QXFirebaseFirestore.h"
#include "qorvex/formats/json/QXJson.h"
#include "qorvex/foundation/values/QXError.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXDebug.h"
#include "qorvex/runtime/events/QXEventDispatcher.h"
#include "tests/support/FrameworkTest.h"
#include "tests/support/FullDisk.h"
#include "tools/drive/SampleCommunity.h"

namespace qorvex {
namespace {

using drive::waitForStore;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;
using Documents = RefVector<QXFBFSDocumentSnapshot>;

// The collection that the helpers below use. Some tests spell out listener keys that contain it,
// such as "query-things-", so a new name here has to be carried over to those texts.
constexpr char path[] = "things";

// Holds the helpers that turn JSON into requests and answers into words. `replies` and `documents`
// are shared by record() and all the finding helpers, so a test that wants to check the answers of
// its writes must do so before it calls find(), firstId() or firstAsJson(), which clear them.
class FirestoreTest : public support::FrameworkTest {
protected:
    static QXFirebaseFirestore& bridge() { return *QXFirebaseFirestore::Instance(); }

    // Gives a fresh map at each call, so a test can replace single entries with values that JSON
    // cannot express, such as a delete marker, before it sends the map.
    static RefMap<Ref> fields(const std::string& json) {
        return QXFirebaseFirestore::fieldsWithValues(QXJson::valueFromString(json).asMap());
    }

    // Sends without a block and without waiting: a refusal would go unheard here. The document is
    // there for a find() sent afterwards, since that query is sent after the write and then waited
    // for.
    static void add(const std::string& json) { bridge().addDocumentWithData(path, fields(json), nullptr); }

    // The point is put into the map after the JSON is read, as a value of its own kind. `field`
    // lets a test store a point under a name that findNear() does not search.
    static void addPlace(const std::string& name, QXLocationCoordinate2D place, const char* field = "at") {
        auto document = fields(R"({"name": ")" + name + "\"}");
        document[field] = QXFBFSValueGeoPoint::Create()->init(place);
        bridge().addDocumentWithData(path, document, nullptr);
    }

    /// From a JSON list of [operation, field, value].
    static QXFBFSQuery* where(const std::string& json) {
        auto* query = QXFBFSQuery::Create();
        // The conditions are added in the order of the list, and that order becomes part of the
        // query's key. An empty list gives a query without conditions.
        for (const Value& condition : QXJson::valueFromString(json).asVector()) {
            const ValueVector& words = condition.asVector();
            // All three entries are read for each condition, so one that needs no field still has
            // to give a text in its place, as ["queryLimitedTo", "", 2] does.
            query->queryWhereField(words[0].asString(), words[1].asString(), words[2]);
        }
        return query;
    }

    /// Adds the "name" of each document of a reply to `replies`, as one word, or "refused" for an error.
    QXFBFSBlock record() {
        return [this](auto*, QXFBFSQuerySnapshot* snapshot, QXError* error) {
            // Java answers on its own thread, but the stores' registries belong to this one.
            EXPECT_TRUE(isRenderingThread());
            // An error must come without a snapshot. `documents` is left as it was, so after a
            // refusal it still holds the result of an earlier answer.
            if (error) {
                EXPECT_EQ(snapshot, nullptr);
                replies.emplace_back("refused");
                return;
            }
            // The answer to a write may bring no snapshot; it then counts as an empty result. The
            // word "" therefore stands both for a write that went well and for a query that found
            // nothing, and "refused" is the only sign of an error.
            documents = snapshot ? snapshot->documents() : Documents();
            replies.emplace_back();
            // The names are joined without a separator in the order of the result, which is why
            // the documents have names of one letter: "ba" is b before a. A document without a
            // name adds nothing to the word.
            for (const auto& document : documents)
                replies.back() += valueAt(document->plainValues(), "name").asString();
        };
    }

    // Clears `replies`, asks once and waits. Anything but exactly one answer gives a text that no
    // expected result equals, so a lost or doubled answer fails the comparison. An answer still on
    // its way to another block of record() would be counted too.
    std::string find(const std::string& conditions = "[]", const std::string& collection = path) {
        replies.clear();
        bridge().query(collection, where(conditions), record());
        waitForStore();
        return replies.size() == 1 ? replies[0] : "(not one reply)";
    }

    // Does not clear `replies` but takes the last one, so it needs at least one answer to have
    // come. `documents` then holds the places found.
    std::string findNear(QXLocationCoordinate2D centre, double kilometres) {
        bridge().queryGeoPoint(path, "at", centre, kilometres, false, record());
        waitForStore();
        return replies.back();
    }

    // Needs at least one document in the collection. It runs a query, and so replaces both
    // `replies` and `documents`.
    std::string firstId() {
        find();
        return documents.at(0)->documentId();
    }

    // The text has its keys in alphabetical order, whatever order they were written in: a document
    // added as {"name": "a", "n": 1} reads {"n":1,"name":"a"}. Expected texts must be written that
    // way.
    std::string firstAsJson() {
        find();
        return QXFirebaseFirestore::jsonStringWithData(documents.at(0)->data());
    }

    // One word for each answer, in the order in which the answers came.
    std::vector<std::string> replies;
    // The result of the last answer that was no error.
    Documents documents;
};

TEST_F(FirestoreTest, EvaluatesEveryCondition) {
    // Holds "x" twice, and must still be found once by ArrayContains. Its `code` is a text and its
    // `on` a boolean, where the next document has the number 2083 and the number 1: equality has
    // to keep the kinds apart.
    add(R"({"name": "a", "n": 5, "code": "2083", "tags": ["x", "yz", "x"], "on": true})");
    add(R"({"name": "b", "n": 2.5, "code": 2083, "tags": ["xy", 7], "on": 1})");
    // 5.0 equals the 5 of the first document, but `tags` is a plain text here: it equals "x" and
    // yet does not contain it as a list would. The keys of `map` are given in another order in the
    // condition and must match all the same.
    add(R"({"name": "c", "n": 5.0, "tags": "x", "map": {"p": 1, "q": [2]}})");
    // A text in `n` stays out of every comparison with a number, "9" being neither above 2.5 nor
    // below 5. Ordering by `n` does include it, after the numbers.
    add(R"({"name": "d", "n": "9"})");
    add(R"({"name": "e", "small": 1e-05})");

    // Each pair gives the conditions and the names expected, in order. Ordering by `n` yields
    // "bacd": b has 2.5, a and c tie at 5 and stay in that order, d has a text, and e falls out
    // for having no `n`. The limit counts last wherever it is listed: with n below 9 and names
    // descending, a, b and c become c, b, a, and a limit of 2 leaves "cb".
    const std::pair<const char*, const char*> cases[] = {
        {"[]", "abcde"},
        {R"([["isEqualTo", "n", 5]])", "ac"},
        {R"([["isEqualTo", "code", "2083"]])", "a"},
        {R"([["isEqualTo", "code", 2083]])", "b"},
        {R"([["isEqualTo", "on", true]])", "a"},
        {R"([["isEqualTo", "name", "A"]])", ""},
        {R"([["isEqualTo", "small", 0.00001]])", "e"},
        {R"([["isEqualTo", "map", {"q": [2], "p": 1}]])", "c"},
        {R"([["isEqualTo", "tags", "x"]])", "c"},
        {R"([["isLessThan", "n", 5]])", "b"},
        {R"([["isLessThanOrEqualTo", "n", 5]])", "abc"},
        {R"([["isGreaterThan", "n", 2.5]])", "ac"},
        {R"([["isGreaterThanOrEqualTo", "n", 2.5]])", "abc"},
        {R"([["isGreaterThan", "name", "c"]])", "de"},
        {R"([["ArrayContains", "tags", "x"]])", "a"},
        {R"([["ArrayContains", "tags", 7]])", "b"},
        {R"([["ArrayContains", "tags", "y"]])", ""},
        {R"([["isGreaterThan", "n", 1], ["isEqualTo", "name", "c"]])", "c"},
        {R"([["queryOrderedByField", "n", false]])", "bacd"},
        {R"([["queryOrderedByField", "n", true]])", "dacb"},
        {R"([["queryLimitedTo", "", 2], ["isLessThan", "n", 9], ["queryOrderedByField", "name", true]])", "cb"},
        {R"([["queryLimitedTo", "", 2]])", "ab"},
        {R"([["queryLimitedTo", "", -1]])", ""},
    };
    for (const auto& [conditions, names] : cases) EXPECT_EQ(find(conditions), names) << conditions;
    // A collection that was never written to is an empty result and no error.
    EXPECT_EQ(find("[]", "unknown"), "");
}

TEST_F(FirestoreTest, KeepsEveryKindAndAwkwardNamesOverARestart) {
    // The quote and the SQL in this name must reach the store as plain data; taken as part of a
    // statement or of a file path, they would do harm or lose the document.
    const std::string collection = "../x'); DROP TABLE documents; --";
    // Brings together what tends to change on the way through JSON and storage: a quote and a
    // backslash in a field name, characters beyond ASCII, a control character, a whole number too
    // large for a signed 32-bit integer, the largest such integer, a negative fraction, nested and
    // empty containers, and an empty key.
    const std::string json =
        R"({"a\"b\\": "점심 🍜 \u0001\n</", "big": 4102444800.0, "half": -0.5, "list": [1, "two", [false], {}],)"
        R"( "map": {"": {"@?": 2147483647}}})";
    // The body runs once before the restart and once after it. The first pass only writes, and
    // waits so that the document is stored before the app goes down; the second finds a count
    // above zero and goes on to the checks.
    if (restartCount() == 0) {
        bridge().addDocumentWithData(collection, fields(json), nullptr);
        waitForStore();
        return restart();
    }
    // The awkward field name and text have to work in a condition as well, not only as stored
    // data.
    find(R"([["isEqualTo", "a\"b\\", "점심 🍜 \u0001\n</"]])", collection);
    ASSERT_EQ(documents.size(), 1U);
    // Both sides are written out by the same function, so key order and number spelling cannot
    // make them differ; only a changed value can.
    EXPECT_EQ(QXFirebaseFirestore::jsonStringWithData(documents[0]->data()),
              QXFirebaseFirestore::jsonStringWithData(fields(json)));
}

TEST_F(FirestoreTest, UpdatesMergeAndSpecialValuesAct) {
    add(R"({"name": "a", "list": [1, 2], "count": 4, "old": true})");
    const std::string id = firstId();
    const auto update = [&](const char* field, QXFBFSValue* value) {
        bridge().updateData(path, id, field, value, nullptr);
    };

    // Fields named in an update are replaced whole and the others stay: the list becomes [3], not
    // [1, 2, 3]. The delete marker among several fields leaves `name` as it is, while the same
    // marker sent for a single field further down removes `old`.
    auto changes = fields(R"({"list": [3]})");
    changes["name"] = QXFBFSValue::fieldValueForDelete();
    bridge().updateData(path, id, changes, nullptr);
    // A value that was created but given no content writes no field, so `nothing` does not show up
    // in the result.
    bridge().updateData(path, id, {{"nothing", QXFBFSValue::Create()}}, nullptr);
    bridge().updateData(path, id, "vote", Value(1));
    // 4 and -1 give 3. The clone is sent in place of the value itself, so this also shows that a
    // copy keeps being an increment and does not turn into a plain number.
    update("count", QXFBFSValue::fieldValueForIntegerIncrement(-1)->clone());
    // The field does not exist yet, so the increment counts from zero and leaves 0.5.
    update("fresh", QXFBFSValue::fieldValueForDoubleIncrement(0.5));
    update("plain", QXFBFSValue::Create()->init(Value("p")));
    update("old", QXFBFSValue::fieldValueForDelete());
    EXPECT_EQ(firstAsJson(), R"({"count":3,"fresh":0.5,"list":[3],"name":"a","plain":"p","vote":1})");
    // The search must follow the update: 1 was in the old list and may no longer lead to this
    // document.
    EXPECT_EQ(find(R"([["ArrayContains", "list", 1]])"), "");

    update("time", QXFBFSValue::fieldValueForServerTimestamp());
    find();
    // The time is stored in seconds since 1970. The margin of ten minutes leaves room for a slow
    // run.
    EXPECT_NEAR(valueAt(documents.at(0)->plainValues(), "time").asDouble(), static_cast<double>(std::time(nullptr)),
                600);

    // Deleting an id that does not exist must leave the other documents alone.
    bridge().deleteData(path, "missing");
    EXPECT_EQ(find(), "a");
    bridge().deleteData(path, id);
    EXPECT_EQ(find(R"([["isEqualTo", "name", "a"]])"), "");
}

TEST_F(FirestoreTest, AnswersAWriteOnceAndAFailureWithAnError) {
    // The call itself returns an empty text at once; the outcome comes only through the block.
    EXPECT_EQ(bridge().addDocumentWithData(path, fields(R"({"name": "a"})"), record()), "");
    waitForStore();
    EXPECT_THAT(replies, ElementsAre(""));

    const std::string id = firstId();
    replies.clear();
    bridge().addDocumentWithData("", fields(R"({"name": "b"})"), record());
    bridge().updateData(path, "", fields(R"({"name": "c"})"), record());
    bridge().updateData(path, "missing", fields(R"({"name": "d"})"), record());
    // `aside` would be fine by itself, but the plain number under the second name cannot be
    // stored. The update has to be refused as a whole, so `aside` must not appear in the document
    // checked below.
    bridge().updateData(path, id, fields(R"({"aside": 1, "firestore_geo_point": 3})"), record());
    auto* unknownKind = QXFBFSValue::Create()->init(Value("e"));
    unknownKind->setValueType("unknown");
    bridge().updateData(path, id, "name", unknownKind, record());
    bridge().query(path, where(R"([["isLike", "name", "a"]])"), record());
    bridge().deleteData(path, "", record());
    waitForStore();
    EXPECT_THAT(replies, testing::Each("refused"));
    // Each() also holds for an empty list, so the count is what proves that all seven requests
    // were answered, and none of them twice.
    EXPECT_EQ(replies.size(), 7U);
    EXPECT_EQ(firstAsJson(), R"({"name":"a"})");
    EXPECT_EQ(documents.size(), 1U);

    replies.clear();
    bridge().deleteData(path, id, record());
    waitForStore();
    EXPECT_THAT(replies, ElementsAre(""));
    EXPECT_EQ(find(), "");
}

TEST_F(FirestoreTest, EveryWriteOnAFullDiskIsRefusedAndTheSameWriteWithRoomIsAnsweredAsBefore) {
    add(R"({"name": "a", "n": 1})");
    const std::string id = firstId();
    const RefPtr query = where(R"([["isEqualTo", "n", 1]])");
    // Sends the four kinds of write one after the other and returns a copy of their answers. The
    // copy matters because the find() calls that follow clear `replies`. The same id is used on
    // every run, so the document must have survived the first run for the second to succeed.
    const auto writeEach = [&] {
        replies.clear();
        bridge().addDocumentWithData(path, fields(R"({"name": "b", "n": 2})"), record());
        bridge().updateData(path, id, fields(R"({"name": "c"})"), record());
        bridge().updateData(path, id, "n", QXFBFSValue::fieldValueForIntegerIncrement(1), record());
        bridge().deleteData(path, id, record());
        waitForStore();
        return replies;
    };
    {
        // The disk is full for as long as this object lives, so the braces decide which of the
        // calls run without room.
        const support::FullDisk fullDisk;
        EXPECT_THAT(writeEach(), ElementsAre("refused", "refused", "refused", "refused"));
        // Reading needs no room.
        EXPECT_EQ(find(), "a");
    }
    // With `n` still 1 and the name still "a", neither the update, the increment nor the delete
    // left a trace.
    EXPECT_EQ(firstAsJson(), R"({"n":1,"name":"a"})");
    EXPECT_THAT(writeEach(), ElementsAre("", "", "", ""));
    // With room, the first document is renamed, counted up and then deleted, which leaves only the
    // b that was added. A second b would mean that the refused add had been stored after all.
    EXPECT_EQ(find(), "b");
}

TEST_F(FirestoreTest, AListenerThatCannotBeAnsweredAgainIsToldAndTheWriteIsAnsweredOnce) {
    bridge().query(path, nullptr, true, record());
    waitForStore();
    std::vector<std::string> writeReplies;
    // The row goes in behind the bridge's back, so the listener does not hear of it yet. The next
    // write makes the listener's query run again, and that run meets a text it cannot read.
    firebase::LocalBackend::run("INSERT INTO documents VALUES (?, 'broken', 'not JSON')", {std::string(path)});
    bridge().addDocumentWithData(path, fields(R"({"name": "a"})"), [&](auto*, auto*, QXError* error) {
        writeReplies.emplace_back(error ? "refused" : "");
    });
    waitForStore();
    // The write itself went well and must say so; the failure of the query that it set off belongs
    // to the listener alone.
    EXPECT_THAT(writeReplies, ElementsAre(""));
    EXPECT_THAT(replies, ElementsAre("", "refused"));
}

TEST_F(FirestoreTest, AWriteThatBreaksOffLeavesTheDocumentWhole) {
    add(R"({"name": "a"})");
    const std::string id = firstId();
    // The trigger lets the update begin and then fail at its first new row in `document_index`.
    // What the update had changed before that has to be undone, or the search by the old name
    // below would come back empty.
    firebase::LocalBackend::run(
        "CREATE TRIGGER full BEFORE INSERT ON document_index BEGIN SELECT RAISE(ABORT, 'the disk is full'); END");
    bridge().updateData(path, id, "name", Value("b"));
    EXPECT_EQ(find(R"([["isEqualTo", "name", "a"]])"), "a");
}

class FirestoreKillTest : public FirestoreTest {
protected:
    // Each test launches the app itself: first in the child process that ASSERT_EXIT starts, then
    // in the parent once the child has ended, on the data that the child left behind.
    FirestoreKillTest() { launchesInSetUp = false; }

    /// Once the old rows are gone and part of the new ones written, the store's thread writes more than SQLite holds in
    /// memory and then never returns. So the signal comes when uncommitted pages are on the disk.
    void dieWhileRenaming(const std::string& id) {
        constexpr uintmax_t ballastBytes = 8 << 20;
        using firebase::LocalBackend;
        LocalBackend::run("CREATE TABLE ballast (bytes)");
        // The recursion has no limit, so counting the rows of this view does not end.
        LocalBackend::run(
            "CREATE VIEW endless AS WITH RECURSIVE n AS (SELECT 1 UNION ALL SELECT 1 FROM n) SELECT * FROM n");
        // Fires only for the value 'lost', so other writes to the index pass as usual. The ballast
        // has to come before the count, because nothing after the count would run.
        LocalBackend::run(
            "CREATE TRIGGER stall AFTER INSERT ON document_index WHEN new.value = 'lost' BEGIN"
            " INSERT INTO ballast VALUES (zeroblob(" +
            std::to_string(ballastBytes) +
            "));"
            " SELECT count(*) FROM endless; END");

        bridge().updateData(path, id, "name", Value("lost"));
        // The ballast is 8,388,608 bytes, and the wait ends once the write-ahead log holds more
        // than half of it, 4,194,304. By then much of the open transaction is in the file, while
        // its end is still out of reach.
        drive::deliverRepliesUntil([&] { return file_size(dataDirectory() / "cloud.sqlite-wal") > ballastBytes / 2; });
        // SIGKILL cannot be caught, so no destructor or exit handler gets to tidy up the store.
        std::raise(SIGKILL);
    }
};

TEST_F(FirestoreKillTest, AKilledProcessKeepsItsAnsweredWritesAndNothingOfTheOneUnderWay) {
    const auto writeAndDie = [this] {
        launch();
        add(R"({"name": "a", "tags": ["x"]})");
        add(R"({"name": "b"})");
        // firstId() sends a query and waits for it, so both adds are finished before the fatal
        // update is sent.
        dieWhileRenaming(firstId());
    };
    // The lambda runs in the child process only. The parent goes on below with members that the
    // child has not touched, and shares nothing with it but the files.
    ASSERT_EXIT(writeAndDie(), testing::KilledBySignal(SIGKILL), "");

    launch();
    EXPECT_EQ(find(), "ab");
    EXPECT_EQ(find(R"([["ArrayContains", "tags", "x"]])"), "a");
    // Neither the documents nor the index may know the new name, as its transaction was not
    // committed.
    EXPECT_EQ(find(R"([["isEqualTo", "name", "lost"]])"), "");
    EXPECT_EQ(firebase::LocalBackend::text(firebase::LocalBackend::run("PRAGMA integrity_check").at(0).at(0)), "ok");

    // The store must still take writes after the recovery. The stalling trigger answers only to
    // 'lost', so this rename goes through.
    bridge().updateData(path, firstId(), "name", Value("c"));
    EXPECT_EQ(find(), "cb");
}

TEST_F(FirestoreKillTest, QuittingFinishesTheWritesThatWereSent) {
    const auto writeAndQuit = [this] {
        launch();
        find();
        // Slow enough that the writes are still waiting when the app quits.
        firebase::LocalBackend::run(
            "CREATE VIEW long AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n LIMIT 50000)"
            " SELECT * FROM n");
        // Every insert into `documents` now counts 50,000 rows first. Unlike the endless view,
        // this one ends, so the writes are slow but do finish.
        firebase::LocalBackend::run(
            "CREATE TRIGGER slow AFTER INSERT ON documents BEGIN SELECT count(*) FROM long; END");
        // Queued, as the answer to the quit question is.
        QXEventDispatcher::post([] {
            add(R"({"name": "a"})");
            add(R"({"name": "b"})");
            QVApplication::Instance()->exitApplication();
        });
        // The process has to end in here with code 0. Should runFrames() return, the lambda would
        // return as well, and ASSERT_EXIT counts that as a failure.
        runFrames();
    };
    ASSERT_EXIT(writeAndQuit(), testing::ExitedWithCode(0), "");

    launch();
    EXPECT_EQ(find(), "ab");
}

// A write whose answer was lost is sent again under its id. Between the two, another write changes what the first would
// change again.
TEST_F(FirestoreTest, AWriteSentAgainUnderItsIdIsAnsweredAsStoredAndAppliedOnce) {
    using Send = std::function<void(const std::string& collection, const std::string& id, QXFBFSBlock, QXFBFSWriteId)>;
    using Between = std::function<void(const std::string& collection, const std::string& id)>;
    // `after` is what the collection must hold at the end, and it differs from what applying
    // `send` twice would give: the add would leave a second b, the update would turn c back into
    // b, the increment would reach 3 instead of 2, and the delete would remove the document that
    // was put there in between.
    const struct {
        const char* kind;
        Send send;
        Between between;
        const char* after;
    } cases[] = {
        {"add",
         [](auto& collection, auto&, auto block, auto write) {
             bridge().addDocumentWithData(collection, fields(R"({"name": "b"})"), block, write);
         },
         [](auto&, auto&) {}, R"({"n":1,"name":"a"} {"name":"b"})"},
        {"update",
         [](auto& collection, auto& id, auto block, auto write) {
             bridge().updateData(collection, id, fields(R"({"name": "b"})"), block, write);
         },
         [](auto& collection, auto& id) { bridge().updateData(collection, id, "name", Value("c")); },
         R"({"n":1,"name":"c"})"},
        {"update of a field",
         [](auto& collection, auto& id, auto block, auto write) {
             bridge().updateData(collection, id, "n", QXFBFSValue::fieldValueForIntegerIncrement(1), block, write);
         },
         [](auto&, auto&) {}, R"({"n":2,"name":"a"})"},
        {"delete",
         [](auto& collection, auto& id, auto block, auto write) { bridge().deleteData(collection, id, block, write); },
         // The same document again, as only another device could make it.
         [](auto& collection, auto& id) {
             firebase::LocalBackend::run("INSERT INTO documents VALUES (?, ?, '{\"name\":\"again\"}')",
                                         {collection, id});
         },
         R"({"name":"again"})"},
    };
    for (const auto& [kind, send, between, after] : cases) {
        // Each kind has a collection of its own, so what one leaves behind cannot change the
        // result of the next.
        const std::string collection = std::string("once-") + kind;
        bridge().addDocumentWithData(collection, fields(R"({"name": "a", "n": 1})"), nullptr);
        find("[]", collection);
        const std::string id = documents.at(0)->documentId();
        // One id for both sends; this is what makes the second a repetition of the first.
        const QXFBFSWriteId write = QXFBFSWriteId::make();
        replies.clear();
        send(collection, id, record(), write);
        waitForStore();
        between(collection, id);
        send(collection, id, record(), write);
        waitForStore();
        // The repeated write hears the same as the first: it is stored, even though nothing was
        // done this time.
        EXPECT_THAT(replies, ElementsAre("", "")) << kind;
        find("[]", collection);
        std::string contents;
        for (const auto& document : documents) {
            contents += (contents.empty() ? "" : " ") + QXFirebaseFirestore::jsonStringWithData(document->data());
        }
        EXPECT_EQ(contents, after) << kind;
    }

    // A request of an older bridge, without an id, is applied each time.
    const std::string request = QXJson::stringFromJsonValueMap(
        {{"collection_path", Value("no-id")}, {"datas", Value(std::string(R"({"name": "a"})"))}});
    // Calling the Java method directly lets the test decide which keys the request has, and here
    // it has no `write_id`.
    const auto add = jni::Method::findStatic(bridge().javaClassPath(), "addDocumentWithDataStatic",
                                             "(Ljava/lang/String;Ljava/lang/String;)V");
    add.call(bridge().instanceKey(), request);
    add.call(bridge().instanceKey(), request);
    waitForStore();
    EXPECT_EQ(find("[]", "no-id"), "aa");
}

// Whether a write was applied is known as long as a note on the device may ask: a kept id until it is forgotten or a
// year has passed, any other for a day, which covers a retry. The writes after that prune it.
TEST_F(FirestoreTest, TheStoreTellsWhetherItAppliedAWriteForAsLongAsItKeepsTheId) {
    // The answer starts as a text of its own, so a block that is not called cannot pass for "not
    // applied". The block writes to a local variable, so the wait has to come before the return.
    const auto isApplied = [](const QXFBFSWriteId& write) {
        std::string answer = "(no answer)";
        bridge().isWriteApplied(write.text, [&answer](bool applied, QXError* error) {
            answer = error ? "refused" : applied ? "applied" : "not applied";
        });
        waitForStore();
        return answer;
    };
    const auto addWith = [](const QXFBFSWriteId& write) { bridge().addDocumentWithData(path, {}, nullptr, write); };
    // make(true) gives an id that is kept for a note, make() one that need only outlast a retry.
    const QXFBFSWriteId forgotten = QXFBFSWriteId::make(true);
    const QXFBFSWriteId kept = QXFBFSWriteId::make(true);
    const QXFBFSWriteId retried = QXFBFSWriteId::make();
    for (const auto* write : {&forgotten, &kept, &retried}) addWith(*write);
    EXPECT_EQ(isApplied(QXFBFSWriteId::make()), "not applied");
    EXPECT_EQ(isApplied(kept), "applied");
    EXPECT_EQ(isApplied(retried), "applied");
    bridge().forgetWrite(forgotten.text);
    EXPECT_EQ(isApplied(forgotten), "not applied");

    // Two days are past the one day of `retried` but well within the year of `kept`. The add after
    // each step is needed, since it is the writes that clear out the ids whose time is up.
    engine::Clock::advance(2 * 24 * 3600);
    add(R"({"name": "later"})");
    EXPECT_EQ(isApplied(retried), "not applied");
    EXPECT_EQ(isApplied(kept), "applied");
    // 2 and 363 days make 365, the last day on which the id must still be known. The next step
    // brings it to 367, and it is gone.
    engine::Clock::advance(363 * 24 * 3600);
    add(R"({"name": "later"})");
    EXPECT_EQ(isApplied(kept), "applied");
    engine::Clock::advance(2 * 24 * 3600);
    add(R"({"name": "later"})");
    EXPECT_EQ(isApplied(kept), "not applied");

    // With its table out of the way the store cannot tell, and must answer with an error: "not
    // applied" would invite sending the write a second time. The table gets its name back at the
    // end.
    firebase::LocalBackend::run("ALTER TABLE applied_writes RENAME TO applied_writes_away");
    EXPECT_EQ(isApplied(kept), "refused");
    firebase::LocalBackend::run("ALTER TABLE applied_writes_away RENAME TO applied_writes");
}

// A device's clock set back and later right again, as a player may do, leaves the store's ids to the writes' own time.
TEST_F(FirestoreTest, AClockSetBackAndRightAgainShortensTheKeepingOfNoId) {
    const auto isApplied = [](const QXFBFSWriteId& write) {
        std::string answer = "(no answer)";
        bridge().isWriteApplied(write.text, [&answer](bool applied, QXError* error) {
            answer = error ? "refused" : applied ? "applied" : "not applied";
        });
        waitForStore();
        return answer;
    };
    constexpr double day = 24 * 3600;
    // This write shows the store the right time before the clock goes back, and the wait makes
    // sure that it is done by then.
    add(R"({"name": "first"})");
    waitForStore();
    engine::Clock::advance(-2 * 365 * day);
    const QXFBFSWriteId kept = QXFBFSWriteId::make(true);
    const QXFBFSWriteId retried = QXFBFSWriteId::make();
    for (const auto* write : {&kept, &retried}) bridge().addDocumentWithData(path, {}, nullptr, *write);
    waitForStore();
    // The clock is now one hour past the first write. Had the ids been given their time by the
    // clock set back, `kept` would have run out a year ago and `retried` almost two years ago, and
    // the add below would have cleared out both.
    engine::Clock::advance(2 * 365 * day + 3600);
    add(R"({"name": "later"})");
    EXPECT_EQ(isApplied(kept), "applied");
    EXPECT_EQ(isApplied(retried), "applied");

    // Counted from the latest time a write saw, both still go when their time is up.
    engine::Clock::advance(2 * day);
    add(R"({"name": "later"})");
    EXPECT_EQ(isApplied(retried), "not applied");
    // Together with the hour and the two days before, this is 367 days after the first write, past
    // the year of `kept`.
    engine::Clock::advance(365 * day);
    add(R"({"name": "later"})");
    EXPECT_EQ(isApplied(kept), "not applied");
}

TEST_F(FirestoreTest, TheIdsThatNoNoteWaitsForAreBoundedAndTheNewestStay) {
    add(R"({"name": "a"})");
    waitForStore();
    // Far more than the bound, each within its day, and the first ten of them waited for by notes.
    firebase::LocalBackend::run(
        "INSERT INTO applied_writes (id, kept, kept_until)"
        " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n LIMIT 30000)"
        " SELECT 'old' || i, i <= 10, CAST(strftime('%s', 'now') AS INTEGER) + 3600 + i / 100 FROM n");
    // Sent after the 30,000 ids above, so this is the newest, and it is the write that makes the
    // store cut down the rest.
    const QXFBFSWriteId newest = QXFBFSWriteId::make();
    bridge().addDocumentWithData(path, {}, nullptr, newest);
    waitForStore();
    const auto count = [](const std::string& sql) {
        return std::get<int64_t>(firebase::LocalBackend::run(sql).at(0).at(0));
    };
    // The ids that notes wait for are outside the bound: all ten stay, although they are the
    // oldest of those inserted.
    EXPECT_EQ(count("SELECT count(*) FROM applied_writes WHERE kept = 1"), 10);
    // The bound is 10,000 for the ids without a note, and the id just written counts towards it.
    EXPECT_EQ(count("SELECT count(*) FROM applied_writes WHERE kept = 0"), 10'000);
    EXPECT_EQ(count("SELECT count(*) FROM applied_writes WHERE id IN ('old30000', '" + newest.text + "')"), 2);
}

// An id names one write. Sent with another, it is no retry: answered as stored, it would tell of a write never made.
TEST_F(FirestoreTest, AnIdThatNamesAnotherWriteIsRefusedAndChangesNothing) {
    using Send = std::function<void(const std::string& collection, QXFBFSBlock, QXFBFSWriteId)>;
    // The lambda copies the two pointers, which is enough because the tests pass string literals,
    // and reads the JSON only when the request is sent.
    const auto update = [](const char* document, const char* json) -> Send {
        return [=](auto& collection, auto block, auto write) {
            bridge().updateData(collection, document, fields(json), block, write);
        };
    };
    // The two requests of a case share one id but differ in the respect that `kind` names. The
    // first is applied; the second must be recognised as something else.
    const struct {
        const char* kind;
        Send first;
        Send second;
    } cases[] = {
        {"another document", update("a", R"({"name": "x"})"), update("b", R"({"name": "x"})")},
        {"other fields", update("a", R"({"name": "x"})"), update("a", R"({"name": "y"})")},
        {"another operation", update("b", R"({"name": "x"})"),
         [](auto& collection, auto block, auto write) { bridge().deleteData(collection, "b", block, write); }},
        {"another collection",
         [](auto&, auto block, auto write) { bridge().addDocumentWithData("elsewhere", {}, block, write); },
         [](auto& collection, auto block, auto write) {
             bridge().addDocumentWithData(collection, fields(R"({"name": "x"})"), block, write);
         }},
        {"another field",
         [](auto& collection, auto block, auto write) {
             bridge().updateData(collection, "a", "n", QXFBFSValue::fieldValueForIntegerIncrement(1), block, write);
         },
         [](auto& collection, auto block, auto write) {
             bridge().updateData(collection, "b", "n", QXFBFSValue::fieldValueForIntegerIncrement(1), block, write);
         }},
    };
    add(R"({"name": "a"})");
    waitForStore();
    for (const auto& [kind, first, second] : cases) {
        const std::string collection = std::string("other-") + kind;
        // Both documents exist before the requests are sent, so a second request that aims at "b"
        // is refused for its id and not because it finds nothing to change.
        for (const char* document : {"a", "b"}) {
            firebase::LocalBackend::run("INSERT INTO documents VALUES (?, ?, ?)",
                                        {collection, document, std::string(R"({"name":")") + document + "\"}"});
        }
        const QXFBFSWriteId write = QXFBFSWriteId::make();
        replies.clear();
        first(collection, record(), write);
        waitForStore();
        // Taken after the first write, which may itself change the names, so that the comparison
        // below shows the effect of the second alone. find() fills `replies`, hence the clearing
        // that follows.
        const std::string before = find("[]", collection);
        replies.clear();
        second(collection, record(), write);
        waitForStore();
        EXPECT_THAT(replies, ElementsAre("refused")) << kind;
        EXPECT_EQ(find("[]", collection), before) << kind;
    }
}

// A store of an older version recorded its ids without what each named: such an id is taken for the same write.
TEST_F(FirestoreTest, TheIdsOfAnOlderVersionsStoreStayAppliedOnce) {
    // The table as the older version made it, in place of the one that the store makes, and found so at the next
    // start, as an older version's store is.
    const std::string recorded = "recorded-by-an-older-version";
    if (restartCount() == 0) {
        firebase::LocalBackend::run("DROP TABLE applied_writes");
        firebase::LocalBackend::run(
            "CREATE TABLE applied_writes (sequence INTEGER PRIMARY KEY, id TEXT NOT NULL UNIQUE, kept INTEGER NOT NULL,"
            " kept_until INTEGER NOT NULL)");
        // The id has an hour left, so it is still valid when the body runs again after the
        // restart. `kept` is 0, as no note waits for it.
        firebase::LocalBackend::run("INSERT INTO applied_writes (id, kept, kept_until) VALUES (?, 0, ?)",
                                    {recorded, static_cast<int64_t>(engine::Clock::now()) + 3600});
        return restart();
    }
    replies.clear();
    // Stands for a retry of a write that the older store had already applied: it is answered as
    // stored, but no document x may appear.
    bridge().addDocumentWithData(path, fields(R"({"name": "x"})"), record(), {recorded});
    const QXFBFSWriteId later = QXFBFSWriteId::make();
    // An id made now is recorded in the older table too, and its second sending must be
    // recognised.
    for (int time = 0; time < 2; ++time)
        bridge().addDocumentWithData(path, fields(R"({"name": "y"})"), record(), later);
    waitForStore();
    EXPECT_THAT(replies, ElementsAre("", "", ""));
    // A single "y" shows both: x was not applied again, and y was applied just once.
    EXPECT_EQ(find(), "y");
}

// A write whose id is there but malformed is refused: applied as if it had none, it would count again when sent again.
TEST_F(FirestoreTest, AWriteWithAMalformedIdIsRefusedAndChangesNothing) {
    const auto add = jni::Method::findStatic(bridge().javaClassPath(), "addDocumentWithDataStatic",
                                             "(Ljava/lang/String;Ljava/lang/String;)V");
    const Value fieldsText(std::string(R"({"name": "a"})"));
    // Each request is malformed in one way: the id has the wrong kind, is empty or has 129
    // characters, one more than is kept, or the id is fine and the flag beside it is a text.
    const std::pair<const char*, ValueMap> requests[] = {
        {"a number", {{"write_id", Value(7)}}},
        {"a list", {{"write_id", Value(ValueVector{Value("x")})}}},
        {"empty", {{"write_id", Value("")}}},
        {"too long", {{"write_id", Value(std::string(129, 'x'))}}},
        {"kept by a text", {{"write_id", Value("x")}, {"write_kept", Value("yes")}}},
    };
    // Each pair is copied, because the loop adds the collection and the fields to the request.
    for (auto [kind, request] : requests) {
        const std::string collection = std::string("malformed-") + kind;
        request["collection_path"] = Value(collection);
        request["datas"] = fieldsText;
        add.call(bridge().instanceKey(), QXJson::stringFromJsonValueMap(request));
        add.call(bridge().instanceKey(), QXJson::stringFromJsonValueMap(request));
        waitForStore();
        EXPECT_EQ(find("[]", collection), "") << kind;
    }

    // Through the bridge, as the caller's own id: the longest that is kept is applied once, a longer one not at all.
    for (const auto& [length, after] : {std::pair{128, "a"}, std::pair{129, ""}}) {
        const std::string collection = "malformed-" + std::to_string(length);
        // The id is given by the test instead of being made, so its length is known: 128
        // characters pass and leave one "a" after two sends, 129 leave nothing.
        const QXFBFSWriteId write{std::string(length, 'y')};
        for (int time = 0; time < 2; ++time) {
            bridge().addDocumentWithData(collection, fields(R"({"name": "a"})"), nullptr, write);
        }
        waitForStore();
        EXPECT_EQ(find("[]", collection), after) << length;
    }
}

TEST_F(FirestoreTest, FindsPlacesAlongTheGreatCircle) {
    // From {37.56, 126.97} this place is about 7.2 km away: 0.06 degrees of latitude are 6.7 km
    // and 0.03 degrees of longitude 2.6 km at this height. So a radius of 7 misses it and 7.3
    // finds it.
    addPlace("a", {37.5, 127});
    // Searched for from -179.99, across the 180th meridian. The two longitudes are 0.02 degrees
    // apart, about 2.1 km here; a plain difference of the numbers would make it nearly 360
    // degrees.
    addPlace("b", {-17, 179.99});
    addPlace("c", {37.5, 127}, "elsewhere");
    addPlace("d", {37.56, 128});
    // A plain number in the searched field is no place, and must be passed over without an error.
    add(R"({"name": "e", "at": 37.5})");

    EXPECT_EQ(findNear({37.56, 126.97}, 7), "");
    EXPECT_EQ(findNear({37.56, 126.97}, 100), "ad");
    EXPECT_EQ(findNear({-17, -179.99}, 3), "b");
    EXPECT_EQ(findNear({37.56, 126.97}, 7.3), "a");
    // `documents` still holds the result of the last search, which is a alone. The cast gives null
    // if the point came back as another kind of value.
    const auto* point = kindCast<QXFBFSValueGeoPoint>(documents.at(0)->data().at("at").get());
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->getLatitude(), 37.5);
    EXPECT_EQ(point->getLongitude(), 127);

    // Once its point is deleted the document must drop out of the search, which leaves only d.
    bridge().updateData(path, firstId(), "at", QXFBFSValue::fieldValueForDelete(), nullptr);
    EXPECT_EQ(findNear({37.56, 126.97}, 100), "d");
}

TEST_F(FirestoreTest, AListenerHearsOfEachChangeOfItsResult) {
    add(R"({"name": "a", "n": 1})");
    const std::string id = firstId();
    const RefPtr query = where(R"([["isEqualTo", "n", 1]])");
    // A listener without a block comes first; the one with a block then takes over the same query
    // and has to hear everything below.
    bridge().query(path, query, true, nullptr);
    waitForStore();

    replies.clear();
    bridge().query(path, query, true, record());
    add(R"({"name": "x", "n": 2})");
    bridge().updateData(path, id, "name", Value("b"));
    bridge().deleteData(path, id);
    add(R"({"name": "c", "n": 1})");
    waitForStore();
    // "a" is the first result. Adding x brings no answer, as its `n` is 2 and the result stays the
    // same. The rename gives "b", the delete an empty result, and the last add "c".
    EXPECT_THAT(replies, ElementsAre("a", "b", "", "c"));

    QXDebug::Instance()->prepareDebugState(QXDebugState::On);
    // Only the listener's block goes: a request of the same query still gets its one reply.
    bool answered = false;
    bridge().query(path, query, [&](auto...) { answered = true; });
    bridge().removeQuery(path, query);
    bridge().addDocumentWithData(path, fields(R"({"name": "d", "n": 1})"), [](auto...) {});
    waitForStore();
    EXPECT_TRUE(answered);
    // d matches the query, so a listener still in place would have brought a fifth answer.
    EXPECT_EQ(replies.size(), 4U);
    EXPECT_THAT(Value(QXDebug::Instance()->getDebugLogs()).getDescription(),
                HasSubstr("firebaseFirestore Block Error"));
}

TEST_F(FirestoreTest, EachRequestHearsItsOwnOutcomeOnceWhateverElseIsInFlightOnTheSameDocument) {
    add(R"({"name": "a", "n": 1})");
    const std::string id = firstId();
    const RefPtr query = where(R"([["isEqualTo", "n", 1]])");
    const RefPtr unknownKind = QXFBFSValue::Create()->init(Value("e"));
    unknownKind->setValueType("unknown");
    using Send = std::function<void(QXFBFSBlock)>;
    // The second request is sent while the first is in flight. A write that went well is noted as
    // "0", for no documents, and a query as the number it found. The increment is by 0 so that `n`
    // stays 1 and the query cases still find one document; the third case sets the name back to
    // "a", which the check after the loop relies on.
    const struct {
        const char* kind;
        Send first;
        Send second;
        std::vector<std::string> firstHears;
        std::vector<std::string> secondHears;
    } cases[] = {
        {"add",
         [&](auto block) { bridge().addDocumentWithData(path, fields(R"({"name": "b"})"), block); },
         [&](auto block) { bridge().addDocumentWithData(path, fields(R"({"firestore_geo_point": 3})"), block); },
         {"0"},
         {"refused"}},
        {"update",
         [&](auto block) { bridge().updateData(path, id, fields(R"({"name": "c"})"), block); },
         [&](auto block) { bridge().updateData(path, id, fields(R"({"firestore_geo_point": 3})"), block); },
         {"0"},
         {"refused"}},
        {"update without a block after one with",
         [&](auto block) { bridge().updateData(path, id, fields(R"({"name": "a"})"), block); },
         [&](auto) { bridge().updateData(path, id, "m", Value(2)); },
         {"0"},
         {}},
        {"update of a field",
         [&](auto block) { bridge().updateData(path, id, "n", QXFBFSValue::fieldValueForIntegerIncrement(0), block); },
         [&](auto block) { bridge().updateData(path, id, "n", unknownKind, block); },
         {"0"},
         {"refused"}},
        {"delete",
         [&](auto block) { bridge().deleteData(path, "missing", block); },
         [&](auto block) { bridge().deleteData(path, "missing", block); },
         {"0"},
         {"0"}},
        {"query",
         [&](auto block) { bridge().query(path, query, block); },
         [&](auto block) { bridge().query(path, query, block); },
         {"1"},
         {"1"}},
        {"search by place",
         [&](auto block) {
             bridge().queryGeoPoint(path, "at", {1, 2}, 3, false, block);
         },
         [&](auto block) {
             bridge().queryGeoPoint(path, "at", {1, 2}, 3, false, block);
         },
         {"0"},
         {"0"}},
    };
    // The block keeps a reference to the list it is given, so the list has to live until the
    // answers are in; the loop waits before its lists go out of scope.
    const auto noteIn = [](std::vector<std::string>& heard) -> QXFBFSBlock {
        return [&heard](auto*, QXFBFSQuerySnapshot* snapshot, QXError* error) {
            heard.push_back(error ? "refused" : std::to_string(snapshot ? snapshot->documents().size() : 0));
        };
    };
    for (const auto& [kind, first, second, firstHears, secondHears] : cases) {
        std::vector<std::string> firstHeard;
        std::vector<std::string> secondHeard;
        first(noteIn(firstHeard));
        second(noteIn(secondHeard));
        waitForStore();
        EXPECT_EQ(firstHeard, firstHears) << kind;
        EXPECT_EQ(secondHeard, secondHears) << kind;
    }
    // The update without a block has no one to tell, so the stored field is the proof that it was
    // carried out.
    EXPECT_EQ(find(R"([["isEqualTo", "m", 2]])"), "a");

    // Queries whose conditions differ only in their order are not the same query.
    const RefPtr reversed = where(R"([["queryLimitedTo", "", 100], ["isEqualTo", "uid", "u1"]])");
    const RefPtr ordered = where(R"([["isEqualTo", "uid", "u1"], ["queryLimitedTo", "", 100]])");
    EXPECT_NE(QXFirebaseFirestore::queryKey(path, reversed), QXFirebaseFirestore::queryKey(path, ordered));
}

// Texts that are not UTF-8, as a paste can bring, or that hold a NUL, which neither the device's store nor the server
// keeps as they are: every request that carries one, in any text, name or value, is refused before it is sent, and told
// why, in place of a failure that sending it again could never mend.
TEST_F(FirestoreTest, ARequestWhoseTextsHoldANulOrAreNotUtf8IsRefusedBeforeItIsSent) {
    add(R"({"name": "a"})");
    const std::string id = firstId();
    using namespace std::string_literals;
    // A lone lead or continuation byte, a surrogate, encodings longer than they need be, past the last character.
    const std::string texts[] = {
        "\xFF"s, "\xC3"s, "\x80"s, "\xED\xA0\x80"s, "\xC0\x80"s, "\xF0\x80\x80\x80"s, "\xF4\x90\x80\x80"s,
        "a\0b"s, "\0"s};
    // The texts are std::string literals, so "a\0b" arrives here with all its three bytes; a plain
    // literal would end at the NUL.
    for (const std::string& text : texts) {
        std::vector<std::string> heard;
        const auto note = [&heard](const char* request) -> QXFBFSBlock {
            return [&heard, request](auto*, auto*, QXError* error) {
                // Only the code for a text that cannot be stored counts as "refused". Any other
                // error is noted as "failed", so a request that went out and failed later does not
                // pass.
                const bool isUnstorable = error && error->code() == QXFBFSErrorCode::unstorableText;
                heard.push_back(std::string(request) + (isUnstorable ? " refused" : error ? " failed" : ""));
            };
        };
        bridge().addDocumentWithData(path, fields(R"({"name": "b"})"), nullptr);  // in flight meanwhile
        auto named = fields(R"({"name": "c"})");
        named[text] = QXFBFSValue::Create()->init(Value(1));
        bridge().addDocumentWithData(path, named, note("add with that name"));
        auto nested = fields(R"({"name": "c"})");
        // The text sits in a map inside a list, so the check has to go down through nested values.
        nested["tags"] =
            QXFBFSValue::Create()->init(Value(ValueVector{Value("x"), Value(ValueMap{{"t", Value(text)}})}));
        bridge().addDocumentWithData(path, nested, note("add with that tag"));
        // The one request here without such a text. It must go through although its neighbours are
        // refused.
        bridge().updateData(path, id, fields(R"({"name": "c"})"), note("update"));
        bridge().updateData(path, id, "name", QXFBFSValue::Create()->init(Value("c" + text)), note("field"));
        bridge().updateData(path, text, fields(R"({"name": "c"})"), note("update of that id"));
        bridge().deleteData(path, text, note("delete"));
        // Without a block there is nobody to tell, and the refusal must pass quietly.
        bridge().deleteData(path, text);
        bridge().query(path, QXFBFSQuery::Create()->queryWhereField("isEqualTo", "name", Value(text)), note("query"));
        bridge().queryGeoPoint(path, text, {1, 2}, 3, false, note("search by place"));
        bridge().query(text, nullptr, true, note("listener"));
        waitForStore();
        // The order is left open, as a refusal made before sending may come ahead of answers from
        // the store.
        EXPECT_THAT(heard, UnorderedElementsAre("add with that name refused", "add with that tag refused", "update",
                                                "field refused", "update of that id refused", "delete refused",
                                                "query refused", "search by place refused", "listener refused"))
            << testing::PrintToString(text);
        // A refused listener must not leave its block behind under the key of its query.
        EXPECT_FALSE(bridge().getBlocks(QXFirebaseFirestore::queryKey(text, nullptr)));
        EXPECT_EQ(find(R"([["isEqualTo", "name", "c"]])"), "c");
        // Sets the name back, so that each round starts from the same document and the check for
        // "c" means the same every time.
        bridge().updateData(path, id, fields(R"({"name": "a"})"), nullptr);
    }
    EXPECT_EQ(find(R"([["isEqualTo", "name", "a"]])"), "a");
    // One b is added in each round and each adds one letter, so the length of the word equals the
    // number of texts: the refusals did not hold up the write in flight.
    EXPECT_EQ(find(R"([["isEqualTo", "name", "b"]])").size(), std::size(texts));
}

TEST_F(FirestoreTest, AListenerKeepsItsKeyAndALaterOneOfTheSameQueryTakesItsPlace) {
    const RefPtr query = where(R"([["isEqualTo", "uid", "u1"], ["queryLimitedTo", "", 100]])");
    // Replaced before any answer can come, so its block must not run at all.
    bridge().query(path, query, true, [](auto...) { ADD_FAILURE(); });
    bridge().query(path, query, true, record());
    // The key is spelled out because it must keep this form: the collection, then field, operation
    // and value of each condition in the order in which they were added.
    EXPECT_TRUE(bridge().getBlocks(
        "query-things-[field:uid][query:isEqualTo][value:u1][field:][query:queryLimitedTo][value:100]"));
    // Two requests were sent under one key, so two answers come, and both go to the block that is
    // there now.
    ASSERT_TRUE(runUntil([&] { return replies.size() == 2; }));
}

TEST_F(FirestoreTest, AWriteStoppedByAnErrorOfTheWorkerIsRefusedAndTheWorkerGoesOn) {
    // A listener's key is one that a request can name from outside the bridge.
    bridge().query(path, nullptr, true, record());
    waitForStore();
    // Nested deeper than the worker's stack can read.
    constexpr size_t depth = 200'000;
    const std::string datas = R"({"a":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
    // `block_key` names the listener's block, so the error of this write ends up in `replies`,
    // after the empty first result.
    const std::string request =
        QXJson::stringFromJsonValueMap({{"collection_path", Value(path)},
                                        {"block_key", Value(QXFirebaseFirestore::queryKey(path, nullptr))},
                                        {"datas", Value(datas)}});
    jni::Method::findStatic(bridge().javaClassPath(), "addDocumentWithDataStatic",
                            "(Ljava/lang/String;Ljava/lang/String;)V")
        .call(bridge().instanceKey(), request);
    waitForStore();
    EXPECT_THAT(replies, ElementsAre("", "refused"));

    add(R"({"name": "a"})");
    // The listener hears of the new document too. Its answer has to be in before find() clears
    // `replies`, or find() would count two answers.
    waitForStore();
    EXPECT_EQ(find(), "a");
}

TEST_F(FirestoreTest, SurvivesMalformedReplies) {
    // A listener's block stays under the key of its query.
    bridge().query(path, nullptr, true, record());
    waitForStore();
    replies.clear();
    // Left open on purpose: each use below adds further keys, if any, and the closing brace. The
    // key is that of a query on the collection without conditions.
    const std::string start = R"({"block_key": "query-things-")";
    // No JSON, JSON that is not a map, and a map that names no block: none of them may reach the
    // listener.
    for (const std::string& reply : {std::string("nonsense"), std::string("[1]"), std::string("{}")}) {
        bridge().onQuery(reply);
    }
    const auto deliver = jni::Method::findStatic(bridge().javaClassPath(), "nativeOnQuery", "(JLjava/lang/String;)V");
    // Calls the native method as Java would, first with a null text and then with a zero in place
    // of the bridge's address.
    deliver.call(reinterpret_cast<jlong>(&bridge()), nullptr);
    deliver.call(jlong{0}, start + "}");
    // Gives anything that was queued by these calls the chance to run before the check that
    // nothing came.
    runFrames();
    EXPECT_THAT(replies, ElementsAre());

    bridge().onQuery(start + "}");
    bridge().onQuery(start + R"(, "document_id_list": 3})");
    // Three ids but only two snapshots, the first of them no map. All three become documents, and
    // only the second has a name, so the word is "b".
    bridge().onQuery(start + R"(, "document_id_list": ["1", "2", "3"], "document_snapshots": [7, {"name": "b"}]})");
    EXPECT_THAT(replies, ElementsAre("", "", "b"));
    EXPECT_EQ(documents.size(), 3U);
}

}  // namespace
}  // namespace qorvex
