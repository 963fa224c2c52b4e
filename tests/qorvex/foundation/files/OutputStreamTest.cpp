/*
 * Tests the stream that writes to memory and the one that writes to a file. Both return a count
 * from write(), and the memory stream also keeps its content readable as a terminated string,
 * which explains its growth and what a write in the middle does to the text.
 */
#include <gmock/gmock.h>

#include "platform/engine/storage/FileUtils.h"
#include "qorvex/foundation/files/QXMemoryOutputStream.h"
#include "tests/support/TestProcess.h"

namespace qorvex {
namespace {

// One byte beyond the content stays free for the terminator. Three bytes fit into 4, but four
// bytes double it to 8. From 0, one byte needs a capacity of 2.
TEST(QXMemoryOutputStreamTest, GrowsWhenNoByteWouldStayFree) {
    const struct {
        size_t capacity, written, grown;
    } cases[] = {{4, 3, 4}, {4, 4, 8}, {0, 1, 2}, {131072, 131072, 262144}};
    for (const auto& [capacity, written, grown] : cases) {
        QXMemoryOutputStream* stream = QXMemoryOutputStream::create(capacity, true);
        const std::string bytes(written, 'x');
        stream->write(bytes.data(), bytes.size());
        EXPECT_EQ(stream->getBuffer(), bytes);
        EXPECT_EQ(stream->getCapacity(), grown);
    }
    EXPECT_STREQ(QXMemoryOutputStream::Create()->getBuffer(), "");
}

TEST(QXMemoryOutputStreamTest, SeeksWithinWhatWasWritten) {
    QXMemoryOutputStream* stream = QXMemoryOutputStream::create();
    stream->write("0123456789", 10);
    // The moves run in this order, each from where the last one ended. A target before the start
    // goes to 0 with SEEK_SET, but to the end, 10, with the other two. The unknown whence 9 leaves
    // the position at 6, and 50 is cut to 10.
    const struct {
        int offset, whence, position;
    } moves[] = {
        {-3, SEEK_END, 7}, {-20, SEEK_CUR, 10}, {-5, SEEK_SET, 0},  {-20, SEEK_END, 10},
        {-4, SEEK_CUR, 6}, {1, 9, 6},           {50, SEEK_SET, 10}, {1, SEEK_SET, 1},
    };
    for (const auto& [offset, whence, position] : moves) EXPECT_EQ(stream->seek(offset, whence), position) << offset;

    // The four bytes of each integer are equal, so the byte order of the machine does not matter.
    const int32_t integers[] = {0x61616161, 0x62626262};
    EXPECT_EQ(stream->write(integers, 2), 2);
    // Eight bytes from position 1 end at 9, where the terminator now hides the old "9". The length
    // is still 10.
    EXPECT_STREQ(stream->getBuffer(), "0aaaabbbb");
    EXPECT_EQ(stream->getLength(), 10U);
}

TEST(QXAssetOutputStreamTest, WritesAndAppendsToAFile) {
    const std::string path = support::temporaryDirectory() / "log";
    // The pass without append comes first and creates the file; the second adds to it and so
    // starts at position 3.
    for (const bool append : {false, true}) {
        QXAssetOutputStream* stream = QXAssetOutputStream::create(path.c_str(), append);
        EXPECT_EQ(stream->write("abc", 3), 1);
        EXPECT_EQ(stream->getPosition(), append ? 6U : 3U);
        EXPECT_EQ(stream->close(), 0);
        EXPECT_EQ(stream->write("abc", 3), -1);
    }
    EXPECT_EQ(FileUtils::getInstance()->readFile(path), "abcabc");
    // "log" is a file, so nothing can be opened below it. A stream is returned all the same, and
    // the failure shows at the first write.
    EXPECT_EQ(QXAssetOutputStream::create((path + "/missing").c_str())->write("a", 1), -1);
}

}  // namespace
}  // namespace qorvex
