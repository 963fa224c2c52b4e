#include <fcntl.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>

#include "platform/engine/storage/FileUtils.h"
#include "tests/support/CommunityServer.h"
#include "tests/support/Shell.h"
#include "tests/support/TestProcess.h"
#include "tools/drive/CommandLine.h"

namespace {

using std::chrono::steady_clock;

/// Far more than a line takes on a busy machine; a game that says nothing for this long hangs.
constexpr std::chrono::seconds linePatience{60};
/// What a write is told when the server cannot be reached, or its connection fails.
constexpr char unreachable[] =
    "told \"The community server could not be reached, so the change may not have been saved. Check again later.\"\n";
/// What a search is told when the server cannot be reached.
constexpr char searchUnreachable[] =
    "failed \"The list could not be loaded: the community server could not be reached, or did not answer in time. Try "
    "again later.\"\n";
/// The set that A uploads, and what B would retitle it to.
constexpr char title[] = "Lunch for the team";
constexpr char otherTitle[] = "Mine now";

/// A program that the test talks to while it runs: what is sent goes to its standard input, and what it prints is read
/// back line by line, each within `linePatience`. Its standard error goes to a file. It ends when this goes away.
class Conversation {
public:
    Conversation(const std::string& command, const std::filesystem::path& errors) {
        int input[2];
        if (pipe2(input, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
        const std::string script = "PATH=" + engine::FileUtils::installationPath() + ":$PATH exec " + command;
        const auto started = drive::ChildProcess::start([&] {
            const int errorFile = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            dup2(input[0], STDIN_FILENO);
            dup2(errorFile, STDERR_FILENO);
            execl("/bin/bash", "bash", "-c", script.c_str(), nullptr);
            return EXIT_FAILURE;
        });
        close(input[0]);
        input_ = input[1];
        // Another child that the test starts must not hold this one's input open.
        fcntl(started.output, F_SETFD, FD_CLOEXEC);
        id_ = started.id;
        output_ = started.output;
    }

    ~Conversation() { finish(); }

    void send(const std::string& lines) {
        if (input_ < 0 || write(input_, lines.data(), lines.size()) != static_cast<ssize_t>(lines.size())) {
            throw std::runtime_error("the program does not take input any more");
        }
    }

    /// The next line without its end, or "(ended)", or "(silent)" after `linePatience`.
    std::string readLine() {
        const auto end = steady_clock::now() + linePatience;
        for (;;) {
            if (const size_t line = buffer_.find('\n'); line != std::string::npos) {
                std::string text = buffer_.substr(0, line);
                buffer_.erase(0, line + 1);
                return text;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - steady_clock::now());
            pollfd ready{.fd = output_, .events = POLLIN, .revents = 0};
            if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) == 0) return "(silent)";
            char chunk[4096];
            const ssize_t length = read(output_, chunk, sizeof chunk);
            if (length <= 0) return "(ended)";
            buffer_.append(chunk, static_cast<size_t>(length));
        }
    }

    /// The next lines, each with its end.
    std::string readLines(int count) {
        std::string lines;
        for (int line = 0; line < count; ++line) lines += readLine() + '\n';
        return lines;
    }

    /// Closes the input, and gives the exit status.
    int finish() {
        if (id_ == 0) return status_;
        close(input_);
        input_ = -1;
        status_ = drive::ChildProcess::wait(id_);
        close(output_);
        id_ = 0;
        return status_;
    }

private:
    pid_t id_ = 0;
    int input_ = -1;
    int output_ = -1;
    int status_ = -1;
    std::string buffer_;
};

std::string contentOf(const std::filesystem::path& file) {
    std::ostringstream content;
    content << std::ifstream(file).rdbuf();
    return content.str();
}

/// Two games, A and B, each on a data folder of its own, play the community through one real server.
class CommunityGamesTest : public testing::Test {
protected:
    CommunityGamesTest() { current_path(support::temporaryDirectory()); }

