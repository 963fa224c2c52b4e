#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace drive {

/// Runs a function in a copy of this process, which is how one run of the tests or benchmarks can start the system many
/// times. Once there are other threads, the function may do nothing but start another program.
struct ChildProcess {
    enum class Output { Shown, Hidden };

    /// Waits for the child's end. What `work` returns is its exit status.
    static ChildProcess run(Output output, const std::function<int()>& work);

    /// A child that runs, and the end of the pipe from which its output comes, for a parent that reads it in its own
    /// way.
    struct Started {
        pid_t id = 0;
        int output = -1;
    };
    static Started start(const std::function<int()>& work);
    /// Waits for the end of a child that was started, and gives its status as `status` has it.
    static int wait(pid_t id);

    /// 128 plus the signal's number when a signal ended the child.
    int status = 0;
    /// Its standard output and standard error.
    std::string output;
};

}  // namespace drive
