#include "qorvex/firebase/database/DatabaseSelfTest.h"

#include <algorithm>
#include <thread>

#include "platform/engine/base/Clock.h"
#include "qorvex/firebase/database/ExpectValueListener.h"
#include "qorvex/firebase/database/SampleChildListener.h"
#include "qorvex/firebase/database/SampleValueListener.h"
#include "qorvex/firebase/database/SelfTestLog.h"

/// Every step reports under the name of the operation that the developer called.
#define REPORT(...) QX_LOG_AS("test", __VA_ARGS__)

using firebase::Future;
using firebase::Variant;
using namespace firebase::database;

namespace {

constexpr std::chrono::seconds waitLimit{10};
constexpr std::chrono::milliseconds pauseBetweenChecks{1};

constexpr char playerItem[] = "Fire sword";
constexpr char playerClass[] = "Warrior";
constexpr int initialScore = 500;
constexpr int scoreIncrement = 100;

constexpr char simpleString[] = "Some simple string";
constexpr int simpleInt = 2;
constexpr double simpleDouble = 3.4;
constexpr int simplePriority = 100;
constexpr int64_t timestampToleranceMilliseconds = 15 * 60 * 1000;

constexpr struct {
    const char* key;
    const char* label;
} simpleChildren[] = {
    {"String", "String"},       {"Int", "Int"},
    {"Double", "Double"},       {"Bool", "Bool"},
    {"Timestamp", "Timestamp"}, {"IntAndPriority", "Int and Priority"},
};

/// An entity's key is its index.
constexpr struct {
    const char* name;
    const char* type;
    int priority;
} entityTable[] = {
    {"cobra", "enemy", 0},  {"warrior", "hero", 10}, {"wizard", "hero", 20}, {"rat", "enemy", 30},
    {"thief", "enemy", 40}, {"paladin", "hero", 50}, {"ghost", "enemy", 60}, {"dragon", "enemy", 70},
};

constexpr struct {
    const char* event;
    int count;
    const char* call;
} expectedChildEvents[] = {
    {"added 0", 1, "OnChildAdded(0)"},     {"added 3", 1, "OnChildAdded(3)"},     {"added 4", 1, "OnChildAdded(4)"},
    {"added 6", 1, "OnChildAdded(6)"},     {"added 7", 1, "OnChildAdded(7)"},     {"removed 4", 1, "OnChildRemoved(4)"},
    {"changed 7", 2, "OnChildChanged(7)"}, {"removed 7", 1, "OnChildRemoved(7)"},
};
constexpr size_t expectedChildEventCount = 9;

bool succeeded(const firebase::FutureBase& future) {
    return future.error() == 0;
}

Future<DataSnapshot> read(const Query& query, const char* stepName) {
    auto future = query.GetValue();
    qorvex::WaitForCompletion(future, stepName);
    return future;
}

bool waitForValue(const qorvex::ExpectValueListener& listener) {
    const auto deadline = std::chrono::steady_clock::now() + waitLimit;
    while (!listener.hasReceivedValue() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(pauseBetweenChecks);
    }
    return listener.hasReceivedValue();
}

void checkChildEvents(const qorvex::SampleChildListener& listener) {
    bool countsMatch = true;
    for (const auto& [event, count, call] : expectedChildEvents) {
        if (listener.num_events(event) == count) continue;
        REPORT("ERROR: %s was called an incorrect number of times.", call);
        countsMatch = false;
    }

    if (listener.events().size() != expectedChildEventCount) {
        REPORT("ERROR: ChildListener got an incorrect number of events.");
    } else if (countsMatch) {
        REPORT("SUCCESS: ChildListener got all child events.");
    }
}

/// The snapshots are in the order of `simpleChildren`.
void checkSimpleValues(const std::vector<Future<DataSnapshot>>& reads) {
    const std::string text = reads[0].result()->value().AsString();
    const long long integer = reads[1].result()->value().AsInt64();
    const double real = reads[2].result()->value().AsDouble();
    const bool flag = reads[3].result()->value().AsBool();
    const long long timestamp = reads[4].result()->value().AsInt64();
    const long long rankedInteger = reads[5].result()->value().AsInt64();
    const long long priority = reads[5].result()->priority().AsInt64();

    const long long now = static_cast<long long>(engine::Clock::now()) * 1000;
    const bool isTimely =
        now - timestampToleranceMilliseconds <= timestamp && timestamp <= now + timestampToleranceMilliseconds;
    if (text == simpleString && integer == simpleInt && real == simpleDouble && flag && isTimely &&
        rankedInteger == simpleInt && priority == simplePriority) {
        REPORT("SUCCESS: Get simple values.");
        return;
    }

    REPORT("ERROR: Get simple values failed, values did not match.");
    REPORT("  String: Got \"%s\", expected \"%s\"", text.c_str(), simpleString);
    REPORT("  Int: Got %lld, expected %d", integer, simpleInt);
    REPORT("  Double: Got %lf, expected %lf", real, simpleDouble);
    REPORT("  Bool: Got %s, expected %s", flag ? "true" : "false", "true");
    REPORT("  Timestamp: Got %lld, expected something near %lld", timestamp, now);
    REPORT("  IntAndPriority: Got {.value:%lld,.priority:%lld}, expected {.value:%d,.priority:%d}", rankedInteger,
           priority, simpleInt, simplePriority);
}

void checkTransactionResult(const DataSnapshot& player, const DataSnapshot& committed) {
    const bool isCorrect = player.children_count() == 3 && player.Child("player_item").value() == playerItem &&
                           player.Child("player_class").value() == playerClass &&
                           player.Child("player_score").value().AsInt64() == initialScore + scoreIncrement;
    if (!isCorrect) {
        REPORT("ERROR: Transaction result was incorrect.");
    } else if (player.value() != committed.value()) {
        REPORT("ERROR: Transaction snapshot did not match newly read data.");
    } else {
        REPORT("SUCCESS: Transaction test succeeded.");
    }
}

}  // namespace

