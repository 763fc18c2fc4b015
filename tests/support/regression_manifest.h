#pragma once
// A regression folder's expected.txt: one line a file, its name then its expected outcome in
// words, a '#' starting a comment. Written by hand, it is the oracle the tests compare the
// readers with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

constexpr const char* REGRESSION_MANIFEST = "expected.txt";

// File name -> expected outcome: the words after the name, up to a '#' comment, one space apart.
inline std::map<std::string, std::string> read_regression_manifest(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / REGRESSION_MANIFEST;
    std::map<std::string, std::string> expected;
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string name, word, outcome;
        if (!(words >> name)) continue;
        while (words >> word) outcome += (outcome.empty() ? "" : " ") + word;
        EXPECT_TRUE(expected.emplace(name, outcome).second) << name << " is listed twice in " << path;
    }
    return expected;
}
