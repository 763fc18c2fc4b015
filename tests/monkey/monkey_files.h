#pragma once
// The folder a careless user picks files from: good and damaged images and projects, a pipe and a
// folder named like pictures, and names of files that are gone.
#include <filesystem>
#include <string>
#include <vector>

struct MonkeyFiles {
    std::vector<std::string> to_open;   // what the open dialogs and drops choose among
    std::vector<std::string> to_save;   // what the save dialogs answer: new names, old files, bad folders
    std::string zoom_picture;           // a picture large enough to draw zoom rectangles on
};

// Fills `folder` (which exists) from the test data and the project corpus.
MonkeyFiles make_monkey_files(const std::filesystem::path& folder);
