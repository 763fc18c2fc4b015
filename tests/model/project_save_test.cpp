/*
 * Checks that project_save either replaces a project file completely or leaves the old one as it
 * was. The fixture saves a full sample project before each test and holds its bytes in memory. The
 * two failure tests then provoke errors and finish by comparing the file with those bytes and
 * counting the folder's entries. The third test lets a save succeed over the old file and looks at
 * its permission bits and size.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "model/document.h"
#include "model/project_file.h"
#include "sample_projects.h"

namespace fs = std::filesystem;

namespace {

struct SaveFailure : testing::Test {
    // One folder per test: ctest runs the tests of this file in parallel processes.
    fs::path folder = fs::path(testing::TempDir()) /
                      ("save_failure_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::path target = folder / "kept.zpk";
    std::vector<uint8_t> previous;

    void SetUp() override {
        // The folder name is the same on each run, so leftovers must go first: a stray file from
        // an earlier run would break the count of one entry.
        fs::remove_all(folder);
        fs::create_directories(folder);
        auto old = sample_full_project();
        ASSERT_EQ(project_save(old.get(), target.c_str()), STATUS_OK);
        previous = read_file_bytes(target);
    }

    void expect_previous_file_intact() {
        EXPECT_EQ(read_file_bytes(target), previous);
        // No temporary file is left beside it.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    }
};

TEST_F(SaveFailure, MissingFolderGives5AndChangesNothing) {
    auto doc = sample_full_project();
    EXPECT_EQ(project_save(doc.get(), (folder / "gone" / "x.zpk").c_str()), STATUS_FILE_ERROR);
    EXPECT_EQ(record_sequence(doc->media[0]->image), SEQUENCE_UNSET);   // no layout pass ran
    EXPECT_EQ(project_save(doc.get(), ""), STATUS_FILE_ERROR);
    EXPECT_EQ(project_save(nullptr, target.c_str()), STATUS_MISSING);
    expect_previous_file_intact();
}

TEST_F(SaveFailure, WriteFailingHalfWayGives5AndKeepsThePreviousFile) {
    // A file size limit makes the write fail part-way even for root; the child reports the status.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The default action of SIGXFSZ ends the process. Ignored, it lets the write return an
        // error, so the child exits normally and WIFEXITED holds.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        auto doc = document_new();
        // Twenty frames of 1000 bytes make 20000 bytes of image data, well past the 4096-byte
        // limit.
        add_animation(*doc, 20, 1000);
        // _exit keeps the forked child from returning into the test runner and running the
        // parent's exit handlers a second time.
        _exit(project_save(doc.get(), target.c_str()));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), STATUS_FILE_ERROR);
    expect_previous_file_intact();
}

TEST_F(SaveFailure, ReplacingKeepsTheFileMode) {
    chmod(target.c_str(), 0640);
    auto doc = document_new();
    ASSERT_EQ(project_save(doc.get(), target.c_str()), STATUS_OK);
    struct stat info;
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // The size shows that the new document really took the old one's place; the mode alone would
    // also match if nothing had been written.
    EXPECT_EQ(read_file_bytes(target).size(), 49u);
}

}   // namespace
