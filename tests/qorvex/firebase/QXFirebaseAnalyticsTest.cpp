/*
 * Tests what the analytics bridge stores, by logging events through it and reading the rows back
 * from the local backend with SQL. An app must exist before analytics is prepared, and the log
 * must be flushed before it is read.
 */
#include "platform/engine/base/Clock.h"
#include "platform/firebase/Analytics.h"
#include "platform/firebase/backend/LocalBackend.h"
#include "qorvex/firebase/QXFirebase.h"
#include "qorvex/firebase/QXFirebaseAnalytics.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using firebase::LocalBackend;
using testing::ElementsAre;

class QXFirebaseAnalyticsTest : public support::FrameworkTest {
protected:
    static QXFirebaseAnalytics* analytics() { return QXFirebaseAnalytics::Instance(); }

    static void prepare() {
        QXFirebase::Instance()->appCreate("", "");
        analytics()->prepareAnalytics();
    }

    /// The SQL expression for each stored event.
    static std::vector<std::string> events(const std::string& expression) {
        // The id comes after every event that was logged before.
        const auto id = firebase::analytics::GetAnalyticsInstanceId();
        id.Wait(std::chrono::minutes(1));
        EXPECT_NE(id.result(), nullptr);

        std::vector<std::string> texts;
        for (const auto& row : LocalBackend::run("SELECT " + expression + " FROM analytics_events ORDER BY id")) {
            texts.push_back(LocalBackend::text(row[0]));
        }
        return texts;
    }
};

TEST_F(QXFirebaseAnalyticsTest, OnlyIntsAndDoublesGoAsNumbersAndNothingGoesWithoutAnApp) {
    // No app exists yet, so this event must be missing from the rows below.
    analytics()->prepareAnalytics();
    analytics()->logEvent("dropped");
    prepare();
    analytics()->logEvent("bare");
    for (const Value& value : {Value(3), Value(2.5), Value(2.5f), Value(true), Value("x")}) {
        analytics()->logEvent("e", "p", value);
    }

    // In SQLite, joining text with NULL gives NULL; quote() turns it into the word, and also shows
    // text in quotes but numbers bare.
    EXPECT_THAT(events("name || ' ' || quote(parameter) || ' ' || quote(value)"),
                ElementsAre("bare NULL NULL", "e 'p' 3", "e 'p' 2.5", "e 'p' '2.5'", "e 'p' 'true'", "e 'p' 'x'"));
}

TEST_F(QXFirebaseAnalyticsTest, ASessionCountsAfterTenSecondsAndEndsAfterHalfAnHour) {
    prepare();
    // Not zero, so that a session's start differs from the 0 of an event outside a counted
    // session.
    Clock::set(1000);
    for (const double pause : {0, 9, 1, 1800, 1801, 10}) {
        Clock::advance(pause);
        analytics()->logEvent("e");
    }
    // The events fall at 1000, 1009, 1010, 2810, 4611 and 4621 seconds. The third is ten seconds
    // in, so it carries the start, 1000. A pause of exactly 1800 keeps the session; 1801 begins
    // another at 4611.
    EXPECT_THAT(events("'' || (session / 1000)"), ElementsAre("0", "0", "1000", "1000", "0", "4611"));
}

}  // namespace
}  // namespace qorvex
