/*
 * Drives the Realtime Database through its public references and checks the results in snapshots,
 * in listener events and in the backend's own table. Writes return futures, so a test waits with
 * outcomeOf before it relies on one, or looks at the status where it must not wait. All paths lie
 * under the fixture's "root" reference.
 */
#include "platform/firebase/backend/LocalBackend.h"
#include "platform/firebase/database/Database.h"
#include "tests/support/EngineTest.h"

namespace firebase::database {
namespace {

using Map = Variant::Map;
using testing::ElementsAre;

Error outcomeOf(const FutureBase& future) {
    future.Wait(std::chrono::minutes(1));
    return Error{future.error()};
}

DataSnapshot read(const Query& query) {
    const auto future = query.GetValue();
    EXPECT_EQ(outcomeOf(future), Error::None);
    // A future without a result yields an empty snapshot, so the caller's comparison fails instead
    // of a null pointer being followed.
    return future.result() ? *future.result() : DataSnapshot("", {});
}

struct ChildLog : ChildListener {
    void OnChildAdded(const DataSnapshot& child, const char* after) override { note("added", child, after); }
    void OnChildChanged(const DataSnapshot& child, const char* after) override { note("changed", child, after); }
    void OnChildMoved(const DataSnapshot& child, const char* after) override { note("moved", child, after); }
    void OnChildRemoved(const DataSnapshot& child) override { note("removed", child, ""); }
    void OnCancelled(Error, const char*) override { events.push_back("cancelled"); }

    void note(const std::string& event, const DataSnapshot& child, const std::string& after) {
        events.push_back(event + " " + child.key() + (after.empty() ? "" : " after " + after));
    }

    std::vector<std::string> events;
};

class RealtimeDatabaseTest : public support::EngineTest {
protected:
    Database& database = *Database::GetInstance(App::Create(nullptr, nullptr));
    // Built from database, so it must stay declared after it: members are initialized in
    // declaration order.
    DatabaseReference root = database.GetReference("root");
};

TEST_F(RealtimeDatabaseTest, ValuesAndPrioritiesSurviveARestart) {
    const Map kept{{"flag", true}, {"big", int64_t{1} << 60}, {"real", 3.4}, {"text", "점심 🍜"}};
    // The first pass only writes and asks for the restart; the expectations below are reached once
    // the count is no longer 0.
    if (restartCount() == 0) {
        root.Child("kept").SetValue("a plain value that children replace");
        for (const auto& [key, value] : kept) root.Child("kept/" + key).SetValue(value);
        root.Child("kept").SetPriority(5);
        root.Child("gone/deep").SetValueAndPriority(1, 2);
        EXPECT_EQ(outcomeOf(root.Child("gone/deep").RemoveValue()), Error::None);
        return restart();
    }
    // Equality with the whole map also shows that the plain value gave way to the children and
    // that "gone" vanished with its only child.
    EXPECT_TRUE(read(root).value() == Variant(Map{{"kept", kept}}));
    EXPECT_EQ(read(root.Child("kept")).priority().AsInt64(), 5);
}

TEST_F(RealtimeDatabaseTest, AnOfflineWriteShowsAtOnceAndIsSavedWhenBackOnline) {
    database.GoOffline();
    const auto write = root.SetValue("draft");
    EXPECT_EQ(read(database.GetReferenceFromUrl(root.url())).value().AsString(), "draft");
    // Must be checked before GoOnline, which lets the write complete.
    EXPECT_EQ(write.status(), FutureStatus::Pending);
    EXPECT_TRUE(LocalBackend::run("SELECT * FROM realtime_nodes").empty());

    database.GoOnline();
    EXPECT_EQ(outcomeOf(write), Error::None);
    EXPECT_EQ(LocalBackend::run("SELECT * FROM realtime_nodes").size(), 1u);
}

TEST_F(RealtimeDatabaseTest, AChildListenerFollowsTheQuerysOrderUntilItIsRemoved) {
    ChildLog log;
    outcomeOf(root.SetValue(Map{{"a", Map{{"rank", 2}}}, {"b", Map{{"rank", 1.5}}}}));
    root.OrderByChild("rank").AddChildListener(&log);
    // Ranks 1.5 and 2 put b before a; a text sorts after every number, so b moves behind a and is
    // then reported as changed.
    root.Child("b/rank").SetValue("texts go last");
    outcomeOf(root.Child("a").RemoveValue());
    // A newly built but equal query has to find the listener. Were it still attached, removing
    // root would add "removed b" to the log.
    root.OrderByChild("rank").RemoveChildListener(&log);
    outcomeOf(root.RemoveValue());

    EXPECT_THAT(log.events,
                ElementsAre("added b", "added a after b", "moved b after a", "changed b after a", "removed a"));
}

TEST_F(RealtimeDatabaseTest, ARefusedWriteChangesNothing) {
    outcomeOf(root.SetValue(1));

    const auto abort = [](MutableData* data, void*) {
        data->set_value(2);
        return TransactionResult::Abort;
    };
    EXPECT_EQ(outcomeOf(root.RunTransaction(abort, nullptr, true)), Error::TransactionAborted);
    EXPECT_EQ(outcomeOf(root.SetValue(Map{{"a/b", 2}})), Error::InvalidValue);
    // These two are refused with an invalid future, so the status is checked rather than an error
    // awaited.
    EXPECT_EQ(root.Child(".priority").SetValue(2).status(), FutureStatus::Invalid);
    EXPECT_EQ(database.GetReferenceFromUrl("https://elsewhere/root").SetValue(2).status(), FutureStatus::Invalid);

    // Comes after the other refusals, because no later write can be stored without the table.
    LocalBackend::run("DROP TABLE realtime_nodes");
    EXPECT_EQ(outcomeOf(root.SetValue(2)), Error::Unavailable);
    EXPECT_EQ(read(root).value().AsInt64(), 1);
}

}  // namespace
}  // namespace firebase::database
