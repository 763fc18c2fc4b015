// Reading whole files: regular files only, so that a picture-named FIFO or folder never hangs or
// fools the reader.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <chrono>
#include <future>
#include <string>

#include "model/file_read.h"

namespace {

TEST(ReadWholeFile, ReadsRegularFilesWithHeadRoom) {
    const std::string path = testing::TempDir() + "/whole.bin";
    FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fputs("abc", out);
    std::fclose(out);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(read_whole_file(path.c_str(), bytes, 2), STATUS_OK);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 0, 'a', 'b', 'c'}));
    EXPECT_EQ(read_whole_file(nullptr, bytes), STATUS_MISSING);
    EXPECT_EQ(read_whole_file("/no/such/file.jpg", bytes), STATUS_FILE_ERROR);
    EXPECT_EQ(read_whole_file(testing::TempDir().c_str(), bytes), STATUS_FILE_ERROR) << "a folder";
}

TEST(ReadWholeFile, RefusesAFifoWithoutWaitingForAWriter) {
    const std::string path = testing::TempDir() + "/x.jpg";
    ::unlink(path.c_str());
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    auto reading = std::async(std::launch::async, [&] {
        std::vector<uint8_t> bytes;
        return read_whole_file(path.c_str(), bytes);
    });
    if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Hung in the open: a writer that closes at once lets it go, so the test still ends.
        const int writer = ::open(path.c_str(), O_WRONLY);
        if (writer >= 0) ::close(writer);
        ADD_FAILURE() << "reading a FIFO waited for a writer";
    }
    EXPECT_EQ(reading.get(), STATUS_FILE_ERROR);
    ::unlink(path.c_str());
}

}   // namespace
