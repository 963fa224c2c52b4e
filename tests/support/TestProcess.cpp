#include "tests/support/TestProcess.h"

#include <dirent.h>
#include <execinfo.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <regex>
#include <sstream>
#include <system_error>
#include <thread>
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
// The seconds that ctest gives the whole of this program, from the test's properties.
constexpr char timeLimitVariable[] = "LADDER_TEST_TIME_LIMIT";
// Past this share of it, a test is taken to hang: it tells where it is and is ended, while there is time to clean up.
constexpr double watchedShare = 0.85;
// How long the threads of a test that is ended may take to print their stacks.
constexpr auto stackPatience = std::chrono::seconds(5);
// How long what the test started may take to end when asked.
constexpr auto endingPatience = std::chrono::seconds(2);
// What ends a run of the tests from outside: Ctrl-C, which reaches the whole process group, a kill, the end of the
// terminal, and the end of ctest, which closes the pipe of the output and is told by the signal of a parent's death.
constexpr int interruptions[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
constexpr char startOfStack[] = "  Stack of thread ";
constexpr char endOfStack[] = "  End of thread ";

using Clock = std::chrono::steady_clock;
const Clock::time_point programStart = Clock::now();

std::filesystem::path directory;
int restarts = 0;
bool wantsRestart = false;

/// The signal that interrupted the run, if any, and a pipe that wakes the waits of the run when one comes.
volatile sig_atomic_t interruption = 0;
std::array<int, 2> wakeUp{-1, -1};

void noteInterruption(int signal) {
    const int savedError = errno;
    interruption = signal;
    std::ignore = write(wakeUp[1], "!", 1);
    errno = savedError;
}

/// The runner ends a test that is interrupted, and what it started, and removes its folder before it ends too. It is
/// the subreaper of all that the test starts, so that a process whose parent has ended stays within its reach.
void takeInterruptions() {
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    if (pipe2(wakeUp.data(), O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction action {};
    action.sa_handler = noteInterruption;
    sigemptyset(&action.sa_mask);
    for (const int signal : interruptions) sigaction(signal, &action, nullptr);
    const pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) raise(SIGTERM);
}

/// Removes the files in which GoogleTest captures an output, which lie in /tmp whatever TMPDIR says and outlive a
/// process that ends while it captures, then ends the process as the signal would have. With system calls alone.
void dropCapturesAndEnd(int signal) {
    constexpr char prefix[] = "/tmp/gtest_captured_stream.";
    if (const int folder = open("/proc/self/fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) {
        std::array<char, 4096> entries{};
        for (long size; (size = syscall(SYS_getdents64, folder, entries.data(), entries.size())) > 0;) {
            for (long at = 0; at < size;) {
                const auto* entry = reinterpret_cast<const dirent64*>(entries.data() + at);
                std::array<char, 256> target{};
                const ssize_t length = readlinkat(folder, entry->d_name, target.data(), target.size() - 1);
                if (length > 0 && std::strncmp(target.data(), prefix, sizeof prefix - 1) == 0) unlink(target.data());
                at += entry->d_reclen;
            }
        }
        close(folder);
    }
    std::signal(signal, SIG_DFL);
    raise(signal);
}

/// A test's process starts with the signals as the runner found them, but for what an interruption leaves in /tmp.
void leaveInterruptionsToTheTest() {
    for (const int signal : interruptions) std::signal(signal, SIG_DFL);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, dropCapturesAndEnd);
    close(wakeUp[0]);
    close(wakeUp[1]);
}

/// Ends the runner as the signal that interrupted it would have.
[[noreturn]] void endForTheInterruption() {
    std::cout << "[ INTERRUPTED ] by signal " << interruption << "; what the test started has ended and its folder "
              << "is removed." << std::endl;
    std::signal(interruption, SIG_DFL);
    raise(interruption);
    _exit(128 + interruption);
}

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
                                 leaveInterruptionsToTheTest();
                                 replacePrinter(new SelectionPrinter);
                                 return RUN_ALL_TESTS();
                             }).output);
    std::vector<std::string> names;
    for (std::string name; std::getline(lines, name);) names.push_back(name);
    return names;
}

// The signal that has a thread of a test print its stack, which neither the JVM nor the sanitizers use.
int stackSignal() {
    return SIGRTMIN + 4;
}

std::atomic_flag printingStack;

void writeText(const char* text, size_t size) {
    while (size > 0) {
        const ssize_t written = write(STDOUT_FILENO, text, size);
        if (written <= 0) return;
        text += written;
        size -= written;
    }
}

