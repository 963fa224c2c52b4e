#include "qorvex/runtime/database/BusyRetry.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace qorvex {
namespace {

constexpr std::chrono::microseconds retryPause(20);

}  // namespace

bool isBusy(int answer) {
    return answer == SQLITE_BUSY || answer == SQLITE_LOCKED;
}

int retryWhileBusy(int limit, const std::function<int()>& call) {
    for (long retries = 0;; ++retries) {
        const int answer = call();
        if (!isBusy(answer)) return answer;
        std::this_thread::sleep_for(retryPause);
        if (limit != retryForever && retries > limit) return answer;
    }
}

int stepWhileBusy(int limit, sqlite3_stmt* statement) {
    return retryWhileBusy(limit, [statement] {
        const int answer = sqlite3_step(statement);
        if (answer == SQLITE_LOCKED) sqlite3_reset(statement);
        return answer;
    });
}

}  // namespace qorvex
