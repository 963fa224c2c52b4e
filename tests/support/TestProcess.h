#pragma once

#include <filesystem>

/// Singletons and the JVM live for ever, so every test, a plain `TEST` too, runs in a process of its own. It also fails
/// when that process leaks, or when the JVM warns of a misuse of JNI, or when the process ends early: test
/// the app's exit with `EXPECT_EXIT`. Its statement runs in a new start of the program, which runs the test again from
/// its start as far as that statement, with the same temporary directory and restart count; so what comes before the
/// statement runs twice, and the threads of the test's own process cannot hold up the one that is to end. A test that
/// is still running past most of the time that ctest allows it prints how long it has run and where each of its threads
/// is, and is ended, with what it started, before its folder is removed. So is a test whose run is interrupted, by
/// Ctrl-C or the end of ctest; and whatever a test started and left running, its parent gone or not, is listed and
/// ended once it has run.
namespace support {

/// Empty when the test starts, kept over its restarts, and removed afterwards.
const std::filesystem::path& temporaryDirectory();

/// Has the test run again from its start, in a new process, once this run has passed.
///
///     if (restartCount() == 0) {
///         saveSomething();
///         return restart();
///     }
///     EXPECT_TRUE(isStillThere());
void restart();

int restartCount();

}  // namespace support
