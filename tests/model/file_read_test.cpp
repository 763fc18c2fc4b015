// Reading whole files: regular files only, so that a picture-named FIFO or folder never hangs or
// fools the reader.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "model/file_read.h"
#include "model/project_file.h"
#include "tests/support/fifo_probe.h"

namespace {

TEST(ReadWholeFile, ReadsRegularFilesWithHeadRoom) {
    const std::string path = testing::TempDir() + "/whole.bin";
    FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fputs("abc", out);
    std::fclose(out);
    std::vector<uint8_t> bytes;
    // The 2 asks for head room: two zero bytes come before the contents, and the vector ends up
    // with 5 bytes.
    ASSERT_EQ(read_whole_file(path.c_str(), bytes, 2), STATUS_OK);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 0, 'a', 'b', 'c'}));
    EXPECT_EQ(read_whole_file(nullptr, bytes), STATUS_MISSING);
    EXPECT_EQ(read_whole_file("/no/such/file.jpg", bytes), STATUS_FILE_ERROR);
    // A folder needs its own check, since on some platforms fopen succeeds on one for reading.
    EXPECT_EQ(read_whole_file(testing::TempDir().c_str(), bytes), STATUS_FILE_ERROR) << "a folder";
}

TEST(ReadWholeFile, AFifoIsRefusedWithoutWaitingForAWriter) {
    const std::string path = testing::TempDir() + "/x.zpk";
    ::unlink(path.c_str());
    // mkfifo fails if the path exists, so a FIFO left by an earlier run is unlinked first.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    std::vector<uint8_t> bytes;
    // Starts as STATUS_OK so that the check below fails if the read never reported an error.
    int status = STATUS_OK;
    // Opening a FIFO for reading normally blocks until a writer opens it, which is the wait the
    // probe looks for.
    EXPECT_FALSE(waits_on_fifo(path, [&] { status = read_whole_file(path.c_str(), bytes); }));
    EXPECT_EQ(status, STATUS_FILE_ERROR);
    std::unique_ptr<Document> loaded;
    EXPECT_FALSE(waits_on_fifo(path, [&] { loaded = project_load(path.c_str()); })) << "opening a project";
    EXPECT_EQ(loaded, nullptr);
    ::unlink(path.c_str());
}

}   // namespace
