/*
 * Exercises the key-value store that keeps its items in memory until `flush` writes them to a file
 * in the writable folder. The tests write, flush, then call `reload`, which drops what is in
 * memory, so that later reads show what the file holds. They also cover a damaged file, a folder
 * that is gone at the time of a flush, and several threads at once.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <thread>

#include "platform/engine/storage/FileUtils.h"
#include "platform/engine/storage/UserDefault.h"
#include "tests/support/TestProcess.h"

namespace engine {
namespace {

using namespace std::string_literals;

class UserDefaultTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(files.setWritablePath(support::temporaryDirectory() / "data")); }

    FileUtils& files = *FileUtils::getInstance();
    UserDefault& store = *UserDefault::getInstance();
};

TEST_F(UserDefaultTest, FlushedItemsComeBackExactly) {
    // Serves as both key and value: quotes, a backslash, line ends, a zero byte, an emoji and a
    // byte that is not valid UTF-8 must all survive the file.
    const std::string text = " \"가\"\\\r\n\0😀\xff "s;
    store.setStringForKey(text, text);
    store.setBoolForKey("bool", true);
    store.setIntegerForKey("int", INT_MIN);
    store.setFloatForKey("float", 1.0f / 3);
    // The sum is 0.30000000000000004, which takes 17 significant digits to write; fewer would read
    // back as another number.
    store.setDoubleForKey("double", 0.1 + 0.2);
    ASSERT_TRUE(store.flush());
    store.setIntegerForKey("unflushed", 1);
    EXPECT_EQ(store.getIntegerForKey("unflushed"), 1);

    store.reload();
    EXPECT_EQ(store.getStringForKey(text), text);
    EXPECT_TRUE(store.getBoolForKey("bool"));
    EXPECT_EQ(store.getIntegerForKey("int"), INT_MIN);
    EXPECT_EQ(store.getFloatForKey("float"), 1.0f / 3);
    EXPECT_EQ(store.getDoubleForKey("double"), 0.1 + 0.2);
    // The reload dropped this item, as it was set after the flush, so the default comes back.
    EXPECT_EQ(store.getIntegerForKey("unflushed", -1), -1);
}

TEST_F(UserDefaultTest, TheEmptyTextReadsAsZeroAndNotAsAbsent) {
    store.setStringForKey("key", "");
    // The key exists, so the default given with it is not used: an empty text counts as false or
    // 0.
    EXPECT_FALSE(store.getBoolForKey("key", true));
    EXPECT_EQ(store.getIntegerForKey("key", 5), 0);
    EXPECT_EQ(store.getDoubleForKey("key", 5), 0);
    EXPECT_EQ(store.getStringForKey("key", "absent"), "");
}

TEST_F(UserDefaultTest, ADamagedFileIsSetAsideAndNotOverwritten) {
    // Cut off inside the value, so the reads must not find a speed of 5.
    const std::string damaged = R"({"speed": "5)";
    ASSERT_TRUE(FileUtils::replaceFile(store.getFilePath(), damaged));

    EXPECT_EQ(store.getIntegerForKey("speed"), 0);
    store.setIntegerForKey("speed", 90);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(files.readFile(store.getFilePath() + ".damaged"), damaged);
}

TEST_F(UserDefaultTest, AFailedFlushKeepsTheChangesForTheNext) {
    store.setIntegerForKey("speed", 90);
    // This removes only an empty folder and throws otherwise; it works because nothing has been
    // flushed yet.
    std::filesystem::remove(files.getWritablePath());
    EXPECT_FALSE(store.flush());

    std::filesystem::create_directory(files.getWritablePath());
    EXPECT_TRUE(store.flush());
    store.reload();
    EXPECT_EQ(store.getIntegerForKey("speed"), 90);
}

TEST_F(UserDefaultTest, ThreadsLoseNoWrites) {
    constexpr int keyCount = 400;
    constexpr int threadCount = 4;
    {
        // A `jthread` joins as it is destroyed, so the end of this block waits for all the writers
        // before the reload.
        std::vector<std::jthread> threads;
        threads.reserve(threadCount);
        for (int first = 0; first < threadCount; ++first) {
            threads.emplace_back([this, first] {
                // The threads take turns through the keys, the second one writing 1, 5, 9 and so
                // on, 100 each, so no two write the same key. Their flushes may overlap the writes
                // of the others.
                for (int i = first; i < keyCount; i += threadCount) store.setIntegerForKey(std::to_string(i), i);
                store.flush();
            });
        }
    }
    store.reload();
    // The default of -1 is no value that was written, so it marks a lost key, even for key 0.
    for (int i = 0; i < keyCount; ++i) ASSERT_EQ(store.getIntegerForKey(std::to_string(i), -1), i);
}

}  // namespace
}  // namespace engine
