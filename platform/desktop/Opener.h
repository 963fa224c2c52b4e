#pragma once

#include <sys/types.h>

#include <map>
#include <string>

namespace engine {
class HostServices;
}

namespace desktop {

/// Hands links and files to the desktop's opener, without waiting for it, and shows in a dialog what it cannot open.
class Opener {
public:
    explicit Opener(engine::HostServices& host) : host_(host) {}

    void open(const std::string& target);

    /// Looks after the openers that have ended. The host calls it in every frame.
    void poll();

    bool isBusy() const { return !targetsByProcess_.empty(); }

private:
    void showFailure(const std::string& target);

    engine::HostServices& host_;
    std::map<pid_t, std::string> targetsByProcess_;
};

}  // namespace desktop