/// Safe in a signal handler, once `backtrace` has loaded what it needs.
void printStack(int) {
    const int savedError = errno;
    while (printingStack.test_and_set(std::memory_order_acquire)) {
    }
    std::array<char, 32> number{};
    const auto [end, error] = std::to_chars(number.begin(), number.end(), syscall(SYS_gettid));
    writeText(startOfStack, sizeof startOfStack - 1);
    writeText(number.data(), end - number.begin());
    writeText(":\n", 2);
    // Only the addresses, which the runner names afterwards: naming them here would start a symbolizer, which takes
    // seconds on a busy machine while the other threads wait their turn, past the patience of the runner.
    std::array<void*, 42> frames{};
    const int count = backtrace(frames.data(), frames.size());
    // Less this function and the return from the signal.
    if (count > 2) backtrace_symbols_fd(frames.data() + 2, count - 2, STDOUT_FILENO);
    writeText(endOfStack, sizeof endOfStack - 1);
    writeText(number.data(), end - number.begin());
    writeText(".\n", 2);
    printingStack.clear(std::memory_order_release);
    errno = savedError;
}

void takeRequestsForStacks() {
    std::array<void*, 1> frame{};
    backtrace(frame.data(), frame.size());
    struct sigaction action {};
    action.sa_handler = printStack;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(stackSignal(), &action, nullptr);
}

int runHere(const std::string& name) {
    takeRequestsForStacks();
    setenv("XDG_DATA_HOME", directory.c_str(), 1);
    setenv(directoryVariable, directory.c_str(), 1);
    setenv(restartsVariable, std::to_string(restarts).c_str(), 1);
    GTEST_FLAG_SET(filter, name);
    replacePrinter(new FailurePrinter);
    if (RUN_ALL_TESTS() != 0) return EXIT_FAILURE;
    return wantsRestart ? restartStatus : passedStatus;
}

/// When a test is taken to hang, if ctest limits its time.
std::optional<Clock::time_point> watchPoint() {
    const char* limit = std::getenv(timeLimitVariable);
    if (!limit) return std::nullopt;
    return programStart + std::chrono::duration_cast<Clock::duration>(
                              std::chrono::duration<double>(watchedShare * std::strtod(limit, nullptr)));
}

std::string readLine(const std::string& path) {
    std::string line;
    std::getline(std::ifstream(path), line);
    return line;
}

std::vector<pid_t> numbersIn(const std::string& folder) {
    std::vector<pid_t> numbers;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") == std::string::npos) numbers.push_back(std::stoi(name));
    }
    std::ranges::sort(numbers);
    return numbers;
}

/// The state of a process or thread from its stat line, whose name in parentheses may hold anything.
struct Status {
    std::string name;
    char state = '?';
    pid_t parent = 0;
};

Status statusOf(const std::string& folder) {
    const std::string line = readLine(folder + "/stat");
    const size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return {};
    Status status{line.substr(open + 1, close - open - 1)};
    std::istringstream(line.substr(close + 1)) >> status.state >> status.parent;
    return status;
}

std::string describe(char state) {
    switch (state) {
    case 'R': return "running";
    case 'S': return "waiting";
    case 'D': return "waiting for a device";
    case 'T': return "stopped";
    case 't': return "stopped by a debugger";
    case 'Z': return "ended, not yet waited for";
    default: return std::string("in state ") + state;
    }
}

/// All that the runner started and that is still there, at any depth, its test first. As their subreaper, it is also
/// the parent of those whose own parent has ended.
std::vector<pid_t> startedProcesses() {
    std::vector<pid_t> tree{getpid()};
    const std::vector<pid_t> all = numbersIn("/proc");
    std::vector<pid_t> parents(all.size());
    std::ranges::transform(all, parents.begin(),
                           [](pid_t id) { return statusOf("/proc/" + std::to_string(id)).parent; });
    for (size_t next = 0; next < tree.size(); ++next) {
        for (size_t index = 0; index < all.size(); ++index)
            if (parents[index] == tree[next]) tree.push_back(all[index]);
    }
    tree.erase(tree.begin());
    return tree;
}

bool isGone(pid_t process) {
    const char state = statusOf("/proc/" + std::to_string(process)).state;
    return state == '?' || state == 'Z';
}

/// Waits until the processes have ended, or the time is up, on the pidfd of each, which tells its end whoever its
/// parent is.
void awaitEnds(const std::vector<pid_t>& processes, Clock::time_point end) {
    std::vector<pollfd> ends;
    for (const pid_t process : processes) {
        const int handle = static_cast<int>(syscall(SYS_pidfd_open, process, 0));
        if (handle >= 0) ends.push_back({.fd = handle, .events = POLLIN, .revents = 0});
    }
    for (pollfd& watched : ends) {
        while (Clock::now() < end) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
            const int ready = poll(&watched, 1, static_cast<int>(std::max<long>(1, left)));
            if (ready > 0 || (ready < 0 && errno != EINTR)) break;
        }
        close(watched.fd);
    }
}

