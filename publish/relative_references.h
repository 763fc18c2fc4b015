#pragma once
// The two references of the page: the applet's code base relative to the page, and the project
// file relative to the applet.
#include <cstddef>
#include <string>
#include <string_view>

#include "publish/publish_run.h"

// Length of the folders two paths share: walks both while neither has reached its limit (the start
// of its file name) or its end, and returns the position just after the last separator both have at
// the same place; 0 when they share none. Characters compare exactly (file names here keep case);
// a slash and a backslash count as the same separator.
size_t common_directory_prefix(std::string_view a, std::string_view b, size_t a_limit, size_t b_limit);

// `to` as seen from the folder `from`, both full paths whose file names start at their limits:
// one "../" for every folder of `from` below the folders they share, then the rest of `to`; the
// whole of `to` when they share none.
std::string relative_path(std::string_view from, size_t from_limit, std::string_view to, size_t to_limit);

// Fills project_ref and code_base from class_path, project_path and html_path; leaves both empty
// when the class was not found. When the class lies in the page's own folder, code_base is "." and
// class_found is cleared, so that the page gets no code base attribute.
void relative_references(PublishRun& run);
