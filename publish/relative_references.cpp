/*
 * Turns full paths into references by cutting off the folders they share and climbing up from the
 * rest. The results go into the PublishRun, which must already hold the page path, the project
 * path and the outcome of the class search.
 */
#include "publish/relative_references.h"

#include <algorithm>
#include <string>

#include "publish/paths.h"

namespace {

constexpr std::string_view PARENT_STEP = "../";

// URLs take slashes only; a path that stayed absolute is kept as the file system spells it.
void use_url_separators(std::string& reference) {
    if (!reference.empty() && reference.front() == '/') return;
    std::replace(reference.begin(), reference.end(), '\\', '/');
}

}   // namespace

std::string relative_path(std::string_view from, size_t from_limit, std::string_view to, size_t to_limit) {
    size_t common = common_directory_prefix(from, to, from_limit, to_limit);
    if (common == 0) return std::string(to);
    std::string result;
    // From "/a/b/c/VN.class" to "/a/d/demo.zpk" the shared part is "/a/". What remains of the
    // folder, "b/c/", has two separators, so the result is "../../d/demo.zpk".
    auto below = from.substr(common, from_limit - common);
    for (size_t n = std::count_if(below.begin(), below.end(), is_separator); n; --n) result += PARENT_STEP;
    result += to.substr(common);
    return result;
}

size_t common_directory_prefix(std::string_view a, std::string_view b, size_t a_limit, size_t b_limit) {
    size_t end = std::min({a_limit, b_limit, a.size(), b.size()});
    size_t common = 0;
    // Only a separator moves the result forward, so names that merely start alike do not count:
    // "/ab/x" and "/ac/y" share just the "/" and give 1.
    for (size_t i = 0; i < end; ++i) {
        if (is_separator(a[i]) && is_separator(b[i]))
            common = i + 1;
        else if (a[i] != b[i])
            break;
    }
    return common;
}

void relative_references(PublishRun& run) {
    run.project_ref.clear();
    run.code_base.clear();
    if (!run.class_found) return;
    size_t class_name = file_name_start(run.class_path);

    run.project_ref = relative_path(run.class_path, class_name, run.project_path, file_name_start(run.project_path));

    std::string code_base = relative_path(run.html_path, file_name_start(run.html_path), run.class_path, class_name);
    // A bare class name means there was no folder to climb or enter, so the class lies beside the
    // page.
    if (code_base == APPLET_CLASS_NAME) {
        run.code_base = ".";
        run.class_found = false;
    } else {
        // Drop the class file name and the separator before it.
        code_base.resize(file_name_start(code_base));
        // "../VN.class" was cut to "../" and now becomes "..".
        if (code_base.size() > 1) code_base.pop_back();   // a root keeps its one separator
        run.code_base = code_base;
    }
    use_url_separators(run.code_base);
    use_url_separators(run.project_ref);
}