/// Ends the processes, each asked first, as an X server that is asked removes its lock file in /tmp; then reaps those
/// that came to the runner.
void endProcesses(const std::vector<pid_t>& processes) {
    for (const pid_t process : processes) {
        kill(process, SIGTERM);
        // A stopped process takes no signal until it goes on.
        kill(process, SIGCONT);
    }
    awaitEnds(processes, Clock::now() + endingPatience);
    std::vector<pid_t> killed;
    for (const pid_t process : processes) {
        if (isGone(process)) continue;
        kill(process, SIGKILL);
        killed.push_back(process);
    }
    awaitEnds(killed, Clock::now() + endingPatience);
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}

void printThreads(pid_t process) {
    const std::string folder = "/proc/" + std::to_string(process);
    std::ostringstream read;
    read << std::ifstream(folder + "/cmdline").rdbuf();
    std::string command = read.str();
    std::ranges::replace(command, '\0', ' ');
    std::ranges::replace(command, '\n', ' ');
    if (command.size() > 120) {
        command.resize(117);
        command += "...";
    }
    std::cout << "Process " << process << ", " << command << '\n';
    for (const pid_t thread : numbersIn(folder + "/task")) {
        const std::string task = folder + "/task/" + std::to_string(thread);
        const Status status = statusOf(task);
        const std::string wait = readLine(task + "/wchan");
        std::cout << "  Thread " << thread << ' ' << status.name << ": " << describe(status.state);
        if (!wait.empty() && wait != "0") std::cout << " in " << wait;
        std::cout << '\n';
    }
}

struct WatchedRun {
    ChildProcess child;
    bool endedForTime = false;
};

