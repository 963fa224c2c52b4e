#include "platform/desktop/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#ifdef LADDER_SANITIZE
#include <sanitizer/lsan_interface.h>

// The sanitizers ask for these by name, so that no executable needs anything in its environment.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {

// The JVM raises and handles SIGSEGV in its ordinary work. The sanitizer now and then misjudges the extent of a loaded
// library's thread-local storage, and its leak check then crashes.
const char* __asan_default_options() {
    return "handle_segv=0:handle_sigill=1:handle_abort=1:allocator_may_return_null=1:intercept_tls_get_addr=0";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}

const char* __lsan_default_options() {
    return "print_suppressions=0";
}

const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjava.so\nleak:libzip.so\nleak:libfontconfig\nleak:libdbus-1\n"
           "leak:_dri.so\nleak:libEGL\nleak:libGLX\n";
}
}
// NOLINTEND(bugprone-reserved-identifier)
#endif

namespace desktop {

std::optional<pid_t> startProgram(std::vector<std::string> arguments, int output) {
    std::vector<char*> pointers;
    pointers.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&files, output, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&files, output, STDERR_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
    pid_t process = 0;
    const int error = posix_spawnp(&process, pointers.front(), &files, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return error == 0 ? std::optional(process) : std::nullopt;
}

}  // namespace desktop
