// Loads arbitrary bytes as a project file, from memory and from a file, which must agree; then
// saves whatever was taken in and loads that again: the second load must find nothing wrong and
// give back the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "model/project_file.h"

static std::unique_ptr<Document> load_through_file(const uint8_t* data, size_t size, LoadProblem* problem) {
    static const std::string path = "/tmp/project_load_fuzzer." + std::to_string(getpid()) + ".zpk";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) std::abort();
    auto doc = project_load(path.c_str(), problem);
    std::remove(path.c_str());   // every replay under the tests is a new process with a new name
    return doc;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadProblem problem, file_problem;
    auto doc = project_load_bytes({data, size}, &problem);
    auto from_file = load_through_file(data, size, &file_problem);
    std::vector<uint8_t> saved, saved_from_file, resaved;
    if (!doc || !from_file || project_save_bytes(doc.get(), saved) != 0) std::abort();
    project_save_bytes(from_file.get(), saved_from_file);
    if (saved_from_file != saved || file_problem.found != problem.found || file_problem.offset != problem.offset)
        std::abort();
    LoadProblem again;
    auto reloaded = project_load_bytes(saved, &again);
    if (again.found || project_save_bytes(reloaded.get(), resaved) != 0 || resaved != saved) std::abort();
    return 0;
}
