#include "publish/applet_search.h"

#include <unistd.h>

#include "model/file_read.h"
#include "publish/paths.h"

namespace {

constexpr std::string_view DATA_DIR_SUFFIX = "/work/vn/data/";
constexpr char CLASS_PATH_LIST_SEPARATOR = ':';

// A hit is a regular file we may read: a folder or an unreadable file of that name would not load.
bool readable_file(const std::string& path) {
    const int fd = open_regular_file(path.c_str());
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool try_folder(PublishRun& run, const std::string& folder, const PublishEnvironment& env) {
    if (folder.empty()) return false;   // e.g. a current folder that could not be had
    std::string dir = folder;
    if (!is_separator(dir.back())) dir += '/';
    std::string candidate = full_path(dir + std::string(APPLET_CLASS_NAME), env.current_dir);
    // Without a current folder a relative entry stays relative, and the page could not be told
    // where such a class lies.
    if (candidate.front() != '/' || !readable_file(candidate)) return false;
    run.class_path = candidate;
    run.class_found = true;
    return true;
}

bool try_folder_and_parents(PublishRun& run, std::string dir, const PublishEnvironment& env) {
    for (; !dir.empty(); dir = parent_directory(dir))
        if (try_folder(run, dir, env)) return true;
    return false;
}

bool try_class_path_variable(PublishRun& run, const PublishEnvironment& env) {
    if (try_folder(run, env.current_dir, env)) return true;
    if (!env.class_path_variable) return false;
    const std::string& list = *env.class_path_variable;
    for (size_t start = 0; start <= list.size();) {
        size_t end = list.find(CLASS_PATH_LIST_SEPARATOR, start);
        if (end == std::string::npos) end = list.size();
        // An empty entry means the current folder, already searched.
        if (end > start && try_folder(run, list.substr(start, end - start), env)) return true;
        start = end + 1;
    }
    return false;
}

}   // namespace

std::string development_data_dir(const std::string& tool_path) {
    size_t last = tool_path.find_last_of("/\\");
    if (last == std::string::npos) return {};
    size_t before = last == 0 ? std::string::npos : tool_path.find_last_of("/\\", last - 1);
    if (before == std::string::npos) return tool_path.substr(0, last + 1);
    return tool_path.substr(0, before) + std::string(DATA_DIR_SUFFIX);
}

void find_applet_class(PublishRun& run, const PublishEnvironment& env) {
    run.class_path.clear();
    run.class_found = false;
    if (!run.data_dir.empty()) {
        // Note: a data folder that is a root has no folder above it; the root itself is searched.
        std::string above = parent_directory(run.data_dir);
        if (try_folder(run, above.empty() ? run.data_dir : above, env)) return;
    }
    if (try_class_path_variable(run, env)) return;
    if (try_folder_and_parents(run, run.project_dir, env)) return;
    try_folder_and_parents(run, directory_of(run.html_path), env);
}