    /// Starts the server with both players, and gives each its folder with its account; false, having said so, where
    /// no server can run.
    bool startServer() {
        if (!server.isAvailable()) {
            std::cout << "Unchecked: PostgreSQL 15 is not installed, and cannot be on this machine\n";
            return false;
        }
        EXPECT_TRUE(server.start()) << server.log();
        EXPECT_TRUE(server.addPlayer("ana", "ana's secret") && server.addPlayer("bob", "bob's secret")) << server.log();
        std::ofstream("server.json") << server.settings();
        for (const char* player : {"ana", "bob"}) {
            std::filesystem::create_directory(player);
            support::CommunityServer::writeAccount(player, player, std::string(player) + "'s secret");
        }
        return true;
    }

    /// The command line of a game on a folder with these settings.
    static std::string game(const std::string& folder, const std::string& settings = "server.json",
                            const std::string& language = "en") {
        return "ladder-drive --lang " + language + " --settings " + settings + " --data-dir " + folder;
    }

    /// Runs the commands to the end, in a game of their own on the folder; what it printed.
    static std::string play(const std::string& folder, const std::string& commands,
                            const std::string& settings = "server.json", const std::string& language = "en") {
        const auto run = support::runShell(game(folder, settings, language) + " 2>" + folder + ".err <<'END'\n" +
                                           commands + "END\n");
        EXPECT_EQ(run.status, 0) << contentOf(folder + ".err");
        return run.output;
    }

    /// A signs in, uploads the set, and listens to it; `uploaded` is the notice of the upload in A's language.
    void uploadAndListen(Conversation& a, const std::string& uploaded = "Upload completed.") {
        a.send("player\nupload " + quoted + " restaurant lunch 37.5665 126.978\ntold\nlisten " + quoted +
               "\nheard 0\n");
        ASSERT_EQ(a.readLines(3), "player \"ana\"\ntold \"" + uploaded + "\"\nheard likes 0\n") << contentOf("ana.err");
    }

    /// Writes "other.json", settings that name this server but trust another authority, and take sign-ups.
    bool trustAnotherAuthority() {
        const auto other = server.otherAuthority();
        EXPECT_TRUE(std::filesystem::exists(other)) << server.log();
        std::ofstream("other.json") << server.settings(other.string(), true);
        return std::filesystem::exists(other);
    }

    /// Asks the administrator's psql until the count is 1: a game's write waits in the server.
    static bool awaitWaiter(Conversation& psql, const std::string& count) {
        const auto end = steady_clock::now() + linePatience;
        std::string waiting;
        while (waiting != "1" && steady_clock::now() < end) {
            psql.send(count + "\n");
            waiting = psql.readLine();
        }
        return waiting == "1";
    }

