#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/desktop/FolderHold.h"
#include "platform/desktop/Host.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/storage/UserDefault.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/TestProcess.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

std::string contentOf(const fs::path& file) {
    std::ostringstream content;
    content << std::ifstream(file).rdbuf();
    return content.str();
}

/// What another game's hold throws.
FolderInUse refusal(const fs::path& folder) {
    try {
        const FolderHold hold(folder);
    } catch (const FolderInUse& error) {
        return error;
    }
    throw std::logic_error("the folder was free");
}

// The system's lock goes with each opening of the file, so a second hold in the same process is refused too.
TEST(FolderHoldTest, KeepsOutEveryOtherHoldUntilItEnds) {
    const fs::path folder = support::temporaryDirectory() / "data";
    create_directories(folder);
    const std::string pid = std::to_string(getpid());
    {
        const FolderHold hold(folder / "");
        EXPECT_EQ(contentOf(folder / FolderHold::fileName), pid + '\n');
        const FolderInUse error = refusal(folder);
        EXPECT_EQ(error.holder(), getpid());
        EXPECT_STREQ(error.what(), (folder.string() + " is in use by another game (process " + pid +
                                    "): close it, or start this one with --data-dir")
                                       .c_str());

        engine::Application::setCurrentLanguageCode("ko");
        EXPECT_THAT(error.notice().message,
                    HasSubstr("다른 게임(프로세스 " + pid + ")이 " + folder.string() + " 폴더를"));
        engine::Application::setCurrentLanguageCode("en");
        const engine::DialogRequest notice = error.notice();
        EXPECT_EQ(notice.title, "The data folder is in use");
        EXPECT_EQ(notice.message, folder.string() + " is in use by another game (process " + pid +
                                      "). Close it, or start this one with --data-dir.");
        EXPECT_THAT(notice.buttons, testing::ElementsAre("OK"));
    }
    EXPECT_NO_THROW(FolderHold{folder});
}

TEST(FolderHoldTest, AFileLeftBehindWithoutItsLockMeansNothing) {
    const fs::path folder = support::temporaryDirectory();
    for (const char* left : {"", "4194305\n", "12345678901234567890\n", "not a number"}) {
        std::ofstream(folder / FolderHold::fileName) << left;
        EXPECT_NO_THROW(FolderHold{folder}) << left;
        EXPECT_EQ(contentOf(folder / FolderHold::fileName), std::to_string(getpid()) + '\n') << left;
    }
}

// As when a game is stopped between taking the lock and writing its number.
TEST(FolderHoldTest, AHolderWithoutItsNumberIsStillTold) {
    const fs::path folder = support::temporaryDirectory();
    std::ofstream(folder / FolderHold::fileName) << "12";
    const int other = open((folder / FolderHold::fileName).c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(flock(other, LOCK_EX), 0);

    const FolderInUse error = refusal(folder);
    EXPECT_EQ(error.holder(), std::nullopt);
    EXPECT_STREQ(error.what(), (folder.string() + " is in use by another game: close it, or start this one with "
                                                  "--data-dir")
                                   .c_str());
    EXPECT_EQ(error.notice().message,
              folder.string() + " is in use by another game. Close it, or start this one with --data-dir.");
    close(other);
}

struct Meddling {
    const char* name;
    void (*meddle)(const fs::path& lock, const fs::path& elsewhere);
};

// What a user may do by hand to the file, before a game starts and while it plays.
const Meddling meddlings[] = {
    {"removed", [](const fs::path& lock, const fs::path&) { fs::remove(lock); }},
    {"replaced",
     [](const fs::path& lock, const fs::path&) {
         std::ofstream(lock.string() + ".new") << "1\n";
         fs::rename(lock.string() + ".new", lock);
     }},
    {"hard-linked",
     [](const fs::path& lock, const fs::path& elsewhere) {
         fs::remove(lock);
         fs::create_hard_link(elsewhere, lock);
     }},
    {"symlinked",
     [](const fs::path& lock, const fs::path& elsewhere) {
         fs::remove(lock);
         fs::create_symlink(elsewhere, lock);
     }},
    {"0644", [](const fs::path& lock, const fs::path&) { fs::permissions(lock, fs::perms(0644)); }},
};

TEST(FolderHoldTest, WhateverIsDoneToTheFileByHandAGameStartsAloneAndKeepsOutTheNext) {
    for (const auto& [name, meddle] : meddlings) {
        const fs::path folder = support::temporaryDirectory() / name / "data";
        const fs::path lock = folder / FolderHold::fileName;
        const fs::path elsewhere = folder.parent_path() / "elsewhere";
        create_directories(folder);
        std::ofstream(elsewhere) << "not the game's\n";
        fs::permissions(elsewhere, fs::perms(0644));
        { const FolderHold earlier(folder); }

        meddle(lock, elsewhere);
        const FolderHold hold(folder);
        struct stat status {};
        ASSERT_EQ(lstat(lock.c_str(), &status), 0) << name;
        EXPECT_TRUE(S_ISREG(status.st_mode) && status.st_nlink == 1) << name;
        EXPECT_EQ(status.st_mode & 07777, 0600u) << name;
        EXPECT_EQ(contentOf(lock), std::to_string(getpid()) + '\n') << name;

        meddle(lock, elsewhere);
        EXPECT_THROW(FolderHold{folder}, FolderInUse) << name;
        EXPECT_EQ(contentOf(elsewhere), "not the game's\n") << name;
        EXPECT_EQ(fs::status(elsewhere).permissions(), fs::perms(0644)) << name;
    }
}

// It cannot be opened to lock, so the file's lock is all there: it keeps a second game out while the file is left be.
TEST(FolderHoldTest, AFolderThatMayBeWrittenButNotReadIsHeldByItsFile) {
    const fs::path folder = support::temporaryDirectory() / "data";
    create_directories(folder);
    const support::ReadOnlyFolder writeOnly(folder, fs::perms::owner_write | fs::perms::owner_exec);
    ASSERT_LT(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), 0) << "the folder can be read after all";
    {
        const FolderHold hold(folder);
        EXPECT_EQ(refusal(folder).holder(), getpid());
    }
    EXPECT_NO_THROW(FolderHold{folder});
}