TransactionResult test_callback(MutableData* data, void* increment) {
    QX_LOG_AS("operator()", "  Transaction function executing.");
    data->Child("player_item").set_value(playerItem);
    data->Child("player_class").set_value(playerClass);
    MutableData score = data->Child("player_score");
    score.set_value(score.value().AsInt64() + *static_cast<const int*>(increment));
    return TransactionResult::Success;
}

namespace qorvex {

void WaitForCompletion(const firebase::FutureBase& future, const char* stepName) {
    future.Wait(waitLimit);
    if (future.status() != firebase::FutureStatus::Complete) {
        QX_DEBUG_LOG("ERROR: %s returned an invalid result.", stepName);
    } else if (!succeeded(future)) {
        QX_DEBUG_LOG("ERROR: %s returned error %d: %s", stepName, future.error(), future.error_message().c_str());
    }
}

DatabaseSelfTest::DatabaseSelfTest(Database& database, const std::string& rootName)
    : database_(database), root_(database.GetReference(rootName)), rootUrl_(root_.url()) {
    REPORT("URL: %s", rootUrl_.c_str());
}

void DatabaseSelfTest::testPersistence() {
    const std::string text = "Persistence Test! 6";
    writePersistentValue(text);
    readPersistentValueOffline(text);
}

void DatabaseSelfTest::testValueListener() {
    REPORT("TEST: ValueListener");
    const auto place = root_.Child("ValueListener");
    WaitForCompletion(place.SetValue(12), "SetValueZero");
    place.AddValueListener(new SampleValueListener);
}

void DatabaseSelfTest::testChildListener() {
    REPORT("TEST: ChildListener");
    SampleChildListener listener;
    const auto entities = root_.Child("ChildListener").Child("entity_list");
    const auto enemies = [&] { return entities.OrderByChild("entity_type").EqualTo("enemy"); };
    enemies().AddChildListener(&listener);

    writeEntities(entities);

    // A read is answered after the events of every earlier write.
    REPORT("  Waiting for ChildListener...");
    enemies().GetValue().Wait(waitLimit);
    enemies().RemoveChildListener(&listener);

    WaitForCompletion(entities.Child("6").SetPriority(0), "SetEntity6Priority");
    checkChildEvents(listener);
}

void DatabaseSelfTest::writeEntities(const DatabaseReference& entities) {
    for (int index = 0; const auto& [name, type, priority] : entityTable) {
        const std::string key = std::to_string(index++);
        const Variant::Map entity{{"entity_name", name}, {"entity_type", type}};
        WaitForCompletion(entities.Child(key).SetValueAndPriority(entity, priority), ("SetEntity" + key).c_str());
    }

    WaitForCompletion(entities.Child("4").Child("entity_type").SetValue("hero"), "SetEntity4Type");
    WaitForCompletion(entities.Child("7").Child("entity_name").SetValue("super-dragon"), "SetEntity7Name");
    WaitForCompletion(entities.Child("7").Child("entity_name").SetValue("mega-dragon"), "SetEntity7NameAgain");
    WaitForCompletion(entities.Child("2").Child("entity_name").SetValue("super-wizard"), "SetEntity2Value");
    WaitForCompletion(entities.Child("7").RemoveValue(), "RemoveEntity7");
}

void DatabaseSelfTest::testSimpleValues() {
    setSimpleValues();
    getSimpleValues();
    removeSimpleValue();

    const std::string text = "Persistence Test!";
    writePersistentValue(text);
    REPORT("Destroying database object.");
    readPersistentValueOffline(text);
}

void DatabaseSelfTest::setSimpleValues() {
    REPORT("TEST: Set simple values.");
    const auto simple = root_.Child("Simple");
    const Future<void> writes[] = {
        simple.Child("String").SetValue(simpleString),
        simple.Child("Int").SetValue(simpleInt),
        simple.Child("Double").SetValue(simpleDouble),
        simple.Child("Bool").SetValue(true),
        simple.Child("Timestamp").SetValue(ServerTimestamp()),
        simple.Child("IntAndPriority").SetValueAndPriority(simpleInt, simplePriority),
    };
    for (size_t index = 0; index < std::size(writes); ++index) {
        WaitForCompletion(writes[index], (std::string("SetSimple") + simpleChildren[index].key).c_str());
    }

    if (std::ranges::all_of(writes, succeeded)) {
        REPORT("SUCCESS: Set simple values.");
        return;
    }
    REPORT("ERROR: Set simple values failed.");
    for (size_t index = 0; index < std::size(writes); ++index) {
        REPORT("  %s: Error %d: %s", simpleChildren[index].label, writes[index].error(),
               writes[index].error_message().c_str());
    }
}

void DatabaseSelfTest::getSimpleValues() {
    REPORT("TEST: Get simple values.");
    std::vector<Future<DataSnapshot>> reads;
    for (const auto& child : simpleChildren) reads.push_back(root_.Child("Simple").Child(child.key).GetValue());
    for (size_t index = 0; index < reads.size(); ++index) {
        WaitForCompletion(reads[index], (std::string("GetSimple") + simpleChildren[index].key).c_str());
    }

    if (std::ranges::all_of(reads, succeeded)) return checkSimpleValues(reads);
    REPORT("ERROR: Get simple values failed.");
}

void DatabaseSelfTest::removeSimpleValue() {
    REPORT("TEST: Removing a value.");
    const auto place = root_.Child("Simple").Child("String");
    WaitForCompletion(place.RemoveValue(), "RemoveSimpleString");

    const auto remains = read(place, "GetRemovedSimpleString");
    if (remains.result() && remains.result()->value().is_null()) {
        REPORT("SUCCESS: Value was removed.");
    } else {
        REPORT("ERROR: Value was not removed.");
    }
}

void DatabaseSelfTest::writePersistentValue(const std::string& text) {
    WaitForCompletion(root_.Child("PersistenceTest").SetValue(text), "SetPersistenceTestValue");
}

void DatabaseSelfTest::readPersistentValueOffline(const std::string& text) {
    database_.GoOffline();
    root_ = database_.GetReferenceFromUrl(rootUrl_);
    const auto place = root_.Child("PersistenceTest");

    REPORT("TEST: Fetching the value while offline via AddValueListener.");
    ExpectValueListener listener(text);
    place.AddValueListener(&listener);
    if (!waitForValue(listener)) REPORT("FAILURE: ExpectValueListener did not receive the expected result.");
    place.RemoveValueListener(&listener);

    REPORT("TEST: Fetching the value while offline via GetValue.");
    const auto fetched = read(place, "GetValue");
    if (!fetched.result()) {
        REPORT("FAILURE: GetValue Future returned an error.");
    } else if (fetched.result()->value().AsString() != text) {
        REPORT("FAILURE: GetValue returned an incorrect value.");
    } else {
        REPORT("SUCCESS: GetValue returned the correct value.");
    }

    REPORT("Going back online.");
    database_.GoOnline();
}

void DatabaseSelfTest::testTransaction() {
    REPORT("TEST: Run transaction.");
    const auto player = root_.Child("TransactionResult");
    WaitForCompletion(player.Child("player_score").SetValue(initialScore), "SetInitialScoreValue");

    // Static, because the transaction may still run after the wait has given up.
    static int increment = scoreIncrement;
    const auto transaction = player.RunTransaction(test_callback, &increment, true);
    WaitForCompletion(transaction, "RunTransaction");

    if (Error{transaction.error()} == Error::TransactionAborted) {
        REPORT("ERROR: Transaction was aborted.");
        return;
    }
    if (!succeeded(transaction)) {
        REPORT("ERROR: Transaction returned error %d: %s", transaction.error(), transaction.error_message().c_str());
        return;
    }
    REPORT("SUCCESS: Transaction committed.");

    REPORT("TEST: Test reading transaction results.");
    const auto results = read(player, "ReadTransactionResults");
    if (results.result()) return checkTransactionResult(*results.result(), *transaction.result());
    REPORT("ERROR: Error %d reading transaction results: %s", results.error(), results.error_message().c_str());
}

}  // namespace qorvex
