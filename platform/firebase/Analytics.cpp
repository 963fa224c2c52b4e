/*
 * Turns logged events into rows of a bounded table. The calling thread checks the switches, reads
 * the clock and picks the session, then hands a finished row to the worker, which does the
 * database work. The worker never touches the session state, so that needs no lock.
 */
#include "platform/firebase/Analytics.h"

#include <optional>

#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Log.h"
#include "platform/firebase/backend/LocalBackend.h"
#include "platform/firebase/backend/Worker.h"

namespace firebase::analytics {
namespace {

constexpr int64_t keptEventCount = 10000;
constexpr int noInstanceIdError = 1;

struct Collection {
    bool isInitialized = false;
    bool isEnabled = true;
    int64_t minimumSessionDuration = 0;
    // While this is 0, an event even one millisecond after the last starts a new session.
    int64_t sessionTimeout = 0;
    int64_t sessionStart = 0;
    std::optional<int64_t> lastEventTime;
} collection;

/// A session is named by the time of its start; 0 stands for one that is still too short.
int64_t sessionOfEventAt(int64_t time) {
    // With a timeout of 1000 and a minimum of 500, events at 5000, 5400 and 5600 give 0, 0 and
    // 5000; one at 6700 comes 1100 after the last, starts a new session and gives 0 again.
    if (!collection.lastEventTime || time - *collection.lastEventTime > collection.sessionTimeout) {
        collection.sessionStart = time;
    }
    collection.lastEventTime = time;
    return time - collection.sessionStart >= collection.minimumSessionDuration ? collection.sessionStart : 0;
}

void store(const LocalBackend::Row& event) {
    try {
        LocalBackend::transaction([&] {
            // Makes the id once, as 32 hexadecimal digits; later events leave it alone. Sharing
            // the transaction, it is not kept if the event's insert fails.
            LocalBackend::run("INSERT OR IGNORE INTO properties VALUES ('instance_id', lower(hex(randomblob(16))))");
            LocalBackend::run(
                "INSERT INTO analytics_events (time, session, name, parameter, value) VALUES (?, ?, ?, ?, ?)", event);
            // Must follow the event's insert, whose row id it reads: after id 10005 it deletes ids
            // up to 5.
            LocalBackend::run("DELETE FROM analytics_events WHERE id <= last_insert_rowid() - ?", {keptEventCount});
        });
    } catch (const LocalBackend::Failure& failure) {
        engine::writeLog(engine::LogLevel::Warning, "analytics", failure.what());
    }
}

void record(const char* name, const LocalBackend::Cell& parameterName, const LocalBackend::Cell& value) {
    // A dropped event does not move the session's last time, so a spell with collection off counts
    // as a pause.
    if (!collection.isInitialized || !collection.isEnabled) return;

    const double now = engine::Clock::now();
    const int64_t session = sessionOfEventAt(static_cast<int64_t>(now * 1000));
    // The row holds its own copies of the texts, as the caller's pointers may be gone when the
    // worker runs.
    Worker::post([event = LocalBackend::Row{now, session, name, parameterName, value}] { store(event); });
}

void fetchInstanceId(const Promise<std::string>& promise) {
    try {
        const auto rows = LocalBackend::exists()
                              ? LocalBackend::run("SELECT value FROM properties WHERE name = 'instance_id'")
                              : std::vector<LocalBackend::Row>();
        if (rows.empty()) return promise.fail(noInstanceIdError, "no event has been logged yet");
        promise.succeed(LocalBackend::text(rows[0][0]));
    } catch (const LocalBackend::Failure& failure) {
        promise.fail(noInstanceIdError, failure.what());
    }
}

}  // namespace

void Initialize(const App& /*app*/) {
    collection.isInitialized = true;
}

void SetAnalyticsCollectionEnabled(bool enabled) {
    collection.isEnabled = enabled;
}

void SetMinimumSessionDuration(int64_t milliseconds) {
    collection.minimumSessionDuration = milliseconds;
}

void SetSessionTimeoutDuration(int64_t milliseconds) {
    collection.sessionTimeout = milliseconds;
}

Future<std::string> GetAnalyticsInstanceId() {
    if (!collection.isInitialized) return {};

    const Promise<std::string> promise;
    Worker::post([promise] { fetchInstanceId(promise); });
    return promise.future();
}

void LogEvent(const char* name) {
    record(name, {}, {});
}

void LogEvent(const char* name, const char* parameterName, int value) {
    record(name, parameterName, int64_t{value});
}

void LogEvent(const char* name, const char* parameterName, double value) {
    record(name, parameterName, value);
}

void LogEvent(const char* name, const char* parameterName, const char* value) {
    record(name, parameterName, value);
}

}  // namespace firebase::analytics
