/*
 * Forks a child whose output goes into a pipe and which ends with the result of the given work.
 * `run` reads that pipe to its end, then closes it and collects the child's status.
 */
#include "tools/drive/ChildProcess.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <system_error>

#include "platform/desktop/Process.h"

namespace drive {

ChildProcess::Started ChildProcess::start(const std::function<int()>& work) {
    // Without this flush the child would inherit buffered output and print it a second time.
    std::fflush(nullptr);
    std::array<int, 2> ends{};
    const pid_t id = pipe2(ends.data(), O_CLOEXEC) == 0 ? fork() : -1;
    if (id < 0) throw std::system_error(errno, std::generic_category(), "cannot start a process");
    const auto [reading, writing] = ends;

    if (id == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The copies that `dup2` makes lack O_CLOEXEC, so a program that the work starts still
        // writes to the pipe.
        dup2(writing, STDOUT_FILENO);
        dup2(writing, STDERR_FILENO);
        close(reading);
        close(writing);
        desktop::endProcess(work());
    }
    // While the parent held this end, `read` in `run` would never see the pipe's end.
    close(writing);
    return {id, reading};
}

int ChildProcess::wait(pid_t id) {
    int ending = 0;
    waitpid(id, &ending, 0);
    return WIFSIGNALED(ending) ? 128 + WTERMSIG(ending) : WEXITSTATUS(ending);
}

ChildProcess ChildProcess::run(Output output, const std::function<int()>& work) {
    const Started started = start(work);
    ChildProcess child;
    std::array<char, 4096> buffer{};
    for (ssize_t count = 0; (count = read(started.output, buffer.data(), buffer.size())) > 0;) {
        child.output.append(buffer.data(), count);
        if (output == Output::Hidden) continue;
        std::fwrite(buffer.data(), 1, count, stdout);
        std::fflush(stdout);
    }
    close(started.output);
    child.status = wait(started.id);
    return child;
}

}  // namespace drive