    support::CommunityServer server;
    /// The title as the commands spell it, and the start of the line that shows A's set.
    const std::string quoted = drive::CommandLine::quote(title);
    const std::string found = "set " + quoted + " by \"ana\" likes ";
};

TEST_F(CommunityGamesTest, TwoGamesShareSetsVotesAndRefusals) {
    if (!startServer()) return;

    // A uploads a set, and listens to it.
    Conversation a(game("ana"), "ana.err");
    uploadAndListen(a);

    // B finds it every way, and likes it; its edit and its delete of A's set are refused by the server, and told.
    const std::string notAllowed =
        "told \"The community server did not allow this change. Only the set's owner can change it.\"\n";
    EXPECT_EQ(
        play("bob", "player\nfind title " + quoted + "\nfind tag lunch\nfind place 37.5796 126.977 2\nlike " + quoted +
                        "\ntold\nfind ranking restaurant isEqualTo 1\nfind ranking \"\" isGreaterThan 1\nedit " +
                        quoted + " \"" + otherTitle + "\"\ntold\ndelete " + quoted + "\ntold\nfind title \"" +
                        otherTitle + "\"\nfind title " + quoted + "\n"),
        "player \"bob\"\n" + found + "0\n" + found + "0\n" + found + "0\n" +
            "told \"You have completed your vote.\"\n" + found + "1 liked\n" + found + "1 liked\n" + notAllowed +
            notAllowed + "no sets\n" + found + "1 liked\n");

    // A's listener hears B's vote, and A sees the count.
    a.send("heard 1\nfind title " + quoted + "\n");
    EXPECT_EQ(a.readLines(2), "heard likes 1\n" + found + "1\n") << contentOf("ana.err");
    EXPECT_EQ(a.finish(), 0) << contentOf("ana.err");
}

// The server restarts under two idle games, each holding a connection that the restart ends. Each game's next search
// and upload are answered as if no restart had been, and A's listener, whose connection ended too, hears the like that
// B makes once the server is back.
TEST_F(CommunityGamesTest, TwoIdleGamesPlayOnThroughARestartAndTheListenerHearsWhatCameAfter) {
    if (!startServer()) return;
    Conversation a(game("ana"), "ana.err"), b(game("bob"), "bob.err");
    uploadAndListen(a);
    b.send("player\nfind title " + quoted + "\n");
    ASSERT_EQ(b.readLines(2), "player \"bob\"\n" + found + "0\n") << contentOf("bob.err");

    ASSERT_TRUE(server.stop() && server.startAgain()) << server.log();
    b.send("find title " + quoted + "\nlike " + quoted + "\ntold\n");
    EXPECT_EQ(b.readLines(2), found + "0\ntold \"You have completed your vote.\"\n") << contentOf("bob.err");
    a.send("heard 1\nfind title " + quoted + "\n");
    EXPECT_EQ(a.readLines(2), "heard likes 1\n" + found + "1\n") << contentOf("ana.err");

    ASSERT_TRUE(server.stop() && server.startAgain()) << server.log();
    const std::string second = drive::CommandLine::quote(otherTitle);
    a.send("upload " + second + " restaurant lunch 37.5665 126.978\ntold\n");
    b.send("upload \"Bob's\" restaurant lunch 37.5665 126.978\ntold\n");
    EXPECT_EQ(a.readLine() + b.readLine(), "told \"Upload completed.\"told \"Upload completed.\"")
        << contentOf("ana.err") << contentOf("bob.err");
    b.send("find title " + second + "\n");
    EXPECT_EQ(b.readLine(), "set " + second + " by \"ana\" likes 0") << contentOf("bob.err");
    EXPECT_EQ(a.finish(), 0) << contentOf("ana.err");
    EXPECT_EQ(b.finish(), 0) << contentOf("bob.err");
}

// A's 20 sets, each liked by A and B at the same moment: each game saw no likes, and each vote waits in the server for
// a row that the administrator holds, until both are there. Both count, on every set.
TEST_F(CommunityGamesTest, TwoGamesLikingOneSetAtTheSameMomentBothCount) {
    if (!startServer()) return;
    constexpr int setCount = 20;
    const auto titleOf = [](int set) { return "Set " + std::to_string(set); };
    Conversation a(game("ana"), "ana.err"), b(game("bob"), "bob.err");
    std::string uploads, uploaded;
    for (int set = 1; set <= setCount; ++set) {
        uploads += "upload \"" + titleOf(set) + "\" restaurant lunch 37.5665 126.978\ntold\n";
        uploaded += "told \"Upload completed.\"\n";
    }
    a.send("player\n" + uploads);
    b.send("player\n");
    ASSERT_EQ(a.readLines(setCount + 1) + b.readLine(), "player \"ana\"\n" + uploaded + "player \"bob\"")
        << contentOf("ana.err") << contentOf("bob.err");
    Conversation holder(server.administratorPsql(), "holder.err");
    for (int set = 1; set <= setCount; ++set) {
        holder.send("BEGIN;\nSELECT 'held' FROM community.documents WHERE members->>'title' = '" + titleOf(set) +
                    "' FOR UPDATE;\n");
        ASSERT_EQ(holder.readLine(), "held") << contentOf("holder.err");
        a.send("like \"" + titleOf(set) + "\"\n");
        b.send("like \"" + titleOf(set) + "\"\n");
        ASSERT_TRUE(awaitWaiter(holder, "SELECT (count(*) = 2)::integer FROM pg_locks WHERE NOT granted;"))
            << "the two votes did not reach the server";
        holder.send("COMMIT;\n");
        a.send("told\n");
        b.send("told\n");
        EXPECT_EQ(a.readLine() + b.readLine(),
                  "told \"You have completed your vote.\"told \"You have completed your vote.\"")
            << set << contentOf("ana.err") << contentOf("bob.err");
    }
    holder.send(
        "SELECT count(*) FROM community.documents WHERE members->>'title' LIKE 'Set %' AND "
        "members->('like_count_' || extract(year FROM now())::integer) = '2';\n");
    EXPECT_EQ(holder.readLine(), std::to_string(setCount));
    a.send("find title \"" + titleOf(setCount) + "\"\n");
    EXPECT_EQ(a.readLine(), "set \"" + titleOf(setCount) + "\" by \"ana\" likes 2 liked");
    EXPECT_EQ(a.finish(), 0) << contentOf("ana.err");
    EXPECT_EQ(b.finish(), 0) << contentOf("bob.err");
}

// B likes and dislikes A's set, and both count; a second device of B's account is told that each is counted already,
// and counts neither.
TEST_F(CommunityGamesTest, EachPlayerLikesAndDislikesASetOnceAYearWhicheverDeviceVotes) {
    if (!startServer()) return;
    ASSERT_EQ(play("ana", "player\nupload " + quoted + " restaurant lunch 37.5665 126.978\ntold\n"),
              "player \"ana\"\ntold \"Upload completed.\"\n");
    const std::string voted = "told \"You have completed your vote.\"\n";
    const std::string counted = "told \"This account has already voted this way on this set this year.\"\n";
    const std::string votes = "like " + quoted + "\ntold\nfind title " + quoted + "\ndislike " + quoted +
                              "\ntold\nfind title " + quoted + "\n";
    EXPECT_EQ(play("bob", "player\n" + votes),
              "player \"bob\"\n" + voted + found + "1 liked\n" + voted + found + "0 liked\n");
    std::filesystem::create_directory("bob-phone");
    support::CommunityServer::writeAccount("bob-phone", "bob", "bob's secret");
    EXPECT_EQ(play("bob-phone", "player\n" + votes),
              "player \"bob\"\n" + counted + found + "0 liked\n" + counted + found + "0 liked\n");
}

// The driver's pages of sharing, for a player whose account holds no set: the list that is shared is the set-up
// screen's, as the game's own sharing makes it.
TEST_F(CommunityGamesTest, TheUploadAndItsTagsOpenForAnAccountThatHoldsNoSet) {
    if (!startServer()) return;
    const std::string shown = play("ana", "player\nopen community-upload\ntexts\nopen community-tags\ntexts\n");
    // The texts without their places.
    EXPECT_EQ(
        std::regex_replace(shown, std::regex(" [0-9]+ [0-9]+\n"), "\n"),
        "player \"ana\"\n"
        "\"Category : Total\"\n\"Tag\"\n\"Location\"\n\"Title :\"\n\"Description :\"\n\"A\"\n\"B\"\n\"C\"\n\"Upload\"\n"
        "\"UPLOAD\"\n"
        "\"+\"\n\"TAG\"\n")
        << contentOf("ana.err");
}

// A's vote waits in the server for a row that the administrator holds, and the server is killed meanwhile.
TEST_F(CommunityGamesTest, AVoteInAServerKilledMeanwhileIsToldOnceAndCastAgainOnce) {
    if (!startServer()) return;
    Conversation a(game("ana"), "ana.err");
    uploadAndListen(a);

    Conversation holder(server.administratorPsql(), "holder.err");
    holder.send("BEGIN;\nSELECT 'held' FROM community.documents WHERE members->>'title' = '" + std::string(title) +
                "' FOR UPDATE;\n");
    ASSERT_EQ(holder.readLine(), "held") << contentOf("holder.err");
    a.send("like " + quoted + "\n");
    ASSERT_TRUE(awaitWaiter(holder, "SELECT count(*) FROM pg_locks WHERE NOT granted;"))
        << "no vote reached the server";
    ASSERT_TRUE(server.killNow()) << server.log();

    // It is told once; the game plays on with the server gone, and reaches it again once it is back. The vote stays
    // noted, as this device cannot tell whether the server applied it.
    a.send("told\nfind title " + quoted + "\nopen community-search\n");
    EXPECT_EQ(a.readLines(2), std::string(unreachable) + searchUnreachable) << contentOf("ana.err");
    ASSERT_TRUE(server.startAgain()) << server.log();
    a.send("find title " + quoted + "\n");
    EXPECT_EQ(a.readLines(1), found + "0 liked\n") << contentOf("ana.err");
    EXPECT_EQ(a.finish(), 0) << contentOf("ana.err");

    // The next start asks the server by the write's id, which it never applied: the vote can be cast again, and it is
    // applied once, which the listener hears.
    Conversation again(game("ana"), "ana.err");
    again.send("listen " + quoted + "\nfind title " + quoted + "\nlike " + quoted + "\ntold\nfind title " + quoted +
               "\nheard 1\n");
    EXPECT_EQ(again.readLines(4),
              found + "0\ntold \"You have completed your vote.\"\n" + found + "1 liked\nheard likes 1\n")
        << contentOf("ana.err");
    EXPECT_EQ(again.finish(), 0) << contentOf("ana.err");
    EXPECT_EQ(play("bob", "find title " + quoted + "\n"), found + "1\n");
}

// The server makes A's vote, but is killed before it can say so. A plays in Korean, where the set screen's title says
// what its Upload button does.
TEST_F(CommunityGamesTest, AVoteWhoseAnswerTheKilledServerNeverSentCountsOnce) {
    if (!startServer()) return;
    Conversation a(game("ana", "server.json", "ko"), "ana.err");
    uploadAndListen(a, "업로드를 완료했습니다.");
    ASSERT_TRUE(server.holdCommitAnswers(true)) << server.log();
    a.send("like " + quoted + "\n");
    Conversation watcher(server.administratorPsql(), "watcher.err");
    // The vote's commit, and not that of a listener's poll, which waits so too when it has run the warden.
    ASSERT_TRUE(awaitWaiter(watcher,
                            "SELECT count(*) FROM pg_stat_activity WHERE wait_event = 'SyncRep' AND "
                            "query LIKE '%community.vote(%';"))
        << "no vote reached the server";
    ASSERT_TRUE(server.killNow()) << server.log();
    a.send("told\n");
    EXPECT_EQ(a.readLines(1),
              "told \"커뮤니티 서버에 연결하지 못해 변경 내용이 저장되지 않았을 수 있습니다. 나중에 확인해 보세요.\"\n")
        << contentOf("ana.err");
    EXPECT_EQ(a.finish(), 0) << contentOf("ana.err");

    // The vote is the server's once it is back, and the next start, which asks by the write's id, keeps it: this device
    // cannot vote on the set again.
    ASSERT_TRUE(server.holdCommitAnswers(false) && server.startAgain()) << server.log();
    EXPECT_EQ(play("ana", "find title " + quoted + "\n", "server.json", "ko"), found + "1 liked\n");
}

// A's folder, where ana signed in on the right server: with settings that trust another authority, the server is
// refused, and each write is told as not saved, each search as failed, apart from a server out of reach; the game plays
// on.
TEST_F(CommunityGamesTest, AGameThatTrustsAnotherAuthorityIsRefusedAndTold) {
    if (!startServer() || !trustAnotherAuthority()) return;
    ASSERT_EQ(play("ana", "player\n"), "player \"ana\"\n");
    EXPECT_EQ(play("ana",
                   "player\nupload " + quoted + " restaurant lunch 37.5665 126.978\ntold\nfind title " + quoted +
                       "\nopen community-search\ntexts\n",
                   "other.json"),
              "player \"ana\"\n"
              "told \"This is not the community server that the settings trust, so the change was not saved.\"\n"
              "failed \"The list could not be loaded: this is not the community server that the settings trust.\"\n"
              "\"Tag\" 90 108\n\"Title\" 270 108\n\"Location\" 450 108\n\"SEARCH\" 270 37\n"
              "\"MAIN\" 68 923\n\"SEARCH\" 203 923\n\"MY\" 338 923\n\"...\" 473 923\n");
    EXPECT_THAT(contentOf("ana.err"), testing::HasSubstr("unable to find valid certification path"));

    // The right server never heard of the set, as bob, who signs in to it first, finds.
    EXPECT_EQ(play("bob", "player\nfind title " + quoted + "\n"), "player \"bob\"\nno sets\n");
}

// Bob's folder, where nobody has signed in yet, and a fresh one, which would sign up: with settings that trust another
// authority, neither gets in, and the sign-in says why.
TEST_F(CommunityGamesTest, ASignInThatTrustsAnotherAuthorityIsRefusedAndTold) {
    if (!startServer() || !trustAnotherAuthority()) return;
    const std::string signInFailed =
        "told \"Could not sign in: this is not the community server that the settings trust. Ask its administrator for "
        "the settings and the certificate.\"\n";
    // Bob's search reaches the server that the settings name, and is told that it is not the one they trust; nobody's
    // reaches no server, as no account is held.
    const std::pair<const char*, const char*> players[] = {
        {"bob", "failed \"The list could not be loaded: this is not the community server that the settings trust.\"\n"},
        {"cleo", "failed \"The list could not be read. Try again later.\"\n"}};
    for (const auto& [player, searched] : players) {
        std::filesystem::create_directories(player);
        EXPECT_EQ(play(player, "player\ntold\nfind title " + quoted + "\n", "other.json"),
                  "nobody signed in\n" + signInFailed + searched)
            << player;
        EXPECT_THAT(contentOf(std::string(player) + ".err"),
                    testing::HasSubstr("unable to find valid certification path"));
    }

    // The refused sign-in cost bob nothing: on the right server, the folder's account signs in.
    EXPECT_EQ(play("bob", "player\n"), "player \"bob\"\n");
}

// A fresh folder, on a server that makes no new accounts, with settings that offer no sign-up and with those given out
// before sign-ups were turned off: the game asks for an account at once; a new name is told that none is made, and the
// account that the administrator made signs in.
TEST_F(CommunityGamesTest, WithoutSignUpsAFirstSignInAsksForANameAndPasswordAtOnce) {
    if (!startServer()) return;
    std::ofstream("sign-up.json") << server.settings("", true);
    ASSERT_TRUE(server.allowSignUps(false)) << server.log();
    for (const char* settings : {"server.json", "sign-up.json"}) {
        const std::string folder = std::string("cleo-") + settings;
        std::filesystem::create_directories(folder);
        EXPECT_EQ(play(folder, "player\nplayer \"cleo\" \"cleo's secret\"\ntold\nplayer \"ana\" \"ana's secret\"\n",
                       settings),
                  "asked \"This community server makes no new accounts. Enter the name and password that its "
                  "administrator gave you.\"\nnobody signed in\nnobody signed in\n"
                  "told \"The community server did not take that name and password, and it makes no new accounts. Ask "
                  "its administrator for one.\"\nplayer \"ana\"\n")
            << settings;
    }
}

// A fresh folder, on a server that takes sign-ups, names an account that the server holds with another password: the
// player is told, rather than left before the sheet with nothing said, and the right password then signs in.
TEST_F(CommunityGamesTest, AWrongPasswordIsToldAndTheRightOneThenSignsIn) {
    if (!startServer()) return;
    std::ofstream("sign-up.json") << server.settings("", true);
    std::filesystem::create_directories("dora");
    EXPECT_EQ(
        play("dora", "player \"ana\" \"not ana's secret\"\ntold\nplayer \"ana\" \"ana's secret\"\n", "sign-up.json"),
        "nobody signed in\ntold \"The community server did not let that name and password in. Check them, and try "
        "again.\"\nplayer \"ana\"\n")
        << contentOf("dora.err");
}

}  // namespace
