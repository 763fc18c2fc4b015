// Loads arbitrary bytes as a project file, then saves whatever was taken in and loads that
// again: the second load must find nothing wrong and give back the same bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "model/project_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LoadProblem problem;
    auto doc = project_load_bytes({data, size}, &problem);
    std::vector<uint8_t> saved, resaved;
    if (!doc || project_save_bytes(doc.get(), saved) != 0) std::abort();
    LoadProblem again;
    auto reloaded = project_load_bytes(saved, &again);
    if (again.found || project_save_bytes(reloaded.get(), resaved) != 0 || resaved != saved) std::abort();
    return 0;
}
