#include <fcntl.h>
#include <gmock/gmock.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/storage/ResultHistory.h"
#include "game/storage/SavedList.h"
#include "platform/engine/storage/FileUtils.h"
#include "tests/support/CommunityServer.h"
#include "tests/support/Shell.h"
#include "tests/support/TestProcess.h"
#include "tests/support/VirtualDisplay.h"
#include "tools/drive/CommandLine.h"

// Players share a list and take a set in the real program's window, with clicks and keys sent as a user sends them,
// through a community server of their own and through the local store. Each step waits for what the window shows at a
// few points of the picture, and for the files that the game writes; the server is asked what it holds.
//
// Where LADDER_TEST_SHOTS names a folder, every step leaves a picture of the window there.

namespace game {
namespace {

using std::chrono::steady_clock;

/// Far more than a screen takes to show on a busy machine; one that has not shown by then never will.
constexpr std::chrono::seconds patience{90};
/// Between two looks at the window.
constexpr std::chrono::milliseconds lookInterval{250};

// Points of the window, which is 540 x 960, from its top left.
struct Point {
    int x;
    int y;
};
constexpr Point menuButton{30, 37};
constexpr Point communityRow{93, 475};
constexpr Point communityRowBadge{290, 475};
constexpr Point rankingEntry{150, 413};
constexpr Point searchEntry{150, 481};
constexpr Point mySetsEntry{150, 549};
constexpr Point firstEntryEnd{450, 413};
constexpr Point thirdEntryEnd{450, 549};
constexpr Point closeButton{37, 37};
constexpr Point barButton{503, 37};
constexpr Point startBar{20, 788};
constexpr Point topRightStart{479, 34};
constexpr Point penaltyMode{270, 101};
constexpr Point quickMode{90, 101};
/// The rows of three and two on the wheel of players, in penalty mode, and the title that counts the players.
constexpr Point threePlayers{68, 560};
constexpr Point twoPlayers{68, 470};
constexpr Point playersTitleFrom{10, 148};
constexpr Point playersTitleTo{125, 176};
constexpr Point myEntry{338, 923};
constexpr Point slotButton{150, 224};
constexpr Point penaltyField{225, 286};
constexpr Point addButton{498, 286};
constexpr Point shareTool{236, 349};
constexpr Point firstMenuRow{20, 107};
constexpr Point secondMenuRow{270, 188};
constexpr Point titleField{330, 175};
constexpr Point titleFieldEnd{500, 188};
constexpr Point stripEnd{520, 108};
constexpr Point tagButton{270, 108};
constexpr Point tagRowBox{20, 111};
constexpr Point tagField{300, 111};
constexpr Point tagAddStrip{20, 182};
constexpr Point searchField{235, 175};
constexpr Point searchButton{506, 175};
constexpr Point firstRow{300, 245};
constexpr Point firstRowBadge{25, 245};
constexpr Point likeButton{54, 108};
constexpr Point bottomLeft{20, 940};
constexpr Point download{270, 940};
constexpr Point replaceRow{270, 110};
constexpr Point addRow{20, 184};
constexpr Point middleLeft{20, 600};
constexpr Point dialogLeft{60, 480};
constexpr Point resultDone{271, 830};
constexpr Point boardSettings{69, 34};
constexpr Point resetButton{210, 918};
/// The first of the own sets, which have no search strip above them.
constexpr Point ownRow{300, 110};
constexpr Point ownRowBadge{25, 110};
/// Where that row says its likes, when it has any.
constexpr Point likesFrom{380, 93};
constexpr Point likesTo{465, 127};
/// The column in which a dialog's last button is looked for.
constexpr int dialogButtonColumn = 400;

struct Rgb {
    int r;
    int g;
    int b;
};
constexpr Rgb themeRed{248, 74, 72};
constexpr Rgb rowGrey{43, 45, 48};
constexpr Rgb screenBlue{51, 73, 93};
constexpr Rgb white{255, 255, 255};
constexpr Rgb startGreen{65, 188, 95};
constexpr Rgb menuYellow{242, 186, 75};
constexpr Rgb slotBlue{51, 113, 177};
constexpr Rgb dialogBlue{52, 112, 235};
constexpr Rgb resultYellow{255, 213, 102};
constexpr Rgb resetBlue{45, 58, 76};

/// The entries of a set that `ladder-drive` uploads.
const std::vector<std::string> uploadedEntries{"Noodles", "Pizza", "Salad"};

/// In single quotes, for bash.
std::string quoted(const std::string& text) {
    std::string result = "'";
    for (char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

std::string contentOf(const std::filesystem::path& file) {
    std::ostringstream content;
    content << std::ifstream(file).rdbuf();
    return content.str();
}

/// The window's picture, as xwd dumps it.
class Picture {
public:
    /// Empty for anything but a dump of 24 bits in 32-bit pixels.
    static std::optional<Picture> read(const std::string& dump) {
        const auto word = [&](size_t index) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(dump.data()) + 4 * index;
            return static_cast<uint32_t>(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
        };
        if (dump.size() < 100) return std::nullopt;
        const uint32_t headerSize = word(0), width = word(4), height = word(5), byteOrder = word(7);
        const uint32_t bitsPerPixel = word(11), bytesPerLine = word(12), colours = word(19);
        const size_t start = headerSize + 12 * static_cast<size_t>(colours);
        if (bitsPerPixel != 32 || word(14) != 0xff0000 || word(15) != 0xff00 || word(16) != 0xff ||
            dump.size() < start + static_cast<size_t>(bytesPerLine) * height || bytesPerLine < 4 * width) {
            return std::nullopt;
        }
        Picture picture;
        picture.width_ = static_cast<int>(width);
        picture.height_ = static_cast<int>(height);
        picture.rgb_.reserve(3 * static_cast<size_t>(width) * height);
        for (uint32_t y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const unsigned char*>(dump.data()) + start + y * bytesPerLine;
            for (uint32_t x = 0; x < width; ++x) {
                const unsigned char* pixel = row + 4 * x;
                // The least significant byte first is blue.
                const bool lowFirst = byteOrder == 0;
                picture.rgb_.push_back(lowFirst ? pixel[2] : pixel[1]);
                picture.rgb_.push_back(lowFirst ? pixel[1] : pixel[2]);
                picture.rgb_.push_back(lowFirst ? pixel[0] : pixel[3]);
            }
        }
        return picture;
    }

    int width() const { return width_; }
    int height() const { return height_; }

    Rgb at(Point point) const {
        if (point.x < 0 || point.y < 0 || point.x >= width_ || point.y >= height_) return {-1, -1, -1};
        const size_t index = 3 * (static_cast<size_t>(point.y) * width_ + point.x);
        return {rgb_[index], rgb_[index + 1], rgb_[index + 2]};
    }

    bool shows(Point point, Rgb colour, int tolerance = 6) const {
        const Rgb seen = at(point);
        return std::abs(seen.r - colour.r) <= tolerance && std::abs(seen.g - colour.g) <= tolerance &&
               std::abs(seen.b - colour.b) <= tolerance;
    }

    /// How many pixels of the rectangle differ from the other picture's.
    int differences(const Picture& other, Point from, Point to) const {
        int count = 0;
        for (int y = from.y; y <= to.y; ++y) {
            for (int x = from.x; x <= to.x; ++x) {
                if (!other.shows({x, y}, at({x, y}), 24)) ++count;
            }
        }
        return count;
    }

    /// The middle of the run of that colour in the column, from the top; empty where there is none.
    std::optional<Point> middleOfRun(int column, Rgb colour) const {
        int first = -1;
        for (int y = 0; y < height_; ++y) {
            const bool inRun = shows({column, y}, colour);
            if (inRun && first < 0) first = y;
            if (!inRun && first >= 0) return Point{column, (first + y) / 2};
        }
        return std::nullopt;
    }

    bool writePng(const std::filesystem::path& file) const {
        const std::filesystem::path raw = file.string() + ".ppm";
        std::ofstream(raw, std::ios::binary) << "P6\n"
                                             << width_ << ' ' << height_ << "\n255\n"
                                             << std::string(rgb_.begin(), rgb_.end());
        const bool written =
            support::runShell("pnmtopng " + quoted(raw.string()) + " > " + quoted(file.string())).status == 0;
        std::filesystem::remove(raw);
        return written;
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> rgb_;
};

/// One `ladder` in a window of the virtual display, on a data folder of its own, ended when this goes away.
class GameWindow {
public:
    GameWindow(std::string name, const std::filesystem::path& folder, const std::string& language,
               const std::string& settings)
        : name_(std::move(name)), log_(folder.string() + ".log") {
        std::filesystem::create_directories(folder);
        // One thread of Mesa's software renderer draws the window at a fraction of the processor time that a thread
        // for each core costs on a busy machine.
        const std::string command = "PATH=" + quoted(engine::FileUtils::installationPath()) +
                                    ":$PATH LP_NUM_THREADS=1 exec ladder --size 540x960 --lang " + language +
                                    " --data-dir " + quoted(folder.string()) +
                                    (settings.empty() ? "" : " --settings " + quoted(settings));
        const auto started = drive::ChildProcess::start([&] {
            const int logFile = open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            dup2(logFile, STDOUT_FILENO);
            dup2(logFile, STDERR_FILENO);
            execl("/bin/bash", "bash", "-c", command.c_str(), nullptr);
            return EXIT_FAILURE;
        });
        close(started.output);
        id_ = started.id;
        const auto found = support::runShell("game_window --pid " + std::to_string(id_));
        window_ = found.output.substr(0, found.output.find('\n'));
        if (found.status != 0 || window_.empty()) ADD_FAILURE() << name_ << "'s window did not show: " << log();
    }

    ~GameWindow() {
        if (id_ == 0) return;
        kill(id_, SIGTERM);
        drive::ChildProcess::wait(id_);
    }

    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    /// Whether the window shows the set-up screen, whose START bar is there once the game takes clicks.
    bool isReady() {
        return !window_.empty() &&
               await("started", [](const Picture& seen) { return seen.shows(startBar, startGreen); }).has_value();
    }
    std::string log() const { return contentOf(log_); }

    void click(Point point) {
        xdotool("mousemove --window " + window_ + " " + std::to_string(point.x) + " " + std::to_string(point.y) +
                " click 1");
    }

    /// A finger that moves at an even speed, and rests before it lifts, so that a wheel does not spin on.
    void drag(Point from, Point to) {
        std::string moves = "mousemove --window " + window_ + " " + std::to_string(from.x) + " " +
                            std::to_string(from.y) + " mousedown 1";
        constexpr int steps = 10;
        for (int step = 1; step <= steps; ++step) {
            moves += " sleep 0.05 mousemove --window " + window_ + " " +
                     std::to_string(from.x + (to.x - from.x) * step / steps) + " " +
                     std::to_string(from.y + (to.y - from.y) * step / steps);
        }
        xdotool(moves + " sleep 0.3 mouseup 1");
    }

    /// Letters that the keyboard has; xdotool would change the keyboard's map for any other.
    void type(const std::string& text) { xdotool("type " + quoted(text)); }
    void key(const std::string& name) { xdotool("key " + name); }

    std::optional<Picture> picture() const {
        const auto dump = support::runShell("xwd -silent -id " + window_ + " 2>/dev/null");
        if (dump.status != 0) return std::nullopt;
        return Picture::read(dump.output);
    }

    /// Looks until the window shows what `looks` wants, twice in a row with the same picture about the points, so
    /// that nothing is still sliding; gives that picture, and leaves it among the shots under the name of the step.
    std::optional<Picture> await(const std::string& step, const std::function<bool(const Picture&)>& looks) {
        // After one step has failed, the rest would only wait.
        if (hasFailed_) return std::nullopt;
        const auto end = steady_clock::now() + patience;
        std::optional<Picture> last;
        while (steady_clock::now() < end) {
            auto seen = picture();
            if (seen && looks(*seen) && last && looks(*last) &&
                seen->differences(*last, {0, 0}, {seen->width() - 1, seen->height() - 1}) < 400) {
                keepShot(step, *seen);
                return seen;
            }
            last = std::move(seen);
            std::this_thread::sleep_for(lookInterval);
        }
        if (last) keepShot("failed-" + step, *last);
        hasFailed_ = true;
        ADD_FAILURE() << name_ << " never showed " << step << "\n" << log();
        return std::nullopt;
    }

    /// Clicks the last button of the dialog that is open, which confirms it.
    void confirmDialog(const std::string& step) {
        const auto shown = await(step, [](const Picture& seen) {
            return seen.shows(dialogLeft, white) && seen.middleOfRun(dialogButtonColumn, dialogBlue);
        });
        if (shown) click(*shown->middleOfRun(dialogButtonColumn, dialogBlue));
    }

private:
    void xdotool(const std::string& arguments) {
        const auto run = support::runShell("xdotool " + arguments);
        EXPECT_EQ(run.status, 0) << run.output;
    }

    void keepShot(const std::string& step, const Picture& seen) {
        const char* folder = std::getenv("LADDER_TEST_SHOTS");
        if (!folder || !*folder) return;
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        char number[16];
        std::snprintf(number, sizeof number, "%02d", ++shots_);
        std::string file = test + "-" + name_ + "-" + number + "-" + step + ".png";
        std::ranges::replace(file, '/', '-');
        seen.writePng(std::filesystem::path(folder) / file);
    }

    std::string name_;
    std::filesystem::path log_;
    pid_t id_ = 0;
    std::string window_;
    bool hasFailed_ = false;
    int shots_ = 0;
};

/// The words of a language that a step looks for in the files and the server.
struct Language {
    std::string code;
    std::string title;
    std::vector<std::string> entries;
};

void PrintTo(const Language& language, std::ostream* out) {
    *out << language.code;
}

std::string joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& text : texts) all += (all.empty() ? "" : ",") + text;
    return all;
}

std::string testNameOf(const testing::TestParamInfo<Language>& info) {
    return info.param.code;
}

class WindowCommunityTest : public testing::TestWithParam<Language> {
protected:
    WindowCommunityTest() {
        support::startVirtualDisplay();
        current_path(support::temporaryDirectory());
    }

    /// Starts the server, which takes sign-ups, and writes its settings; false, having said so, where none can run.
    bool startServer() {
        if (!server.isAvailable()) {
            std::cout << "Unchecked: PostgreSQL 15 is not installed, and cannot be on this machine\n";
            return false;
        }
        if (!server.start()) {
            ADD_FAILURE() << server.log();
            return false;
        }
        std::ofstream("server.json") << server.settings("", true);
        return true;
    }

    /// What the administrator's psql prints for the query, without the last line's end.
    std::string ask(const std::string& sql) const {
        const auto run = support::runShell(server.administratorPsql() + " <<'END'\n" + sql + "\nEND\n");
        EXPECT_EQ(run.status, 0) << run.output;
        std::string output = run.output;
        while (!output.empty() && output.back() == '\n') output.pop_back();
        return output;
    }

    /// Puts a set of A's on the server as A's game writes one, with the tag "lunch".
    bool putSetOfAna(const Language& language) {
        std::string entries;
        for (const std::string& entry : language.entries) {
            entries += std::string(entries.empty() ? "" : ", ") + "jsonb_build_object('title', '" + entry +
                       "', 'count', '1', 'color', '{120,200,140,255}')";
        }
        const std::string list = "jsonb_build_array(" + entries + ")";
        const bool put = server.psql(
            "ana", "ana's secret",
            "SELECT community.add_document('items_" + language.code +
                "', 'a0000000000000000001', jsonb_build_object('uid', 'ana', 'title', '" + language.title +
                "', 'tags', jsonb_build_array('lunch'), 'description', '', 'service_code', 1007, "
                "'game_item_list', " +
                list + ", 'item_detail_list', " + list + ", 'created_timestamp', extract(epoch FROM now())::bigint))");
        EXPECT_TRUE(put) << server.log();
        return put;
    }

    /// This year's likes of A's set, as the server holds them.
    std::string likesOfAna() const {
        return ask(
            "SELECT coalesce(members->>('like_count_' || extract(year FROM now())::integer), 'none') FROM "
            "community.documents WHERE id = 'a0000000000000000001'");
    }

    /// The titles of the list in the folder's first penalty slot, as its file holds them.
    static std::vector<std::string> penalties(const std::filesystem::path& folder) {
        engine::FileUtils::getInstance()->setWritablePath(std::filesystem::absolute(folder).string() + "/");
        std::vector<std::string> titles;
        for (InGameItemData* entry : SavedList("penalty_0.plist").read()) titles.push_back(entry->title());
        return titles;
    }

    static std::vector<GameResult> games(const std::filesystem::path& folder) {
        engine::FileUtils::getInstance()->setWritablePath(std::filesystem::absolute(folder).string() + "/");
        return ResultHistory::read();
    }

    /// Waits for the file of the first penalty slot to hold these titles.
    static bool awaitPenalties(const std::filesystem::path& folder, const std::vector<std::string>& titles) {
        const auto end = steady_clock::now() + patience;
        while (penalties(folder) != titles && steady_clock::now() < end) std::this_thread::sleep_for(lookInterval);
        return penalties(folder) == titles;
    }

    static bool showsSetUp(const Picture& seen) { return seen.shows(startBar, startGreen); }

    /// The side menu's Community row, and the service menu's entry at that point.
    static void chooseFromCommunityMenu(GameWindow& game, Point entry) {
        game.click(menuButton);
        game.await("side-menu", [](const Picture& seen) { return seen.shows(communityRowBadge, menuYellow); });
        game.click(communityRow);
        game.await("service-menu", [](const Picture& seen) {
            return seen.shows(firstEntryEnd, rowGrey) && seen.shows(thirdEntryEnd, rowGrey);
        });
        game.click(entry);
    }

    /// Google on the sign-in sheet; then, with a server, the name and password of the account that it asks for, and
    /// without, the account of this computer alone.
    static void signIn(GameWindow& game, const std::string& name = "", const std::string& password = "") {
        game.await("sign-in", [](const Picture& seen) {
            return seen.shows(firstEntryEnd, rowGrey) && seen.shows(thirdEntryEnd, screenBlue);
        });
        game.click(rankingEntry);
        if (name.empty()) return game.confirmDialog("local-account");
        game.await("account", [](const Picture& seen) { return seen.shows(dialogLeft, white); });
        game.type(name);
        game.key("Return");
        game.type(password);
        game.key("Return");
    }

    /// The community, on the screen of that entry of its bottom menu.
    static std::optional<Picture> awaitCommunity(GameWindow& game, const std::string& step, int entry) {
        return game.await(step, [entry](const Picture& seen) {
            return seen.shows({20 + 135 * entry, 957}, themeRed) && seen.shows(middleLeft, screenBlue);
        });
    }

    static void closeCommunity(GameWindow& game, const std::string& step) {
        game.click(closeButton);
        game.await(step, showsSetUp);
    }

    /// Shares the penalty list with that title and a tag, from its share tool.
    static void share(GameWindow& game, const std::string& title, const std::string& tag) {
        game.click(shareTool);
        game.await("share-menu", [](const Picture& seen) {
            return seen.shows(firstMenuRow, rowGrey) && seen.shows({20, 188}, rowGrey);
        });
        game.click(secondMenuRow);
        const auto isUpload = [](const Picture& seen) {
            return seen.shows(titleFieldEnd, white) && seen.shows(bottomLeft, screenBlue) &&
                   seen.shows(stripEnd, rowGrey);
        };
        game.await("upload", isUpload);
        game.click(titleField);
        game.type(title);
        game.click(tagButton);
        game.await("tags", [](const Picture& seen) {
            return seen.shows(tagAddStrip, screenBlue) && seen.shows(tagField, rowGrey);
        });
        game.click(tagButton);
        game.await("new-tag",
                   [](const Picture& seen) { return seen.shows(tagField, white) && seen.shows(tagRowBox, rowGrey); });
        game.click(tagField);
        game.type(tag);
        game.click(closeButton);
        game.await("upload-filled", isUpload);
        game.click(barButton);
        game.confirmDialog("uploaded");
        game.await("shared", showsSetUp);
    }

    /// From the own sets, the first; gives the picture of the list.
    static std::optional<Picture> openOwnSet(GameWindow& game) {
        auto list = game.await("own-sets", [](const Picture& seen) { return seen.shows(ownRowBadge, themeRed); });
        game.click(ownRow);
        awaitSetScreen(game, "own-set");
        return list;
    }

    /// From the search's screen, the first set of that tag.
    static void openFoundSet(GameWindow& game, const std::string& tag) {
        awaitCommunity(game, "search", 1);
        game.click(searchField);
        game.type(tag);
        game.click(searchButton);
        game.await("found", [](const Picture& seen) { return seen.shows(firstRowBadge, themeRed); });
        game.click(firstRow);
        awaitSetScreen(game, "set");
    }

    /// Download, then its first row, which puts the set in place of the list.
    static std::optional<Picture> takeSet(GameWindow& game) {
        game.click(download);
        game.await("download-menu", [](const Picture& seen) { return seen.shows(addRow, rowGrey); });
        game.click(replaceRow);
        return game.await("taken",
                          [](const Picture& seen) { return showsSetUp(seen) && seen.shows(slotButton, slotBlue); });
    }

    /// START, and START on the board, which sends everyone; then back from the result to the set-up screen.
    static void play(GameWindow& game) {
        game.click(topRightStart);
        game.await("board", [](const Picture& seen) {
            return seen.shows(resetButton, resetBlue) && !seen.shows(startBar, startGreen);
        });
        game.click(topRightStart);
        game.await("result", [](const Picture& seen) { return seen.shows(resultDone, resultYellow); });
        game.click(resultDone);
        game.await("board-again", [](const Picture& seen) { return !seen.shows(dialogLeft, white); });
        game.click(boardSettings);
        game.await("back", showsSetUp);
    }

    static void like(GameWindow& game) {
        game.click(likeButton);
        game.confirmDialog("liked");
    }

    /// The likes that the first of the own sets says, against a picture of the same row without them.
    static bool showsLikes(const Picture& seen, const Picture& without) {
        return seen.differences(without, likesFrom, likesTo) > 20;
    }

    static void typeEntries(GameWindow& game, const std::filesystem::path& folder,
                            const std::vector<std::string>& entries) {
        std::vector<std::string> typed;
        for (const std::string& entry : entries) {
            game.click(penaltyField);
            game.type(entry);
            game.click(addButton);
            typed.push_back(entry);
            EXPECT_TRUE(awaitPenalties(folder, typed));
        }
    }

    /// A game in penalty mode whose list has the language's entries: typed in English, and left by an earlier game in
    /// Korean, whose letters xdotool cannot type without changing the keyboard's map.
    static std::unique_ptr<GameWindow> startWithPenalties(const std::string& folder, const Language& language,
                                                          const std::string& settings) {
        if (language.code != "en") writePenalties(folder, language.entries);
        auto game = std::make_unique<GameWindow>(folder, folder, language.code, settings);
        if (!game->isReady()) return nullptr;
        game->click(penaltyMode);
        game->await("penalty-mode", [](const Picture& seen) { return seen.shows(slotButton, slotBlue); });
        if (language.code == "en") typeEntries(*game, folder, language.entries);
        return game;
    }

    static void awaitSetScreen(GameWindow& game, const std::string& step) {
        game.await(step, [](const Picture& seen) {
            return seen.shows(bottomLeft, rowGrey) && seen.shows(middleLeft, screenBlue);
        });
    }

    /// A set of `uploadedEntries` that `ladder-drive` shares from the folder, signed in to the local store as the game
    /// signs in, so that the next game there is signed in too.
    static void shareFromAnEarlierGame(const std::filesystem::path& folder, const Language& language) {
        std::filesystem::create_directory(folder);
        const auto shared =
            support::runShell("ladder-drive --lang " + language.code + " --data-dir " + quoted(folder.string()) +
                              " 2>" + quoted(folder.string() + ".err") + " <<'END'\nplayer\nupload " +
                              drive::CommandLine::quote(language.title) + " \"\" lunch 37.5665 126.978\ntold\nEND\n");
        ASSERT_EQ(shared.status, 0) << contentOf(folder.string() + ".err");
    }

    /// A list in the first penalty slot, as an earlier game left it.
    static void writePenalties(const std::filesystem::path& folder, const std::vector<std::string>& titles) {
        std::filesystem::create_directories(folder);
        engine::FileUtils::getInstance()->setWritablePath(std::filesystem::absolute(folder).string() + "/");
        ASSERT_TRUE(SavedList("penalty_0.plist").append(titles));
    }

    /// The entries of a game's result, in the order of the players.
    static std::vector<std::string> outcomesOf(const GameResult& game) {
        std::vector<std::string> outcomes;
        for (const auto& pair : game.pairs) outcomes.push_back(pair.outcome);
        return outcomes;
    }

    support::CommunityServer server;
};

// A's list, typed in English and left by an earlier game in Korean, goes to the server with a title and a tag.
TEST_P(WindowCommunityTest, APenaltyListSharedFromTheWindowIsASetOnTheServer) {
    if (!startServer()) return;
    const Language& language = GetParam();
    const auto started = startWithPenalties("ana", language, "server.json");
    ASSERT_TRUE(started);
    GameWindow& a = *started;

    chooseFromCommunityMenu(a, mySetsEntry);
    signIn(a, "ana", "ana's secret");
    awaitCommunity(a, "my-sets", 2);
    closeCommunity(a, "closed");
    EXPECT_EQ(penalties("ana"), language.entries);
    share(a, language.title, "lunch");

    EXPECT_EQ(ask("SELECT collection || ' ' || (members->>'uid') || ' ' || (members->'tags')::text || ' ' || "
                  "(SELECT string_agg(entry->>'title', ',') FROM jsonb_array_elements(members->'item_detail_list') "
                  "entry) FROM community.documents WHERE members->>'title' = '" +
                  language.title + "'"),
              "items_" + language.code + " ana [\"lunch\"] " + joined(language.entries));
}

// B finds A's set through the search that the side menu opens, takes it into the penalty list in place of the quick
// game, and plays it.
TEST_P(WindowCommunityTest, ASetFoundInTheWindowIsTakenAndPlayed) {
    const Language& language = GetParam();
    if (!startServer()) return;
    ASSERT_TRUE(server.addPlayer("ana", "ana's secret") && putSetOfAna(language));
    GameWindow b("bob", "bob", language.code, "server.json");
    ASSERT_TRUE(b.isReady());

    chooseFromCommunityMenu(b, searchEntry);
    signIn(b, "bob", "bob's secret");
    openFoundSet(b, "lunch");
    takeSet(b);
    EXPECT_EQ(penalties("bob"), language.entries);

    play(b);
    const std::vector<GameResult> played = games("bob");
    ASSERT_EQ(played.size(), 1U);
    EXPECT_THAT(outcomesOf(played[0]), testing::UnorderedElementsAreArray(language.entries));
}

// B looks at the ranking, and likes A's set from its screen, which the search of the side menu leads to.
TEST_P(WindowCommunityTest, ALikeInTheWindowReachesTheServer) {
    const Language& language = GetParam();
    if (!startServer()) return;
    ASSERT_TRUE(server.addPlayer("ana", "ana's secret") && putSetOfAna(language));
    GameWindow b("bob", "bob", language.code, "server.json");
    ASSERT_TRUE(b.isReady());

    chooseFromCommunityMenu(b, rankingEntry);
    signIn(b, "bob", "bob's secret");
    awaitCommunity(b, "ranking", 0);
    closeCommunity(b, "closed");
    chooseFromCommunityMenu(b, searchEntry);
    openFoundSet(b, "lunch");
    EXPECT_EQ(likesOfAna(), "none");
    like(b);
    awaitCommunity(b, "after-like", 1);
    EXPECT_EQ(likesOfAna(), "1");
}

// A's own sets show the like that B gives A's set meanwhile.
TEST_P(WindowCommunityTest, TheOwnerSeesTheLikeOfAnotherPlayerInTheWindow) {
    const Language& language = GetParam();
    if (!startServer()) return;
    ASSERT_TRUE(server.addPlayer("ana", "ana's secret") && server.addPlayer("bob", "bob's secret") &&
                putSetOfAna(language));
    GameWindow a("ana", "ana", language.code, "server.json");
    ASSERT_TRUE(a.isReady());
    chooseFromCommunityMenu(a, mySetsEntry);
    signIn(a, "ana", "ana's secret");
    const auto before = a.await("own-set", [](const Picture& seen) { return seen.shows(ownRowBadge, themeRed); });
    ASSERT_TRUE(before);

    std::filesystem::create_directory("bob");
    support::CommunityServer::writeAccount("bob", "bob", "bob's secret");
    const auto vote = support::runShell("ladder-drive --lang " + language.code +
                                        " --settings server.json --data-dir bob 2>bob.err <<'END'\nplayer\nlike " +
                                        drive::CommandLine::quote(language.title) + "\ntold\nEND\n");
    EXPECT_THAT(vote.output, testing::StartsWith("player \"bob\"\ntold ")) << contentOf("bob.err");
    EXPECT_EQ(likesOfAna(), "1");

    // The list is read again as its entry of the bottom menu is chosen.
    a.click(myEntry);
    a.await("liked-own-set",
            [&](const Picture& seen) { return seen.shows(ownRowBadge, themeRed) && showsLikes(seen, *before); });
}

// Without a server, a player shares the list to the store on this computer, and takes it back from the own sets in
// place of the quick game.
TEST_P(WindowCommunityTest, WithoutAServerAListIsSharedAndTakenBackOnTheLocalStore) {
    const Language& language = GetParam();
    const auto started = startWithPenalties("solo", language, "");
    ASSERT_TRUE(started);
    GameWindow& game = *started;

    chooseFromCommunityMenu(game, searchEntry);
    signIn(game);
    awaitCommunity(game, "search", 1);
    closeCommunity(game, "closed");
    share(game, language.title, "lunch");

    game.click(quickMode);
    game.await("quick-mode", [](const Picture& seen) { return !seen.shows(slotButton, slotBlue); });
    ASSERT_TRUE(std::filesystem::remove(std::filesystem::path("solo") / "penalty_0.plist"));
    chooseFromCommunityMenu(game, mySetsEntry);
    openOwnSet(game);
    takeSet(game);
    EXPECT_EQ(penalties("solo"), language.entries);
}

// Without a server, a set of the player's own, which an earlier game shared, is taken and played.
TEST_P(WindowCommunityTest, WithoutAServerAnOwnSetIsTakenAndPlayedOnTheLocalStore) {
    const Language& language = GetParam();
    shareFromAnEarlierGame("solo", language);
    GameWindow game("solo", "solo", language.code, "");
    ASSERT_TRUE(game.isReady());

    // Signed in already, the way in asks nothing.
    chooseFromCommunityMenu(game, mySetsEntry);
    openOwnSet(game);
    const auto taken = takeSet(game);
    ASSERT_TRUE(taken);
    EXPECT_EQ(penalties("solo"), uploadedEntries);
    game.drag(threePlayers, twoPlayers);
    game.await("three-players",
               [&](const Picture& seen) { return seen.differences(*taken, playersTitleFrom, playersTitleTo) > 20; });
    play(game);
    ASSERT_EQ(games("solo").size(), 1U);
    // The wheel may have gone on past three.
    EXPECT_THAT(outcomesOf(games("solo")[0]), testing::IsSupersetOf(uploadedEntries));
}

// Without a server, the player's own sets show the like of the player's own set.
TEST_P(WindowCommunityTest, WithoutAServerALikeOfAnOwnSetShowsInItsListOnTheLocalStore) {
    const Language& language = GetParam();
    shareFromAnEarlierGame("solo", language);
    GameWindow game("solo", "solo", language.code, "");
    ASSERT_TRUE(game.isReady());

    chooseFromCommunityMenu(game, mySetsEntry);
    const auto before = openOwnSet(game);
    ASSERT_TRUE(before);
    like(game);
    game.click(myEntry);
    game.await("liked-own-set",
               [&](const Picture& seen) { return seen.shows(ownRowBadge, themeRed) && showsLikes(seen, *before); });
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowCommunityTest,
                         testing::Values(Language{"en", "Lunch for the team", {"Coffee", "Lunch"}},
                                         Language{"ko", "Team lunch", {"커피", "점심"}}),
                         testNameOf);

}  // namespace
}  // namespace game
