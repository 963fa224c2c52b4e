#include "tests/support/CommunityServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "tests/support/Shell.h"
#include "tests/support/TestProcess.h"

namespace support {
namespace {

constexpr char initdb[] = "/usr/lib/postgresql/15/bin/initdb";
constexpr int startAttempts = 3;
constexpr int killPatienceMilliseconds = 30'000;
/// The user who holds the server when root runs the tests: the one that PostgreSQL's package makes for its own.
constexpr char serverUser[] = "postgres";

/// A port that nothing listened on a moment ago; a start that finds it taken after all tries another.
int freeLoopbackPort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    close(socket);
    return port;
}

/// In single quotes, for bash.
std::string quoted(const std::string& text) {
    std::string result = "'";
    for (char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

/// With the temporary files of the script and of the system's tools that it calls in the test's folder, which the
/// runner removes whatever ends the test, as an interruption that cuts them short.
std::string script() {
    return "TMPDIR=" + quoted(support::temporaryDirectory().string()) + ' ' +
           quoted(std::string(SOURCE_DIRECTORY) + "/scripts/community-server");
}

}  // namespace

CommunityServer::CommunityServer() {
    available_ = access(initdb, X_OK) == 0 || runShell(quoted(std::string(SOURCE_DIRECTORY) + "/scripts/setup") +
                                                       " postgresql-15 postgresql-client-15 >/dev/null 2>&1")
                                                      .status == 0;
}

CommunityServer::~CommunityServer() {
    // A stopped postmaster would never hear the stop.
    if (paused_) resume();
    if (!dir_.empty()) runShell(script() + " remove " + quoted(dir_.string()) + " >/dev/null 2>&1");
    if (!top_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(top_, ignored);
    }
}

bool CommunityServer::start() {
    // In the test's folder, which the runner removes whatever ends the test, as an interruption.
    std::string folder = support::temporaryDirectory() / "community-server-XXXXXX";
    if (!mkdtemp(folder.data())) return false;
    top_ = folder;
    // The server's user, when this runs as root, has to reach its folder inside.
    for (const std::filesystem::path& reached : {support::temporaryDirectory(), top_}) chmod(reached.c_str(), 0711);
    dir_ = top_ / "server";
    if (geteuid() == 0 && !holdAsServerUser()) return false;
    for (int attempt = 0; attempt < startAttempts && !started_; ++attempt) {
        port_ = freeLoopbackPort();
        auto run = runShell(script() + " start " + quoted(dir_.string()) + " --port " + std::to_string(port_));
        log_ += run.output;
        started_ = run.status == 0;
    }
    return started_;
}

/// Root's server would be a cluster of the system's, kept outside the test's folder, which a test that is ended or
/// interrupted would leave behind, and which would come back at the next boot. So the folder is the server user's, with
/// the empty options of a server whose first start is still to come, which the script runs as the folder's owner: the
/// cluster is then held in the folder, and goes with it.
bool CommunityServer::holdAsServerUser() {
    const passwd* user = getpwnam(serverUser);
    const auto options = dir_ / "options";
    const bool held = user && mkdir(dir_.c_str(), 0700) == 0 && chown(dir_.c_str(), user->pw_uid, user->pw_gid) == 0 &&
                      std::ofstream(options) && chown(options.c_str(), user->pw_uid, user->pw_gid) == 0;
    if (!held)
        log_ += std::string("no folder of the user ") + serverUser + " for the server: " + strerror(errno) + '\n';
    return held;
}

bool CommunityServer::addPlayer(const std::string& name, const std::string& password) {
    auto run = runShell("printf '%s\\n' " + quoted(password) + " | " + script() + " add-player " +
                        quoted(dir_.string()) + " " + quoted(name));
    log_ += run.output;
    return run.status == 0;
}

bool CommunityServer::allowSignUps(bool allowed) {
    auto run = runShell(script() + " sign-up " + quoted(dir_.string()) + (allowed ? " on" : " off"));
    log_ += run.output;
    return run.status == 0;
}

namespace {

/// The postmaster first, so that it forks no backend while they are stopped; when resumed, it goes last.
std::string signalServer(const std::filesystem::path& dir, const char* signal, bool postmasterFirst) {
    const std::string postmaster = "read -r postmaster <" + quoted((dir / "cluster" / "postmaster.pid").string());
    const std::string backends = "kill -" + std::string(signal) + " $(ps -o pid= --ppid \"$postmaster\") 2>/dev/null";
    const std::string itself = "kill -" + std::string(signal) + " \"$postmaster\"";
    return postmaster + " && " + (postmasterFirst ? itself + " && " + backends : backends + "; " + itself);
}

}  // namespace

bool CommunityServer::pause() {
    paused_ = true;
    auto run = runShell(signalServer(dir_, "STOP", true));
    log_ += run.output;
    return run.status == 0;
}

bool CommunityServer::resume() {
    auto run = runShell(signalServer(dir_, "CONT", false));
    log_ += run.output;
    paused_ = run.status != 0;
    return !paused_;
}

bool CommunityServer::stop() {
    auto run = runShell(script() + " stop " + quoted(dir_.string()));
    log_ += run.output;
    started_ = run.status != 0;
    return !started_;
}

bool CommunityServer::startAgain() {
    auto run = runShell(script() + " start " + quoted(dir_.string()));
    log_ += run.output;
    started_ = run.status == 0;
    return started_;
}

bool CommunityServer::killNow() {
    pid_t server = 0;
    std::ifstream(dir_ / "cluster" / "postmaster.pid") >> server;
    // Its end is awaited through a descriptor of the process, as it is not this process's child.
    const int process = server > 0 ? static_cast<int>(syscall(SYS_pidfd_open, server, 0)) : -1;
    if (process < 0) {
        log_ += "no server runs to be killed\n";
        return false;
    }
    // SIGQUIT is the server's immediate shutdown: every connection is dropped, and every transaction left undone.
    pollfd ended{.fd = process, .events = POLLIN, .revents = 0};
    const bool isGone = kill(server, SIGQUIT) == 0 && poll(&ended, 1, killPatienceMilliseconds) == 1;
    close(process);
    if (!isGone) log_ += "the server did not end when it was killed\n";
    started_ = !isGone;
    return isGone;
}

bool CommunityServer::holdCommitAnswers(bool hold) {
    constexpr std::string_view setting = "synchronous_standby_names";
    const auto file = dir_ / "cluster" / "postgresql.auto.conf";
    std::string kept;
    std::ifstream current(file);
    for (std::string line; std::getline(current, line);) {
        if (!line.starts_with(setting)) kept += line + '\n';
    }
    current.close();
    if (hold) kept += std::string(setting) + " = 'never_coming_standby'\n";
    // Written in place, so that the file stays the server's own.
    if (!(std::ofstream(file, std::ios::trunc) << kept)) {
        log_ += "the server's settings could not be written\n";
        return false;
    }
    pid_t server = 0;
    std::ifstream(dir_ / "cluster" / "postmaster.pid") >> server;
    return server <= 0 || kill(server, SIGHUP) == 0 || errno == ESRCH;
}

bool CommunityServer::askPlayersForPasswordsBy(const std::string& method) {
    const auto file = dir_ / "cluster" / "pg_hba.conf";
    std::string changed;
    std::ifstream current(file);
    for (std::string line; std::getline(current, line);) {
        // A rule's method is its last word, and the administrator's rules name it.
        const auto last = line.find_last_of(" \t");
        const bool isPlayers = line.starts_with("host") && line.find("ladder_admin") == std::string::npos;
        changed += (isPlayers && last != std::string::npos ? line.substr(0, last + 1) + method : line) + '\n';
    }
    current.close();
    // Written in place, so that the file stays the server's own.
    if (!(std::ofstream(file, std::ios::trunc) << changed)) {
        log_ += "the server's rules of authentication could not be written\n";
        return false;
    }
    return adminPsql("SELECT pg_reload_conf()");
}

std::string CommunityServer::administratorPsql() const {
    const std::string connection =
        "host=127.0.0.1 port=" + std::to_string(port_) +
        " dbname=ladder user=ladder_admin sslmode=verify-full sslrootcert=" + (dir_ / "tls" / "ca.crt").string();
    return "env PGPASSFILE=" + quoted((dir_ / "admin.pgpass").string()) +
           " /usr/lib/postgresql/15/bin/psql --no-psqlrc --quiet --tuples-only --no-align " + quoted(connection);
}

bool CommunityServer::psql(const std::string& name, const std::string& password, const std::string& sql) {
    const std::string connection = "host=127.0.0.1 port=" + std::to_string(port_) + " dbname=ladder user=" + name +
                                   " sslmode=verify-full sslrootcert=" + (dir_ / "tls" / "ca.crt").string();
    auto run = runShell("PGPASSWORD=" + quoted(password) + " /usr/lib/postgresql/15/bin/psql --no-psqlrc --quiet " +
                        "--set ON_ERROR_STOP=1 " + quoted(connection) + " --command " + quoted(sql));
    log_ += run.output;
    return run.status == 0;
}

bool CommunityServer::adminPsql(const std::string& sql) {
    const std::string connection =
        "host=127.0.0.1 port=" + std::to_string(port_) +
        " dbname=ladder user=ladder_admin sslmode=verify-full sslrootcert=" + (dir_ / "tls" / "ca.crt").string();
    auto run = runShell("PGPASSFILE=" + quoted((dir_ / "admin.pgpass").string()) +
                        " /usr/lib/postgresql/15/bin/psql --no-psqlrc --quiet --set ON_ERROR_STOP=1 " +
                        quoted(connection) + " --command " + quoted(sql));
    log_ += run.output;
    return run.status == 0;
}

std::string CommunityServer::settings(const std::string& authority, bool signUp) const {
    const std::string trusted = authority.empty() ? (dir_ / "tls" / "ca.crt").string() : authority;
    std::string signUpRole;
    if (signUp) {
        std::ifstream file(dir_ / "sign-up-password");
        std::string secret;
        std::getline(file, secret);
        signUpRole = R"(, "sign_up": {"user": "ladder_sign_up", "password": ")" + secret + R"("})";
    }
    return R"({"community": {"server": {"uri": "postgresql://127.0.0.1:)" + std::to_string(port_) +
           R"(/ladder?sslmode=verify-full", "authority": ")" + trusted + "\"" + signUpRole + "}}}";
}

std::filesystem::path CommunityServer::otherAuthority() {
    auto certificate = top_ / "other-ca.crt";
    auto run = runShell(
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
        "-subj '/CN=Another authority' -keyout " +
        quoted((top_ / "other-ca.key").string()) + " -out " + quoted(certificate.string()) + " 2>&1");
    log_ += run.output;
    return certificate;
}

void CommunityServer::writeAccount(const std::filesystem::path& dataDirectory, const std::string& name,
                                   const std::string& password) {
    const auto file = dataDirectory / "community-account.json";
    std::ofstream(file) << R"({"user": ")" << name << R"(", "password": ")" << password << R"("})";
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace support
