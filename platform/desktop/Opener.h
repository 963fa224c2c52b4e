#pragma once

#include <sys/types.h>

#include <map>
#include <string>

#include "platform/engine/storage/FileDescriptor.h"

namespace engine {
class HostServices;
}

namespace desktop {

/// Hands links and files to the desktop's opener, without waiting for it, and shows in a dialog what it cannot open.
/// What the opener prints goes to the log, as lines of the debug level, rather than to the user's terminal.
class Opener {
public:
    explicit Opener(engine::HostServices& host) : host_(host) {}

    void open(const std::string& target);

    /// Looks after the openers that have ended. The host calls it in every frame.
    void poll();

    bool isBusy() const { return !started_.empty(); }

private:
    struct Started {
        std::string target;
        /// In memory, so that a program that the opener leaves running can never block on it.
        engine::FileDescriptor output;
    };

    void showFailure(const std::string& target);

    engine::HostServices& host_;
    std::map<pid_t, Started> started_;
};

}  // namespace desktop
