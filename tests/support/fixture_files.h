#pragma once
// Reading a file a test wrote or a fixture, through the tool's own bounded reader; a file that
// cannot be read fails the test where it is asked for.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/file_read.h"
#include "model/status.h"

inline std::vector<uint8_t> read_fixture_bytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    EXPECT_EQ(read_whole_file(path.c_str(), bytes), STATUS_OK) << path;
    return bytes;
}

inline std::string read_fixture_text(const std::string& path) {
    const std::vector<uint8_t> bytes = read_fixture_bytes(path);
    return std::string(bytes.begin(), bytes.end());
}
