#pragma once

#include <functional>

struct sqlite3_stmt;

namespace qorvex {

/// The limit that means none.
inline constexpr int retryForever = 0;

/// Repeats an SQLite call, after a short sleep, while it answers busy or locked: at most `limit` + 1 more times.
/// Gives the last answer.
int retryWhileBusy(int limit, const std::function<int()>& call);

/// The same for one step of a statement.
int stepWhileBusy(int limit, sqlite3_stmt* statement);

bool isBusy(int answer);

}  // namespace qorvex
