#pragma once

#include <filesystem>
#include <string>

namespace support {

/// A community server of this test's own, made by `scripts/community-server` in a temporary folder, which holds its
/// cluster whoever runs the test, and listening on a free loopback port, stopped and removed when this goes away. Where
/// PostgreSQL is not installed and cannot be, it is not available, and a test says "Unchecked:" in place of what it
/// would have shown.
class CommunityServer {
public:
    CommunityServer();
    ~CommunityServer();
    CommunityServer(const CommunityServer&) = delete;
    CommunityServer& operator=(const CommunityServer&) = delete;

    bool isAvailable() const { return available_; }

    /// False, with the reason in `log()`, when the server did not start.
    bool start();
    bool addPlayer(const std::string& name, const std::string& password);
    /// The loopback port that it listens on, once started.
    int port() const { return port_; }
    /// Whether players may make their own accounts, as `sign-up DIR on|off` says.
    bool allowSignUps(bool allowed);

    /// Stops every process of the server where it stands (SIGSTOP), so that connections and statements hang rather than
    /// fail, as on a server that is overloaded; `resume` lets them go on.
    bool pause();
    bool resume();

    /// Stops the server, and starts it again on the same port, as after a restart of its machine.
    bool stop();
    bool startAgain();

    /// Ends the server at once, as a crash of its machine would: what it was doing is left unfinished, and no client
    /// hears a goodbye. False, with the reason in `log()`, when it was not running or did not end within half a minute.
    bool killNow();

    /// With `hold`, every commit waits, once it is written, for a standby that never comes, so that no client hears
    /// that its write was made; without, commits are answered again. It holds over a restart too, and may be changed
    /// while the server is down.
    bool holdCommitAnswers(bool hold);

    /// Has the server ask the players and the sign-up role for their passwords by `method`, a method of pg_hba.conf
    /// such as "password" (in clear) or "md5", in place of SCRAM, as a server that is not the group's may; the
    /// administrator's own line stays as it is.
    bool askPlayersForPasswordsBy(const std::string& method);

    /// A shell command that runs psql as the administrator, on its SQL from standard input, one statement after
    /// another as they come, so that a transaction of the test's can hold a lock while a game waits for it.
    std::string administratorPsql() const;

    /// Runs SQL as a player, from psql, as another machine would write. False, with the reason in `log()`, on failure.
    bool psql(const std::string& name, const std::string& password, const std::string& sql);
    /// The same as the administrator, who is bound by no rule, as to put the server's records where a test needs them.
    bool adminPsql(const std::string& sql);
    /// What the server writes of itself: its log.
    std::filesystem::path serverLog() const { return dir_ / "server.log"; }

    /// The settings that name this server and its authority, as the JSON text of a settings file; another authority's
    /// certificate in place of this one's, when given. With `signUp`, the server's sign-up role too, as the settings
    /// that the server prints name it while it takes sign-ups.
    std::string settings(const std::string& authority = "", bool signUp = false) const;
    /// A certificate authority of its own, which signed nothing of this server's.
    std::filesystem::path otherAuthority();
    /// Writes the player's account into a data folder, readable by its owner alone, as earlier games kept it.
    static void writeAccount(const std::filesystem::path& dataDirectory, const std::string& name,
                             const std::string& password);

    const std::string& log() const { return log_; }

private:
    bool holdAsServerUser();

    std::filesystem::path top_;
    std::filesystem::path dir_;
    int port_ = 0;
    bool available_ = false;
    bool started_ = false;
    bool paused_ = false;
    std::string log_;
};

}  // namespace support
