#include <gmock/gmock.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/desktop/Options.h"
#include "platform/engine/storage/FileUtils.h"
#include "tests/support/Shell.h"
#include "tests/support/TestProcess.h"
#include "tests/support/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;

// The Debian packages that the test "package" made from the install rules of this build tree, the game's and the
// server's, unpacked as dpkg-deb does into a folder with nothing else in it.
constexpr char unpack[] = R"(
    set -- "$PACKAGE_FOLDER"/ladder_*.deb "$PACKAGE_FOLDER"/ladder-community-server_*.deb
    [ $# = 2 ] && [ -f "$1" ] && [ -f "$2" ] || { echo "no two packages in $PACKAGE_FOLDER"; exit 1; }
    for deb; do dpkg-deb -x "$deb" unpacked || exit 1; done
)";

// The status of the start script when the system lets it make no mount namespace, in which the trees are hidden.
constexpr int noPrivateMounts = 77;

// Hides the build tree and the source tree under empty folders, in a mount namespace of their own, where the system
// allows one, and starts the game from the unpacked package there. It quits once the window shows, as closing it
// would, after it has said which files of the trees the game has open or mapped, which are none where they are hidden.
constexpr char startHidden[] = R"(
    export -f game_window
    for private in "unshare --user --map-root-user --mount" "unshare --mount"; do
        $private sh -c 'mount -t tmpfs empty "$1"' sh "$BUILD_TREE" 2>/dev/null && break
    done || { [[ $HIDES_TREES == no ]] || exit 77; private=; }
    $private bash -c '
        if [[ $HIDES_TREES == yes ]]; then
            for tree in "$BUILD_TREE" "$SOURCE_TREE"; do
                [[ ! -d $tree ]] || mount -t tmpfs empty "$tree" || exit 1
            done
        fi
        for descriptor in /proc/$$/fd/*; do  # that the tests inherited, such as the log of ctest
            number=${descriptor##*/}
            [[ $(readlink "$descriptor") != @("$BUILD_TREE"|"$SOURCE_TREE")/* ]] || exec {number}>&-
        done
        cd unpacked || exit 1
        env -u LD_LIBRARY_PATH usr/games/ladder --size 320x480 --lang en --data-dir ../data &
        game_window >/dev/null || { kill $!; exit 3; }
        for tree in "$BUILD_TREE" "$SOURCE_TREE"; do
            grep --fixed-strings --no-filename "$tree/" /proc/$!/maps | sed "s/^/reached /"
            find /proc/$!/fd -lname "$tree/*" -printf "reached %l\n"
        done
        kill $!
        wait $!
    '
)";

const fs::path buildTree = fs::path(engine::FileUtils::libraryPath()).parent_path();
const fs::path sourceTree = SOURCE_DIRECTORY;

bool isInside(const fs::path& path, const fs::path& folder) {
    const std::string inner = fs::weakly_canonical(path).string() + '/';
    return inner.starts_with(fs::weakly_canonical(folder).string() + '/');
}

class PackageTest : public testing::Test {
protected:
    void SetUp() override {
        current_path(support::temporaryDirectory());
        setenv("PACKAGE_FOLDER", PACKAGE_FOLDER, 1);
        const auto unpacked = support::runShell(unpack);
        ASSERT_EQ(unpacked.status, 0) << unpacked.output;
    }

    static std::string readFile(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    const fs::path unpacked = support::temporaryDirectory() / "unpacked";
    const fs::path data = unpacked / "usr/share";
};

TEST_F(PackageTest, PassesLintianAndTheDesktopValidators) {
    // Its files of its own in the test's folder, as it leaves one behind.
    const auto lintian =
        support::runShell("TMPDIR=\"$PWD\" lintian --fail-on error,warning \"$PACKAGE_FOLDER\"/ladder*.deb");
    EXPECT_EQ(lintian.status, 0) << lintian.output;

    const auto entry =
        support::runShell("desktop-file-validate unpacked/usr/share/applications/com.qorvex.ladder.desktop");
    EXPECT_EQ(entry.status, 0) << entry.output;
    EXPECT_EQ(entry.output, "");

    // With no network, the addresses of the screenshots are not looked up.
    const auto metainfo =
        support::runShell("appstreamcli validate --no-net unpacked/usr/share/metainfo/com.qorvex.ladder.metainfo.xml");
    EXPECT_EQ(metainfo.status, 0) << metainfo.output;
}

// A PNG file gives its width and its height in the 4 bytes each from byte 16.
TEST_F(PackageTest, HasTheIconAtEverySizeOfTheThemeAndAsScalableArt) {
    const auto bigEndian = [](const std::string& bytes, size_t at) {
        uint32_t value = 0;
        for (size_t i = at; i < at + 4 && i < bytes.size(); ++i)
            value = value << 8 | static_cast<unsigned char>(bytes[i]);
        return value;
    };
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string side = std::to_string(size);
        const std::string png = readFile(data / "icons/hicolor" / (side + 'x' + side) / "apps/com.qorvex.ladder.png");
        ASSERT_TRUE(png.starts_with("\x89PNG")) << size;
        EXPECT_EQ(bigEndian(png, 16), size);
        EXPECT_EQ(bigEndian(png, 20), size);
    }
    EXPECT_THAT(readFile(data / "icons/hicolor/scalable/apps/com.qorvex.ladder.svg"), testing::StartsWith("<svg"));
    EXPECT_THAT(
        readFile(data / "applications/com.qorvex.ladder.desktop"),
        testing::AllOf(testing::HasSubstr("\nIcon=com.qorvex.ladder\n"), testing::HasSubstr("\nExec=ladder\n")));
}

TEST_F(PackageTest, StartsFromAnEmptyFolderWithNeitherTreeInReach) {
    for (const auto& entry : fs::recursive_directory_iterator(unpacked)) {
        if (!entry.is_regular_file()) continue;
        const std::string bytes = readFile(entry.path());
        EXPECT_EQ(bytes.find(buildTree.string() + '/'), std::string::npos) << entry.path();
        EXPECT_EQ(bytes.find(sourceTree.string() + '/'), std::string::npos) << entry.path();
    }

    // Hidden, they would hide the package too.
    const bool hides = !isInside(unpacked, buildTree) && !isInside(unpacked, sourceTree);
    setenv("BUILD_TREE", buildTree.c_str(), 1);
    setenv("SOURCE_TREE", sourceTree.c_str(), 1);
    setenv("HIDES_TREES", hides ? "yes" : "no", 1);
    support::startVirtualDisplay();
    auto start = support::runShell(startHidden);
    if (start.status == noPrivateMounts) {
        std::cout << "Unchecked: this system allows no mount namespace, in which the trees would be hidden\n";
        setenv("HIDES_TREES", "no", 1);
        start = support::runShell(startHidden);
    }
    ASSERT_EQ(start.status, 0) << start.output;
    EXPECT_EQ(start.output, "") << "nothing reached, and nothing missing from the bundle";
}

/// Blanks, line ends and indents as one blank each, as a sentence reads them.
std::string words(const std::string& text) {
    std::istringstream stream(text);
    std::string joined;
    for (std::string word; stream >> word;) joined += (joined.empty() ? "" : " ") + word;
    return joined;
}

// The installed program and its driver take the library installed beside them, and so its bundle and jars, even where
// LD_LIBRARY_PATH names the build tree, whose library would open the build tree's.
TEST_F(PackageTest, TakesItsOwnLibraryWhateverTheLibraryPath) {
    setenv("BUILD_TREE", buildTree.c_str(), 1);
    const std::string own = fs::canonical(unpacked / "usr/lib/games/ladder/libladder.so").string();
    for (const char* program : {"ladder", "ladder-drive"}) {
        const auto loaded = support::runShell(
            std::string("LD_LIBRARY_PATH=\"$BUILD_TREE\" LD_TRACE_LOADED_OBJECTS=1 unpacked/usr/games/") + program);
        ASSERT_EQ(loaded.status, 0) << program << ": " << loaded.output;
        std::smatch library;
        ASSERT_TRUE(std::regex_search(loaded.output, library, std::regex(R"(libladder\.so => (\S+))")))
            << program << ": " << loaded.output;
        EXPECT_EQ(fs::canonical(library[1].str()).string(), own) << program << ": " << loaded.output;
    }
}

// The driver's and the server's manual pages hold each entry that their `--help` lists, in the same order, and the
// server's is under the name that its package installs it by.
TEST_F(PackageTest, ManualPagesOfTheDriverAndTheServerListTheEntriesOfHelp) {
    const struct {
        const char* program;
        const char* page;
    } cases[] = {
        {"usr/games/ladder-drive", "usr/share/man/man6/ladder-drive.6.gz"},
        {"usr/bin/ladder-community-server", "usr/share/man/man1/ladder-community-server.1.gz"},
    };
    for (const auto& [program, page] : cases) {
        const auto help = support::runShell("unpacked/" + std::string(program) + " --help");
        ASSERT_EQ(help.status, 0) << program << ": " << help.output;
        const auto manual = support::runShell(
            "MANWIDTH=2000 man --encoding=ascii --no-hyphenation --no-justification --local-file unpacked/" +
            std::string(page));
        ASSERT_EQ(manual.status, 0) << page << ": " << manual.output;
        const std::string name = fs::path(program).filename();
        EXPECT_THAT(help.output, testing::StartsWith("Usage: " + name + ' ')) << program;

        const std::string text = words(manual.output);
        size_t at = text.find("SYNOPSIS " + name + ' ');
        EXPECT_NE(at, std::string::npos) << page << ": " << manual.output;
        size_t entries = 0;
        const std::regex entry(R"((?:^|\n)  (\S(?:[^\n]*?\S)?)(?=  |\n))");
        for (std::sregex_iterator line(help.output.begin(), help.output.end(), entry), end; line != end; ++line) {
            ++entries;
            const std::string term = words((*line)[1]);
            const size_t found = at == std::string::npos ? at : text.find(term, at);
            EXPECT_NE(found, std::string::npos) << page << " lacks, or misplaces, " << term;
            at = found;
        }
        EXPECT_GE(entries, 7U) << program << ": " << help.output;
    }
}

// The server's command, from the package alone, finds its schema beside it, starts a server that takes a player, and
// removes it again.
TEST_F(PackageTest, ServerCommandRunsFromItsPackage) {
    if (access("/usr/lib/postgresql/15/bin/initdb", X_OK) != 0) {
        std::cout << "Unchecked: PostgreSQL 15 is not installed\n";
        return;
    }
    const auto run = support::runShell(R"(
        command=unpacked/usr/bin/ladder-community-server
        server=$PWD/server
        port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
        trap '"$command" remove "$server" >/dev/null 2>&1' EXIT
        # As root, a new folder would get a cluster of the system, outside the folder of the test, which an end of the
        # test before the remove would leave; a folder of the user postgres, begun as a start by that user begins it,
        # holds the cluster itself.
        if [ $(id -u) -eq 0 ]; then
            chmod 711 . && mkdir -m 700 "$server" && : >"$server/options" && chown -R postgres: "$server" || exit 1
        fi
        settings=$("$command" start "$server" --port "$port") || exit 1
        [ "$settings" = "$server/settings.json" ] || { echo "printed $settings"; exit 1; }
        printf 'secret
' | "$command" add-player "$server" ana || exit 1
        PGPASSWORD=secret psql --no-psqlrc --tuples-only --no-align --command 'SELECT count(*) FROM community.account_names'             "host=127.0.0.1 port=$port dbname=ladder user=ana sslmode=verify-full sslrootcert=$server/tls/ca.crt" || exit 1
        # Every upgrade that the package holds is applied, and the configuration is its template's.
        upgrades=$(ls unpacked/usr/share/ladder-community-server/upgrades/*.sql | wc -l)
        applied=$(PGPASSFILE=$server/admin.pgpass psql --no-psqlrc --tuples-only --no-align             --command 'SELECT count(*) FROM community.upgrades' --command 'SHOW client_connection_check_interval'             "host=127.0.0.1 port=$port dbname=ladder user=ladder_admin sslmode=verify-full sslrootcert=$server/tls/ca.crt")
        [ "$upgrades" -gt 0 ] && [ "$applied" = "$upgrades
1s" ] || { echo "applied $applied of $upgrades upgrades"; exit 1; }
        "$command" remove "$server" || exit 1
        "$command" status "$server"
        echo "status $?"
    )");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "1\nno server in " + (support::temporaryDirectory() / "server").string() + "\nstatus 3\n");
}

// Each line of `--help` that starts with an option reads, in the manual page's list of options, as a sentence that
// begins with a capital, in the same order, and with nothing in between.
TEST_F(PackageTest, ManualPageListsTheOptionsOfHelp) {
    const auto help = support::runShell("unpacked/usr/games/ladder --help");
    ASSERT_EQ(help.status, 0) << help.output;
    const auto manual = support::runShell(
        "MANWIDTH=2000 man --encoding=ascii --no-hyphenation --no-justification --local-file "
        "unpacked/usr/share/man/man6/ladder.6.gz");
    ASSERT_EQ(manual.status, 0) << manual.output;

    const std::regex option(R"(  (--\S+(?: \S+)?) +([^(\n]*[^ (\n])(?: \(default: ([^\n]*)\))?)");
    std::string expected;
    size_t count = 0;
    for (std::sregex_iterator line(help.output.begin(), help.output.end(), option), end; line != end; ++line, ++count) {
        std::string meaning = (*line)[2];
        meaning[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(meaning[0])));
        expected += " " + (*line)[1].str() + ' ' + meaning + '.';
        if ((*line)[3].matched) expected += " Default: " + (*line)[3].str() + '.';
    }
    ASSERT_EQ(count, desktop::Options::texts().size()) << help.output;

    const size_t begin = manual.output.find("\nOPTIONS\n");
    const size_t end = manual.output.find("\nFILES\n");
    ASSERT_NE(begin, std::string::npos) << manual.output;
    ASSERT_NE(end, std::string::npos) << manual.output;
    EXPECT_EQ(words(manual.output.substr(begin + 9, end - begin - 9)), words(expected));
}

}  // namespace
