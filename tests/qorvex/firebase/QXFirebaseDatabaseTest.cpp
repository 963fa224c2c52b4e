#include "platform/engine/storage/Settings.h"
#include "platform/firebase/backend/LocalBackend.h"
#include "qorvex/firebase/QXFirebase.h"
#include "qorvex/firebase/database/QXFirebaseDatabase.h"
#include "qorvex/runtime/QXDebug.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using namespace testing;
using Lines = std::vector<std::string>;

class QXFirebaseDatabaseTest : public support::FrameworkTest {
protected:
    static void prepare() {
        QXFirebase::Instance()->appCreate("", "");
        QXFirebaseDatabase::Instance()->prepareDatabase();
    }

    /// The messages that the test logs, without their prefixes.
    static Lines run(int type) {
        auto* debug = QXDebug::Instance();
        debug->prepareDebugState(QXDebugState::On);
        const size_t start = debug->getDebugLogs().size();
        QXFirebaseDatabase::Instance()->test(type);

        Lines messages;
        const ValueVector logs = debug->getDebugLogs();
        for (size_t index = start; index < logs.size(); ++index) {
            const std::string line = logs[index]["text"].asString();
            const size_t begin = line.find("] ") + 2;
            messages.push_back(line.substr(begin, line.size() - begin - 1));
        }
        return messages;
    }

    static Lines verdicts(Lines lines) {
        std::erase_if(lines,
                      [](const auto& line) { return !Matches(ContainsRegex("^(SUCCESS|ERROR|FAILURE)"))(line); });
        return lines;
    }
};

TEST_F(QXFirebaseDatabaseTest, EverySelfTestPassesOnAnEmptyDatabaseAndOnWhatItLeft) {
    prepare();
    const char* persisted = "SUCCESS: GetValue returned the correct value.";
    const struct {
        int type;
        Lines verdicts;
    } cases[] = {
        {0, {persisted}},
        {2, {"SUCCESS: ChildListener got all child events."}},
        {4, {"SUCCESS: ChildListener got all child events."}},
        {5, {"SUCCESS: Set simple values.", "SUCCESS: Get simple values.", "SUCCESS: Value was removed.", persisted}},
        {10, {"SUCCESS: Transaction committed.", "SUCCESS: Transaction test succeeded."}},
    };
    for (const auto& [type, expected] : cases) EXPECT_EQ(verdicts(run(type)), expected) << type;
    if (restartCount() == 0) restart();
}

TEST_F(QXFirebaseDatabaseTest, TheValueListenerStaysAndItsAlertWaitsForTheFrame) {
    prepare();
    EXPECT_THAT(verdicts(run(1)), IsEmpty());
    EXPECT_FALSE(dialog());
    ASSERT_TRUE(runUntil([&] { return dialog().has_value(); }));
    EXPECT_THAT(dialog()->message, ContainsRegex(R"(^\[OnValueChanged:[0-9]+\]   ValueListener.OnValueChanged\(12\))"));
}

TEST_F(QXFirebaseDatabaseTest, WithoutADatabaseNothingHappensAndAnUnknownTestOnlyLogsItsUrl) {
    EXPECT_FALSE(QXFirebaseDatabase::Instance()->canUseDatabase());
    EXPECT_THAT(run(5), IsEmpty());

    prepare();
    Settings::set("firebase.self_test.main_root", engine::Value("100%s%n"));
    EXPECT_THAT(run(3), ElementsAre("URL: local://realtime/100%s%n"));
}

TEST_F(QXFirebaseDatabaseTest, FailedStepsAreLoggedAndTheTestGoesOn) {
    prepare();
    firebase::LocalBackend::run(
        "CREATE TRIGGER full BEFORE INSERT ON realtime_nodes BEGIN SELECT raise(ABORT, 'disk full'); END");

    EXPECT_THAT(verdicts(run(10)), ElementsAre("ERROR: SetInitialScoreValue returned error 1: disk full",
                                               "ERROR: RunTransaction returned error 1: disk full",
                                               "ERROR: Transaction returned error 1: disk full"));
    EXPECT_THAT(run(2), IsSupersetOf({"ERROR: OnChildChanged(7) was called an incorrect number of times.",
                                      "ERROR: ChildListener got an incorrect number of events."}));

    Settings::set("firebase.self_test.transaction_root", engine::Value("not.valid"));
    EXPECT_THAT(run(10), IsSupersetOf({"ERROR: RunTransaction returned an invalid result.",
                                       "ERROR: Transaction returned error -1: "}));
}

}  // namespace
}  // namespace qorvex
