#pragma once

#include <functional>
#include <string>

namespace drive {

/// Runs a function in a copy of this process, which is how one run of the tests or benchmarks can start the system many
/// times. Once there are other threads, the function may do nothing but start another program.
struct ChildProcess {
    enum class Output { Shown, Hidden };

    /// Waits for the child's end. What `work` returns is its exit status.
    static ChildProcess run(Output output, const std::function<int()>& work);

    /// 128 plus the signal's number when a signal ended the child.
    int status = 0;
    /// Its standard output and standard error.
    std::string output;
};

}  // namespace drive
