/*
 * Exercises file look-up, whole-file reads and replacements, the making of folders, setting
 * damaged files aside, and value files, on real files in a temporary folder. Most tests lay files
 * out with `replaceFile`, act on them, then read them back through `readFile` or ask the file
 * system for modes and kinds. Links, pipes and a full disk stand in the way of some writes, and
 * those tests also check that what was there before is unharmed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/engine/storage/FileUtils.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TestProcess.h"

namespace engine {
namespace {

class FileUtilsTest : public testing::Test {
protected:
    // Counts the direct entries, folders included, without going down into them.
    long fileCount() const { return std::distance(std::filesystem::directory_iterator(folder), {}); }

    FileUtils& files = *FileUtils::getInstance();
    // Joining an empty name leaves a separator at the end, so the tests can append file names with
    // a plain `+`.
    const std::string folder = support::temporaryDirectory() / "";
};

TEST_F(FileUtilsTest, LooksNamesUpThroughTheSearchPathsInOrder) {
    EXPECT_EQ(files.fullPathForFilename("settings.json"), FileUtils::installationPath() + "bundle/settings.json");
    // A relative name that no search path holds gives the empty string, while an absolute path
    // comes back as it is, even where nothing exists.
    EXPECT_EQ(files.fullPathForFilename("missing"), "");
    EXPECT_EQ(files.fullPathForFilename(""), "");
    EXPECT_EQ(files.fullPathForFilename("/not/there"), "/not/there");

    ASSERT_TRUE(FileUtils::replaceFile(folder + "settings.json", "mine"));
    files.addSearchPath(folder);
    // A path added without the flag is searched after the bundle, whose file of the same name
    // still wins; with `true` it goes to the front.
    EXPECT_NE(files.readFile("settings.json"), "mine");
    files.addSearchPath(folder, true);
    EXPECT_EQ(files.readFile("settings.json"), "mine");
}

TEST_F(FileUtilsTest, ReadsOnlyRegularFiles) {
    // The zeros, a byte that is not valid UTF-8 and the line break would show a read that stops at
    // a zero, decodes text or translates line ends: all 100,003 bytes must return.
    const std::string bytes = std::string(100'000, '\0').append("\xff\r\n");
    ASSERT_TRUE(FileUtils::replaceFile(folder + "bytes", bytes));
    ASSERT_TRUE(FileUtils::replaceFile(folder + "empty", ""));
    // Opening a pipe to read normally blocks until a writer comes, so a read that did not look at
    // the file's kind first could hang here.
    ASSERT_EQ(mkfifo((folder + "pipe").c_str(), 0600), 0);

    EXPECT_EQ(files.readFile(folder + "bytes"), bytes);
    EXPECT_EQ(files.readFile(folder + "empty"), "");
    // The empty name stands for the folder itself. These give `nullopt`, which differs from the
    // empty string that an empty file gives.
    for (const char* name : {"", "missing", "pipe"}) EXPECT_EQ(files.readFile(folder + name), std::nullopt) << name;
    EXPECT_FALSE(FileUtils::replaceFile(folder + "pipe", "x"));
}

TEST_F(FileUtilsTest, MakesTheWritableFolderOrKeepsTheOldOne) {
    ASSERT_TRUE(files.setWritablePath(folder + "a/b"));
    ASSERT_TRUE(FileUtils::replaceFile(files.getWritablePath() + "file", "x"));

    // A regular file can be neither the folder nor a parent of it. After both refusals the earlier
    // folder stays in force, with the closing slash that was added to it.
    EXPECT_FALSE(files.setWritablePath(folder + "a/b/file"));
    EXPECT_FALSE(files.setWritablePath(folder + "a/b/file/c"));
    EXPECT_EQ(files.getWritablePath(), folder + "a/b/");
}

// Under umask 000 as under any other, the folders that it makes are the owner's alone, the default one and its parent
// as well as those that the host names; a folder that was there keeps the mode that it had.
TEST_F(FileUtilsTest, TheFoldersThatItMakesAreTheOwnersAloneWhateverTheUmask) {
    const auto modeOf = [](const std::filesystem::path& path) {
        return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
    };
    // With no umask, a new folder gets just the mode that its maker asks for: 0755 for the one
    // made here, and 0700 below only if the code under test asks for it.
    const mode_t before = umask(0);
    const std::string there = folder + "there";
    ASSERT_EQ(mkdir(there.c_str(), 0755), 0);
    // Set before the path is first asked for, as the default is built from it; asking also makes
    // the folders.
    setenv("XDG_DATA_HOME", (there + "/share").c_str(), 1);
    const std::string byDefault = files.getWritablePath();
    // Kept and asserted later, so that a failure here does not leave the test before the umask is
    // put back.
    const bool isNamedMade = files.setWritablePath(there + "/named/data");
    umask(before);

    EXPECT_EQ(byDefault, there + "/share/ladder/");
    ASSERT_TRUE(isNamedMade);
    for (const char* made : {"share", "share/ladder", "named", "named/data"})
        EXPECT_EQ(modeOf(there + "/" + made), std::filesystem::perms::owner_all) << made;
    EXPECT_EQ(modeOf(there), std::filesystem::perms(0755));
}

TEST_F(FileUtilsTest, AWriteThatCannotFinishLeavesTheOldFileAndNoOther) {
    ASSERT_TRUE(FileUtils::replaceFile(folder + "saved", "old"));
    const long before = fileCount();

    {
        // The disk is full only within this block; the checks after it run with room again.
        const support::FullDisk full;
        EXPECT_FALSE(FileUtils::replaceFile(folder + "saved", std::string(100, 'x')));
    }
    EXPECT_EQ(files.readFile(folder + "saved"), "old");
    // An equal count shows that the failed write left no partial file under another name.
    EXPECT_EQ(fileCount(), before);
}

// A link left by hand to a folder or a pipe would otherwise keep every later save out, and the settings with it.
TEST_F(FileUtilsTest, ALinkToWhatIsNoFileIsReplacedByTheSaveAndWhatItStandsForKept) {
    namespace fs = std::filesystem;
    fs::create_directory(folder + "other");
    ASSERT_EQ(mkfifo((folder + "other/pipe").c_str(), 0644), 0);
    for (const char* target : {"other", "other/pipe", "other/missing"}) {
        const std::string saved = folder + "saved";
        // Removes the link or file of the round before and not what a link points to; in the first
        // round there is nothing to remove.
        fs::remove(saved);
        fs::create_symlink(folder + target, saved);
        EXPECT_TRUE(FileUtils::replaceFile(saved, "the game's")) << target;
        EXPECT_EQ(files.readFile(saved), "the game's") << target;
        EXPECT_FALSE(fs::is_symlink(saved)) << target;
    }
    EXPECT_TRUE(fs::is_directory(folder + "other"));
    EXPECT_TRUE(fs::is_fifo(folder + "other/pipe"));
    EXPECT_FALSE(fs::exists(folder + "other/missing"));
}

// What a link in the folder stands for may be anywhere, and another program's.
TEST_F(FileUtilsTest, NothingIsWrittenThroughALinkNorItsModeChanged) {
    namespace fs = std::filesystem;
    const std::string elsewhere = folder + "other/file";
    fs::create_directory(folder + "other");
    const auto symlink = [](const std::string& target, const std::string& link) { fs::create_symlink(target, link); };
    const auto hardLink = [](const std::string& target, const std::string& link) {
        fs::create_hard_link(target, link);
    };
    // `suffix` chooses where the link is planted: at the saved file itself, or at the `.saving`
    // name that the save uses for its own file.
    const struct {
        const char* name;
        std::function<void(const std::string&, const std::string&)> link;
        const char* suffix;
    } cases[]{
        {"a symbolic link", symlink, ""},
        {"a hard link", hardLink, ""},
        {"a symbolic link left as the save's own file", symlink, ".saving"},
        {"a hard link left as the save's own file", hardLink, ".saving"},
    };
    for (const auto& [name, link, suffix] : cases) {
        const std::string saved = folder + "saved";
        fs::remove(saved);
        fs::remove(saved + ".saving");
        ASSERT_TRUE(FileUtils::replaceFile(elsewhere, "not the game's"));
        // A mode wider than the owner's alone, so that a restriction that reached this file
        // through the link would show.
        fs::permissions(elsewhere, fs::perms(0644));
        link(elsewhere, saved + suffix);

        // A hard link looks like any regular file; what tells it is the file's link count, which
        // is 2 here.
        EXPECT_EQ(FileUtils::isLink(saved + suffix), true) << name;
        EXPECT_FALSE(FileUtils::restrictToOwner(saved + suffix)) << name;
        EXPECT_TRUE(FileUtils::replaceFile(saved, "the game's")) << name;
        EXPECT_EQ(files.readFile(saved), "the game's") << name;
        EXPECT_FALSE(FileUtils::isLink(saved)) << name;
        EXPECT_EQ(files.readFile(elsewhere), "not the game's") << name;
        EXPECT_EQ(fs::status(elsewhere).permissions(), fs::perms(0644)) << name;
        fs::remove(elsewhere);
    }
    // After the last case the saved file is a plain one with a single name, so the restriction is
    // now allowed and takes 0664 to 0600.
    fs::permissions(folder + "saved", fs::perms(0664));
    EXPECT_TRUE(FileUtils::restrictToOwner(folder + "saved"));
    EXPECT_EQ(fs::status(folder + "saved").permissions(), fs::perms(0600));
}

TEST_F(FileUtilsTest, SettingAsideNeverOverwritesAnEarlierDamagedFile) {
    for (const char* bytes : {"first", "second"}) {
        ASSERT_TRUE(FileUtils::replaceFile(folder + "store", bytes));
        // The first file becomes `store.damaged`; the second finds that name taken and becomes
        // `store.damaged2`.
        ASSERT_TRUE(FileUtils::setAside(folder + "store"));
    }
    EXPECT_FALSE(files.isFileExist(folder + "store"));
    EXPECT_EQ(files.readFile(folder + "store.damaged"), "first");
    EXPECT_EQ(files.readFile(folder + "store.damaged2"), "second");
}

// A store's log and shared memory belong to it: a new store must not find them, and the set-aside one needs its log.
TEST_F(FileUtilsTest, TheFilesThatBelongToADamagedFileGoWithItUnderItsNewName) {
    // This log alone makes the name `store.damaged` unusable, though no such store exists: the new
    // copy's log would need the same place. The whole group therefore moves to `store.damaged2`.
    ASSERT_TRUE(FileUtils::replaceFile(folder + "store.damaged-wal", "a log left alone"));
    for (const char* bytes : {"store", "-wal", "-shm"}) {
        // A name that begins with a dash is a suffix, so the files are `store`, `store-wal` and
        // `store-shm`, each holding its own word.
        ASSERT_TRUE(FileUtils::replaceFile(folder + "store" + (*bytes == '-' ? bytes : ""), bytes));
    }
    // No `-journal` file was made; a companion that is absent is no failure, and none appears
    // under the new name.
    ASSERT_TRUE(FileUtils::setAside(folder + "store", {"-wal", "-shm", "-journal"}));
    EXPECT_EQ(files.readFile(folder + "store.damaged-wal"), "a log left alone");
    EXPECT_EQ(files.readFile(folder + "store.damaged2"), "store");
    EXPECT_EQ(files.readFile(folder + "store.damaged2-wal"), "-wal");
    EXPECT_EQ(files.readFile(folder + "store.damaged2-shm"), "-shm");
    for (const char* left : {"store", "store-wal", "store-shm", "store.damaged2-journal"})
        EXPECT_FALSE(files.isFileExist(folder + left)) << left;
}

TEST_F(FileUtilsTest, ValueFilesKeepKindsAndNesting) {
    // 3,000,000,000 is above the largest 32-bit signed integer, 2,147,483,647, so it must keep its
    // unsigned kind. The lone space is lost if the reader trims blanks, and the key and text in
    // the map below need escaping in XML.
    const ValueVector list{Value(-7), Value(3'000'000'000u), Value(2.5), Value(false), Value(""), Value(" ")};
    const ValueMap map{{"<이름>", Value("A&B")}, {"list", Value(list)}, {"empty", Value(ValueMap())}};
    ValueMap withNone = map;
    // A value of no kind is left out of the file, so the map read back equals the one without this
    // key.
    withNone["gap"] = Value();

    ASSERT_TRUE(files.writeValueMapToFile(withNone, folder + "map"));
    ASSERT_TRUE(files.writeValueVectorToFile(list, folder + "list"));
    EXPECT_EQ(files.getValueMapFromFile(folder + "map"), map);
    EXPECT_EQ(files.getValueVectorFromFile(folder + "list"), list);
    EXPECT_TRUE(files.getValueVectorFromFile(folder + "map").empty());
}

TEST_F(FileUtilsTest, BadValueFilesReadAsEmpty) {
    std::string deep = "<plist>";
    // A parser that recursed once for each open element, without a bound, could run out of stack
    // on 100,000 of them.
    for (int i = 0; i < 100'000; ++i) deep += "<dict>";
    const std::string cases[] = {"", "junk", "<plist/>", "<plist><dict><key>a</key></dict></plist>", deep};
    for (const auto& text : cases) {
        ASSERT_TRUE(FileUtils::replaceFile(folder + "bad", text));
        EXPECT_TRUE(files.getValueMapFromFile(folder + "bad").empty()) << text.substr(0, 50);
    }
}

}  // namespace
}  // namespace engine