TEST(FolderHoldTest, AFolderThatCannotBeHeldIsRefusedInOneLine) {
    const fs::path folder = support::temporaryDirectory();
    create_directories(folder / FolderHold::fileName);
    EXPECT_THAT([&] { FolderHold{folder}; },
                testing::ThrowsMessage<std::runtime_error>("cannot hold the data directory " + folder.string() +
                                                           ": Is a directory"));
}

/// A host that holds its folder as the game's window does, with nothing to show.
class HoldingHost : public Host {
public:
    explicit HoldingHost(const Options& options) : Host(options, DataFolder::Held) {}

    void open(const std::string&) override {}
    void chooseFile(const std::string&, const std::vector<std::string>&, FileCallback) override {}
    void setKeepsScreenAwake(bool) override {}
    void moveToBackground() override {}
};

/// Whether some opening of the file waits for a lock of flock on it.
bool isAwaitedInLocks(const fs::path& file) {
    struct stat status {};
    if (stat(file.c_str(), &status) != 0) return false;
    const std::string inode = ":" + std::to_string(status.st_ino) + " ";
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        if (line.find("-> FLOCK") != std::string::npos && line.find(inode) != std::string::npos) return true;
    }
    return false;
}

// A game saves what is left as it ends: a second game that took the folder meanwhile would read the old settings and
// then have them overwritten. The save is kept waiting here on the lock of its own file, which it takes before it
// writes, so that the folder can be tried while the host is in its last write.
TEST(FolderHoldTest, AHostHoldsTheFolderUntilAfterItsLastWrite) {
    Options options;
    options.dataDirectory = support::temporaryDirectory() / "data";
    auto host = std::make_unique<HoldingHost>(options);
    EXPECT_THROW(FolderHold{options.dataDirectory}, FolderInUse);
    engine::UserDefault::getInstance()->setStringForKey("left", "to save");

    const fs::path saving = options.dataDirectory / "user_defaults.json.saving";
    const engine::FileDescriptor blocker(open(saving.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    ASSERT_EQ(flock(blocker.number(), LOCK_EX), 0);
    std::thread ending([&] { host.reset(); });
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!isAwaitedInLocks(saving) && std::chrono::steady_clock::now() < patience) std::this_thread::yield();
    const bool isSaving = isAwaitedInLocks(saving);
    const bool isHeld = [&] {
        try {
            const FolderHold hold(options.dataDirectory);
            return false;
        } catch (const FolderInUse&) {
            return true;
        }
    }();
    flock(blocker.number(), LOCK_UN);
    ending.join();

    ASSERT_TRUE(isSaving) << "the host never saved";
    EXPECT_TRUE(isHeld) << "the folder was let go of before the last save";
    EXPECT_THAT(contentOf(options.dataDirectory / "user_defaults.json"), HasSubstr("to save"));
    EXPECT_NO_THROW(FolderHold{options.dataDirectory});
}

}  // namespace
}  // namespace desktop
