#pragma once

#include <sys/resource.h>

#include <csignal>

namespace support {

/// While one lives, no file can grow past a few bytes, or past `room`, as on a disk that is filling up. Permissions
/// would not stop a test that runs as root.
class FullDisk {
public:
    explicit FullDisk(rlim_t room = 16) {
        // Outgrowing the limit raises a signal. A running JVM has a handler for it, and complains if that is replaced.
        struct sigaction handling {};
        sigaction(SIGXFSZ, nullptr, &handling);
        if (handling.sa_handler == SIG_DFL) std::signal(SIGXFSZ, SIG_IGN);

        getrlimit(RLIMIT_FSIZE, &before_);
        const rlimit full{room, before_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
    }

    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &before_); }

    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit before_{};
};

}  // namespace support
