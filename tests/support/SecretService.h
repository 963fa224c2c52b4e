#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace support {

/// A desktop's Secret Service of this test's own: a private D-Bus session bus and a keyring daemon on it, unlocked with
/// a throwaway password, both in a temporary folder with their own home and runtime folders, ended and removed when
/// this goes away. Where they cannot be installed or do not start, it is not available, and a test says "Unchecked:"
/// in place of what it would have shown.
class SecretService {
public:
    SecretService();
    ~SecretService();
    SecretService(const SecretService&) = delete;
    SecretService& operator=(const SecretService&) = delete;

    bool isAvailable() const { return !address_.empty(); }
    /// What DBUS_SESSION_BUS_ADDRESS is to say to a client of this bus.
    const std::string& address() const { return address_; }

    /// The secret that `secret-tool` finds under these attributes, names and values in turn, or empty.
    std::string lookUp(const std::vector<std::string>& attributes);
    /// Locks the keyring, so that it refuses to store or give secrets until it is unlocked.
    bool lock();
    /// Stops the keyring daemon where it stands (SIGSTOP), so that whoever asks it waits, and lets it go on.
    bool pause();
    bool resume();

    const std::string& log() const { return log_; }

private:
    std::string run(const std::string& command);

    std::filesystem::path top_;
    std::string address_;
    int busPid_ = 0;
    int keyringPid_ = 0;
    bool paused_ = false;
    std::string log_;
};

}  // namespace support
