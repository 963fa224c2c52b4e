#include "tests/support/TestProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <tuple>

#include "platform/desktop/Process.h"
#include "tools/drive/ChildProcess.h"
#include "tools/drive/TemporaryDirectory.h"

namespace support {
namespace {

using drive::ChildProcess;

// Neither is 0, so that a test which the app's own exit cuts short does not pass.
constexpr int passedStatus = 74;
constexpr int restartStatus = 75;
constexpr std::string_view jniWarnings[] = {"WARNING in native method", "FATAL ERROR in native method", "WARNING: JNI",
                                            "Warning: Calling other JNI functions", "handler modified!"};
// What a test's exit test needs of its test, since it runs in a new start of this program.
constexpr char directoryVariable[] = "LADDER_TEST_DIRECTORY";
constexpr char restartsVariable[] = "LADDER_TEST_RESTARTS";

std::filesystem::path directory;
int restarts = 0;
bool wantsRestart = false;

void replacePrinter(testing::TestEventListener* printer) {
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    delete listeners.Release(listeners.default_result_printer());
    listeners.Append(printer);
}

/// GoogleTest applies its filter only when a run begins, so this begins one and ends it at once.
class SelectionPrinter : public testing::EmptyTestEventListener {
    void OnTestProgramStart(const testing::UnitTest& program) override {
        for (int s = 0; s < program.total_test_suite_count(); ++s) {
            const testing::TestSuite& suite = *program.GetTestSuite(s);
            for (int t = 0; t < suite.total_test_count(); ++t) {
                const testing::TestInfo& test = *suite.GetTestInfo(t);
                if (test.should_run()) std::cout << suite.name() << '.' << test.name() << std::endl;
            }
        }
        _exit(0);
    }
};

/// The verdict is left to the parent, which also knows how the process ended.
class FailurePrinter : public testing::EmptyTestEventListener {
    void OnTestPartResult(const testing::TestPartResult& result) override {
        if (result.skipped()) std::cout << "[  SKIPPED ] " << result.message() << std::endl;
        if (result.failed()) std::cout << result << std::flush;
    }
};

std::vector<std::string> selectedTests() {
    std::istringstream lines(ChildProcess::run(ChildProcess::Output::Hidden, [] {
                                 replacePrinter(new SelectionPrinter);
                                 return RUN_ALL_TESTS();
                             }).output);
    std::vector<std::string> names;
    for (std::string name; std::getline(lines, name);) names.push_back(name);
    return names;
}

int runHere(const std::string& name) {
    setenv("XDG_DATA_HOME", directory.c_str(), 1);
    setenv(directoryVariable, directory.c_str(), 1);
    setenv(restartsVariable, std::to_string(restarts).c_str(), 1);
    GTEST_FLAG_SET(filter, name);
    replacePrinter(new FailurePrinter);
    if (RUN_ALL_TESTS() != 0) return EXIT_FAILURE;
    return wantsRestart ? restartStatus : passedStatus;
}

bool passes(const std::string& name) {
    const drive::TemporaryDirectory temporary;
    directory = temporary.path();
    for (restarts = 0;; ++restarts) {
        const ChildProcess child = ChildProcess::run(ChildProcess::Output::Shown, [&] { return runHere(name); });
        if (std::ranges::any_of(jniWarnings, [&](auto text) { return child.output.find(text) != std::string::npos; })) {
            std::cout << "The JVM warned of a misuse of JNI.\n";
            return false;
        }
        if (child.status == restartStatus) continue;
        if (child.status == passedStatus) return true;
        if (child.status != EXIT_FAILURE) std::cout << "The process ended with status " << child.status << ".\n";
        return false;
    }
}

int runEachInItsOwnProcess() {
    const std::vector<std::string> names = selectedTests();
    std::vector<std::string> failures;
    for (const std::string& name : names) {
        std::cout << "[ RUN      ] " << name << '\n';
        const bool passed = passes(name);
        std::cout << (passed ? "[       OK ] " : "[  FAILED  ] ") << name << '\n';
        if (!passed) failures.push_back(name);
    }
    std::cout << "[  PASSED  ] " << names.size() - failures.size() << " of " << names.size() << " tests\n";
    for (const std::string& name : failures) std::cout << "[  FAILED  ] " << name << '\n';
    return failures.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

/// Runs the test again from its start, as far as the exit test, whose statement then ends the process. The JVM's
/// threads would outlive static destructors, so a run that ends without reaching it ends here.
[[noreturn]] void runExitTest() {
    directory = std::getenv(directoryVariable);
    restarts = std::stoi(std::getenv(restartsVariable));
    std::ignore = RUN_ALL_TESTS();
    std::cerr << "The test ended before its exit test.\n";
    desktop::endProcess(EXIT_FAILURE);
}

}  // namespace

const std::filesystem::path& temporaryDirectory() {
    return directory;
}

void restart() {
    wantsRestart = true;
}

int restartCount() {
    return restarts;
}

}  // namespace support

int main(int argc, char** argv) {
    const bool wantsHelp = argc > 1 && std::string_view(argv[1]) == "--help";
    testing::InitGoogleMock(&argc, argv);
    // A copy of the test's process would have every lock that its other threads held at that moment, the sanitizers'
    // too, and none to release them. So an exit test starts this program afresh, whatever the command line says.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!GTEST_FLAG_GET(internal_run_death_test).empty()) support::runExitTest();
    return wantsHelp || GTEST_FLAG_GET(list_tests) ? RUN_ALL_TESTS() : support::runEachInItsOwnProcess();
}
