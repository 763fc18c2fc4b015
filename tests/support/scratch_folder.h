#pragma once
// A folder of one test's own, created empty and removed with the object. Named by the test and
// the process: ctest runs tests in parallel processes, and other build trees on the machine may
// run the same tests at the same time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

class ScratchFolder {
public:
    ScratchFolder() : path_(unique_path()) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;   // a test that failed half-way may have left anything there
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    // The running test's name; a whole suite's when made in its set-up.
    static std::filesystem::path unique_path() {
        const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
        std::string name = tests.current_test_info() ? std::string(tests.current_test_info()->test_suite_name()) + "." +
                                                           tests.current_test_info()->name()
                                                     : std::string(tests.current_test_suite()->name());
        for (char& c : name)
            if (c == '/') c = '_';   // parameterised tests are named "Prefix/Suite.Test/0"
        return std::filesystem::path(testing::TempDir()) / ("varnelio " + name + " " + std::to_string(::getpid()));
    }

    std::filesystem::path path_;
};
