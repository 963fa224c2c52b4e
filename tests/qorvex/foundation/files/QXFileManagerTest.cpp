/*
 * Runs the file manager against real folders: saving and removing files, locating the system's
 * folders, and making and listing folders through Java. Paths given to saveFile() are relative to
 * the data folder, which the fixture supplies, while the folder calls take full paths. Failures
 * are reported by return values, so the tests provoke them with a missing parent, a full disk or
 * an unknown folder number.
 */
#include <sys/stat.h>

#include <filesystem>

#include "platform/engine/storage/FileUtils.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/files/QXFileManager.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/foundation/values/QXValue.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FullDisk.h"

namespace qorvex {
namespace {

class QXFileManagerTest : public support::EngineTest {
protected:
    using Directory = QXFileManager::Directory;

    const QXFileManager& files = *QXFileManager::Instance();
};

TEST_F(QXFileManagerTest, ReportsWhatHappenedToAFile) {
    EXPECT_FALSE(QXFileManager::saveFile("x", "missing/list"));
    EXPECT_TRUE(QXFileManager::saveFile("x", "list"));
    EXPECT_TRUE(files.fileExistsAtWritablePath("list"));
    // A removal answers whether it failed.
    EXPECT_FALSE(files.removeItemAtWritablePath("list"));
    EXPECT_FALSE(files.fileExistsAtWritablePath("list"));
    EXPECT_TRUE(files.removeItemAtWritablePath("list"));
}

TEST_F(QXFileManagerTest, ASaveThatCannotFinishFailsAndKeepsTheOldFile) {
    ASSERT_TRUE(QXFileManager::saveFile("old", "list"));
    {
        // The disk is full only inside this block, so the file is read back under normal
        // conditions. The old content can survive only if the failed save did not write over it.
        const support::FullDisk full;
        EXPECT_FALSE(QXFileManager::saveFile(std::string(100, 'x'), "list"));
    }
    EXPECT_EQ(FileUtils::getInstance()->readFile(dataDirectory() / "list"), "old");
}

TEST_F(QXFileManagerTest, KnowsTheSystemsFolders) {
    for (const auto directory : {Directory::Caches, Directory::ExternalStorage, Directory::ExternalSDCard}) {
        const std::string path = files.pathForDirectory(directory);
        EXPECT_TRUE(std::filesystem::is_directory(path) && !path.ends_with('/')) << path;
    }
    // The two paths may be spelled differently, so the test asks whether they lead to the same
    // folder.
    EXPECT_TRUE(std::filesystem::equivalent(files.pathForDirectory(Directory::Writable), dataDirectory()));
    EXPECT_TRUE(std::filesystem::is_directory(files.pathForDirectory(Directory::Resources)));
    // A number that stands for no folder gives an empty path.
    EXPECT_EQ(files.pathForDirectory(Directory{1}), "");
}

TEST_F(QXFileManagerTest, MakesAndListsFoldersThroughJava) {
    const std::string folder = dataDirectory() / "a/b";
    EXPECT_EQ(files.contentsOfDirectoryAtPath(folder), nullptr);
    // The flag allows missing parents to be made. "a" does not exist yet, so the call fails
    // without it and succeeds with it.
    EXPECT_FALSE(files.createDirectoryAtPath(folder, false, nullptr));
    ASSERT_TRUE(files.createDirectoryAtPath(folder, true, nullptr));
    // The space and the quotation marks must come through the listing unchanged.
    ASSERT_TRUE(QXFileManager::saveFile("x", "a/b/my \"list\""));

    const auto* names = kindCast<QXArray>(files.contentsOfDirectoryAtPath(folder));
    ASSERT_EQ(count(names), 1);
    EXPECT_STREQ(charValue(kindCast<QXString>(names->getLastObject())), "my \"list\"");

    const auto* attributes = kindCast<QXDictionary>(files.attributesOfFileSystemForPath(folder));
    ASSERT_NE(attributes, nullptr);
    EXPECT_GT(attributes->valueForKey(QXFileSystemFreeSize())->asDouble(), 0);
    EXPECT_GT(attributes->valueForKey(QXFileModificationDate())->asDouble(), 0);
}

// The folders that the Java half makes in the data folder are the owner's alone under umask 000 too, each on the way to
// the one asked for; one that was there keeps its mode.
TEST_F(QXFileManagerTest, TheFoldersThatJavaMakesAreTheOwnersAloneWhateverTheUmask) {
    // The mask drops the set-user-ID, set-group-ID and sticky bits only if they lie outside
    // perms::all; they do not, so the comparison covers them as well.
    const auto modeOf = [](const std::filesystem::path& path) {
        return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
    };
    const std::filesystem::path there = dataDirectory() / "there";
    // A umask of 0 removes no permission bits, so a folder gets exactly the mode that was asked
    // for and a wide one would show. The umask holds for the whole process and is put back below.
    const mode_t before = umask(0);
    // With no umask in the way the folder has exactly 0755, which differs from the mode of the new
    // ones, so a change to it would be noticed.
    ASSERT_EQ(mkdir(there.c_str(), 0755), 0);
    const bool isMade = files.createDirectoryAtPath(there / "a/b", true, nullptr);
    const bool isMadeAlone = files.createDirectoryAtPath(there / "c", false, nullptr);
    // The caches path is asked for while the umask is still 0, because its folder is among those
    // whose mode is checked.
    const std::string caches = files.pathForDirectory(Directory::Caches);
    umask(before);

    ASSERT_TRUE(isMade && isMadeAlone);
    // "a" was not asked for by itself; it was made on the way to "a/b".
    for (const std::filesystem::path& made : {there / "a", there / "a/b", there / "c", std::filesystem::path(caches)})
        EXPECT_EQ(modeOf(made), std::filesystem::perms::owner_all) << made;
    EXPECT_EQ(modeOf(there), std::filesystem::perms(0755));
}

}  // namespace
}  // namespace qorvex
