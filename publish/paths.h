#pragma once
// Path text as the publishing arithmetic sees it. A slash and a backslash both count as a
// separator, so a path typed either way gives the same references.
#include <string>
#include <string_view>

inline constexpr std::string_view APPLET_CLASS_NAME = "VN.class";

bool is_separator(char c);
// Index of the first character after the last separator (0 when there is none).
size_t file_name_start(std::string_view path);
// The path up to and including its last separator; empty when it has none.
std::string directory_of(std::string_view path);
// The folder above `dir` (given with its closing separator), with its closing separator; empty
// when `dir` is a root or has no folder above it.
std::string parent_directory(std::string_view dir);
// `path` made absolute against `current_dir` and without "." and ".." components, as a file
// dialog would hand it over.
std::string full_path(const std::string& path, const std::string& current_dir);
// The page proposed for a project: its name with ".htm" in place of its extension, same folder.
std::string default_page_name(const std::string& project_path);
// Whether two full paths name the same file (the same path, or one file reached two ways).
bool same_file(const std::string& a, const std::string& b);
