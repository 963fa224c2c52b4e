#include "tests/support/SecretService.h"

#include <signal.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "tests/support/Shell.h"
#include "tests/support/TestProcess.h"

namespace support {
namespace {

/// Starts the bus and the keyring daemon in the folder given as $1, and prints the bus's address, its process and the
/// daemon's. A store and a lookup show that the keyring answers before anything counts on it.
constexpr char startScript[] = R"script(
set -e
export HOME=$1/home XDG_RUNTIME_DIR=$1/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$HOME" "$XDG_RUNTIME_DIR"
dbus-daemon --session --fork --address="unix:path=$XDG_RUNTIME_DIR/bus" --print-address=3 --print-pid=4 \
    3>"$1/address" 4>"$1/bus.pid"
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$1/address")
head -c 24 /dev/urandom | base64 | tr -d '\n' | timeout 10 gnome-keyring-daemon --unlock --components=secrets \
    --daemonize >/dev/null
printf probe | timeout 10 secret-tool store --label=probe probe probe
[ "$(timeout 10 secret-tool lookup probe probe)" = probe ]
keyring=$(dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetConnectionUnixProcessID string:org.freedesktop.secrets)
echo "$DBUS_SESSION_BUS_ADDRESS"
head -n 1 "$1/bus.pid"
echo "${keyring##* }"
)script";

/// In single quotes, for bash.
std::string inQuotes(const std::string& text) {
    std::string result = "'";
    for (char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

bool hasTools() {
    return runShell("command -v dbus-daemon gnome-keyring-daemon secret-tool dbus-send >/dev/null").status == 0;
}

}  // namespace

SecretService::SecretService() {
    if (!hasTools() && runShell(inQuotes(std::string(SOURCE_DIRECTORY) + "/scripts/setup") +
                                " dbus-daemon dbus-bin gnome-keyring libsecret-tools >/dev/null 2>&1")
                               .status != 0) {
        log_ = "the bus, the keyring daemon or secret-tool is not installed, and cannot be";
        return;
    }
    // In the test's folder, which the runner removes whatever ends the test, as an interruption.
    std::string folder = support::temporaryDirectory() / "secret-service-XXXXXX";
    if (!mkdtemp(folder.data())) return;
    top_ = folder;
    auto started = runShell("bash -c " + inQuotes(startScript) + " _ " + inQuotes(top_.string()) + " 2>&1");
    std::istringstream lines(started.output);
    std::string address;
    if (!std::getline(lines, address) || !(lines >> busPid_ >> keyringPid_) || started.status != 0) {
        log_ = started.output;
        // Whatever did start, goes.
        std::ifstream(top_ / "bus.pid") >> busPid_;
        return;
    }
    address_ = address;
}

SecretService::~SecretService() {
    if (paused_) resume();
    // The keyring daemon ends with its bus, but is not left to.
    if (keyringPid_ > 0) kill(keyringPid_, SIGTERM);
    if (busPid_ > 0) kill(busPid_, SIGTERM);
    if (!top_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(top_, ignored);
    }
}

std::string SecretService::run(const std::string& command) {
    auto result = runShell("DBUS_SESSION_BUS_ADDRESS=" + inQuotes(address_) + " " + command);
    if (result.status != 0) log_ += result.output;
    return result.status == 0 ? result.output : "";
}

std::string SecretService::lookUp(const std::vector<std::string>& attributes) {
    std::string command = "timeout 10 secret-tool lookup";
    for (const auto& word : attributes) command += " " + inQuotes(word);
    return run(command + " 2>/dev/null");
}

bool SecretService::lock() {
    return !run("timeout 10 dbus-send --session --print-reply --dest=org.freedesktop.secrets /org/freedesktop/secrets "
                "org.freedesktop.Secret.Service.Lock array:objpath:/org/freedesktop/secrets/collection/login 2>&1")
                .empty();
}

bool SecretService::pause() {
    paused_ = keyringPid_ > 0 && kill(keyringPid_, SIGSTOP) == 0;
    return paused_;
}

bool SecretService::resume() {
    paused_ = !(keyringPid_ > 0 && kill(keyringPid_, SIGCONT) == 0);
    return !paused_;
}

}  // namespace support
