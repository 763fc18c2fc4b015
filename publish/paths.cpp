/*
 * Works on path text alone, except for same_file, which also asks the file system. The folder
 * functions rest on file_name_start, so a folder keeps its closing separator.
 */
#include "publish/paths.h"

#include <filesystem>

bool is_separator(char c) { return c == '/' || c == '\\'; }

size_t file_name_start(std::string_view path) {
    size_t last = path.find_last_of("/\\");
    return last == std::string_view::npos ? 0 : last + 1;
}

std::string directory_of(std::string_view path) { return std::string(path.substr(0, file_name_start(path))); }

// "/a/b/" first loses its closing separator, and the directory of "/a/b" is then "/a/"; "/"
// shrinks to nothing and gives an empty result.
std::string parent_directory(std::string_view dir) {
    if (dir.empty()) return {};
    if (is_separator(dir.back())) dir.remove_suffix(1);
    return directory_of(dir);
}

std::string full_path(const std::string& path, const std::string& current_dir) {
    std::filesystem::path result(path);
    if (result.is_relative() && !current_dir.empty()) result = std::filesystem::path(current_dir) / result;
    return result.lexically_normal().string();
}

std::string default_page_name(const std::string& project_path) {
    // Note: only the file name's own extension is replaced (the dialog's default extension makes
    // it ".zpk"); a name without one keeps all of its characters.
    size_t name = file_name_start(project_path);
    size_t dot = project_path.rfind('.');
    // A dot in a folder name or at the very start of the file name does not count: "/a.b/demo"
    // gives "/a.b/demo.htm".
    size_t stem_end = dot != std::string::npos && dot > name ? dot : project_path.size();
    return project_path.substr(0, stem_end) + ".htm";
}

bool same_file(const std::string& a, const std::string& b) {
    std::error_code error;
    // With an error code this returns false instead of throwing when the files cannot be compared.
    return a == b || std::filesystem::equivalent(a, b, error);
}
