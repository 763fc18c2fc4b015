// Writes the project-file fuzz seeds: a few projects the tool itself makes, and their damaged cuts.
#include <cstdio>
#include <string>

#include "model/document.h"
#include "model/project_file.h"
#include "sample_projects.h"

// DIR must already exist, since project_save fails when the folder is missing. The first save with
// a nonzero status ends the program with exit code 1.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_fuzz_seeds DIR\n");
        return 1;
    }
    std::string dir = argv[1];
    auto empty = document_new();
    auto full = sample_full_project();
    auto animation = document_new();
    add_animation(*animation, 4, 24);
    if (project_save(empty.get(), (dir + "/empty.zpk").c_str()) ||
        project_save(full.get(), (dir + "/full.zpk").c_str()) ||
        project_save(animation.get(), (dir + "/animation.zpk").c_str()))
        return 1;
    // The cut is made from the saved file, so it has to follow the saves. Integer division rounds
    // down: 1000 bytes would leave 666, ending wherever that falls in a record.
    auto bytes = read_file_bytes(dir + "/full.zpk");
    bytes.resize(bytes.size() * 2 / 3);
    write_file_bytes(dir + "/full_cut.zpk", bytes);
    return 0;
}