/// Reads what the child writes, and shows it if asked, until it closes its end, the time is up or it is enough. Tells
/// whether the child closed its end, or ended: a process that it started and left running may hold the end open, so
/// once the child has ended, as its pidfd `ended` tells, only what the pipe still holds is read.
bool readUntil(
    int reading, std::optional<Clock::time_point> end, bool shows, std::string& output, int ended = -1,
    const std::function<bool()>& enough = [] { return false; }) {
    std::array<char, 4096> buffer{};
    // What is left to read once the child has ended: no more than the pipe holds, however much is written meanwhile.
    std::optional<long> unread;
    while (!enough()) {
        int wait = -1;
        if (unread) {
            wait = 0;
        } else if (end) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(*end - Clock::now()).count();
            wait = static_cast<int>(std::max<long>(0, left));
        }
        // The wake-up pipe is not read: an interruption ends the run.
        std::array<pollfd, 3> watched{pollfd{.fd = reading, .events = POLLIN, .revents = 0},
                                      pollfd{.fd = wakeUp[0], .events = POLLIN, .revents = 0},
                                      pollfd{.fd = unread ? -1 : ended, .events = POLLIN, .revents = 0}};
        const int ready = poll(watched.data(), watched.size(), wait);
        if (interruption) return false;
        if (ready == 0) return unread.has_value();
        if (ready < 0 && errno == EINTR) continue;
        if (ready > 0 && (watched[2].revents & POLLIN)) unread = fcntl(reading, F_GETPIPE_SZ);
        if (ready > 0 && !(watched[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        if (unread && *unread <= 0) return true;
        const ssize_t count = ready < 0 ? -1 : read(reading, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return true;
        if (unread) *unread -= count;
        output.append(buffer.data(), count);
        if (!shows) continue;
        std::fwrite(buffer.data(), 1, count, stdout);
        std::fflush(stdout);
    }
    return false;
}

/// Names this program's functions in the frames that `backtrace_symbols_fd` printed, which give only their offsets,
/// where addr2line is at hand.
std::string withFunctionNames(const std::string& stacks) {
    const std::string program = std::filesystem::read_symlink("/proc/self/exe");
    const std::regex frame("(.*/)?" + std::filesystem::path(program).filename().string() +
                           "\\(\\+(0x[0-9a-f]+)\\)\\[0x[0-9a-f]+\\]");
    std::vector<std::string> lines;
    std::string offsets;
    std::istringstream reading(stacks);
    for (std::string line; std::getline(reading, line);) {
        std::smatch match;
        if (std::regex_match(line, match, frame)) offsets += ' ' + match[2].str();
        lines.push_back(line);
    }

    std::vector<std::string> names;
    if (FILE* symbolizer = popen(("addr2line -f -C -e '" + program + "'" + offsets + " 2>/dev/null").c_str(), "r")) {
        std::array<char, 4096> line{};
        for (int index = 0; std::fgets(line.data(), line.size(), symbolizer); ++index) {
            if (index % 2 == 0) names.emplace_back(line.data(), std::strcspn(line.data(), "\n"));
        }
        pclose(symbolizer);
    }
    std::string named;
    size_t next = 0;
    for (const std::string& line : lines) {
        const bool isOurs = std::regex_match(line, frame);
        const bool isFrame = !line.starts_with(startOfStack) && !line.starts_with(endOfStack);
        named += (isFrame ? "    " : "") + (isOurs && next < names.size() ? names[next] : line) + '\n';
        next += isOurs;
    }
    return named;
}

/// Tells where the test is: how long it has run, and what each thread of its processes is doing. A running or waiting
/// test also prints the stack of each of its own threads. Then it ends them all.
void reportAndEnd(const std::string& name, pid_t test, int reading) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - programStart).count();
    std::cout << "[  TIMEOUT ] " << name << " has run for " << seconds << " s of the " << std::getenv(timeLimitVariable)
              << " s that ctest allows. Where its threads are:\n";
    const std::vector<pid_t> tree = startedProcesses();
    for (const pid_t process : tree) printThreads(process);
    std::cout << std::flush;

    // A stopped process takes no signal until it goes on.
    const std::string folder = "/proc/" + std::to_string(test);
    if (statusOf(folder).state != 'T') {
        const std::vector<pid_t> threads = numbersIn(folder + "/task");
        for (const pid_t thread : threads) syscall(SYS_tgkill, test, thread, stackSignal());
        std::string stacks;
        const auto printed = [&] {
            return std::ranges::all_of(threads, [&](pid_t thread) {
                return stacks.find(endOfStack + std::to_string(thread) + ".\n") != std::string::npos;
            });
        };
        readUntil(reading, Clock::now() + stackPatience, false, stacks, -1, printed);
        std::cout << withFunctionNames(stacks) << std::flush;
    }

    // The test itself is not asked: it would remove its folder, which the runner removes in any case.
    kill(test, SIGKILL);
}

/// Ends what the test left running, and lists it, once the test's process has been waited for. A process that is asked
/// to end may start another as it goes, which comes to the runner as their subreaper; so what is left is looked for
/// again, until nothing is or the rounds are spent.
void endWhatIsLeft() {
    constexpr int rounds = 5;
    for (int round = 0; round < rounds; ++round) {
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        std::vector<pid_t> left = startedProcesses();
        std::erase_if(left, isGone);
        if (left.empty()) return;
        if (round == 0) std::cout << "What the test left running, which is ended:\n";
        for (const pid_t process : left) printThreads(process);
        std::cout << std::flush;
        endProcesses(left);
    }
}

/// GoogleTest captures an output in a file of /tmp, whatever TMPDIR says, which it removes when the capture ends: those
/// that the processes have open now.
std::vector<std::filesystem::path> capturesOf(const std::vector<pid_t>& processes) {
    std::vector<std::filesystem::path> files;
    for (const pid_t process : processes) {
        std::error_code gone;
        for (const auto& entry :
             std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/fd", gone)) {
            std::error_code unreadable;
            const std::filesystem::path file = std::filesystem::read_symlink(entry.path(), unreadable);
            if (file.parent_path() == "/tmp" && file.filename().string().starts_with("gtest_captured_stream.")) {
                files.push_back(file);
            }
        }
    }
    return files;
}

WatchedRun runWatched(const std::string& name, const std::function<int()>& work) {
    const ChildProcess::Started started = ChildProcess::start([&] {
        leaveInterruptionsToTheTest();
        return work();
    });
    WatchedRun run;
    const int ended = static_cast<int>(syscall(SYS_pidfd_open, started.id, 0));
    const bool closedOrEnded = readUntil(started.output, watchPoint(), true, run.child.output, ended);
    if (ended >= 0) close(ended);
    // A test that is ended leaves its captures behind.
    std::vector<std::filesystem::path> captures;
    if (!closedOrEnded) {
        captures = capturesOf(startedProcesses());
        if (interruption) {
            kill(started.id, SIGKILL);
        } else {
            run.endedForTime = true;
            reportAndEnd(name, started.id, started.output);
        }
    }
    close(started.output);
    run.child.status = ChildProcess::wait(started.id);
    endWhatIsLeft();
    for (const std::filesystem::path& capture : captures) {
        std::error_code gone;
        std::filesystem::remove(capture, gone);
    }
    return run;
}

bool passes(const std::string& name) {
    const drive::TemporaryDirectory temporary;
    directory = temporary.path();
    for (restarts = 0;; ++restarts) {
        const auto [child, endedForTime] = runWatched(name, [&] { return runHere(name); });
        if (interruption) return false;
        if (endedForTime) {
            std::cout << "The test was ended short of its time limit, and its folder removed.\n";
            return false;
        }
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
    takeInterruptions();
    const std::vector<std::string> names = selectedTests();
    std::vector<std::string> failures;
    for (const std::string& name : names) {
        if (interruption) endForTheInterruption();
        std::cout << "[ RUN      ] " << name << '\n';
        const bool passed = passes(name);
        if (interruption) endForTheInterruption();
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
