/*
 * Makes a uniquely named private folder under the system's temporary directory; a failure comes
 * back as an empty string.
 */
#include "shell/temp_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <vector>

std::string make_private_temp_folder(const char* prefix) {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) return {};
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp writes the random part into its argument, so it gets a writable copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return {};   // made with mode 0700
    return std::string(buffer.data()) + "/";
}
