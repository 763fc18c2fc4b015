/*
 * Keeps small key=value preferences in one text file under the user's configuration folder. A load
 * goes from the environment to a path, then a bounded read, then a parse that drops lines it
 * cannot accept. A store repeats that load, changes one entry, formats the whole map and renames a
 * finished temporary file over the old one. settings_storable guards both directions, so whatever
 * a store writes also passes the parser. Nothing is cached between calls: each load or store looks
 * at the environment and the file again.
 */
#include "platform/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr const char* TOOL_FOLDER = "varnelio";
constexpr const char* FILE_NAME = "settings";
// Statuses as the rest of the tool reports them.
constexpr int STORE_OK = 0;
constexpr int STORE_REFUSED = 1;
constexpr int STORE_FAILED = 5;

bool key_character(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }

bool valid_key(std::string_view key) {
    if (key.empty() || key.size() > SETTINGS_MAX_KEY_BYTES) return false;
    for (char c : key)
        if (!key_character(c)) return false;
    return true;
}

// An unset variable (null), an empty one and a relative path all come out as the same empty
// string, so callers need a single test.
std::string absolute_or_empty(const char* value) {
    return value && value[0] == '/' ? std::string(value) : std::string();
}

std::string config_folder() {
    // Note: the base directory rules say a relative XDG_CONFIG_HOME is invalid and to be ignored.
    std::string base = absolute_or_empty(std::getenv("XDG_CONFIG_HOME"));
    if (base.empty()) {
        const std::string home = absolute_or_empty(std::getenv("HOME"));
        if (home.empty()) return {};
        base = home + "/.config";
    }
    return base + "/" + TOOL_FOLDER;
}

// Each missing folder of `path` is made; the tool's own one private to the user.
bool make_folders(const std::string& path) {
    // The search starts at 1 to step over the root slash. For /home/u/.config the parts are /home,
    // /home/u and, once no slash is left and substr takes everything, the full path.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        // EEXIST is the normal answer for upper folders. A plain file of that name gives it too;
        // the next mkdir or the later mkstemp then fails instead.
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) return true;
    }
}

bool read_bounded(const std::string& path, std::string& out) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    // One byte past the limit tells settings_parse that the file goes on.
    std::vector<char> buffer(SETTINGS_MAX_FILE_BYTES + 1);
    const size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
    std::fclose(file);
    out.assign(buffer.data(), got);
    return true;
}

bool write_whole(int fd, const std::string& text) {
    size_t done = 0;
    // write may take only part of the text, so the loop resumes at `done`. An interrupted call is
    // repeated; a result of 0 counts as failure, or the loop could spin forever.
    while (done < text.size()) {
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += size_t(wrote);
    }
    return true;
}

}   // namespace

std::string settings_path() {
    const std::string folder = config_folder();
    return folder.empty() ? folder : folder + "/" + FILE_NAME;
}

Settings settings_parse(std::string_view text) {
    Settings settings;
    // A longer text is cut after its last whole line within the limit: a value cut short would be
    // another folder.
    if (text.size() > SETTINGS_MAX_FILE_BYTES) {
        text = text.substr(0, SETTINGS_MAX_FILE_BYTES);
        // Without any newline rfind gives npos, and npos + 1 wraps to 0, which leaves an empty
        // text.
        text = text.substr(0, text.rfind('\n') + 1);
    }
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // The first '=' splits the line, so a value may hold more of them: a=b=c gives key a and
        // value b=c.
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, equals), value = line.substr(equals + 1);
        // A value from a CR LF file still ends in CR and is dropped here. A rejected duplicate
        // leaves the earlier value in place.
        if (settings_storable(key, value)) settings.insert_or_assign(std::string(key), std::string(value));
    }
    return settings;
}

std::string settings_format(const Settings& settings) {
    std::string text;
    // The map iterates in key order, so equal settings give identical text.
    for (const auto& [key, value] : settings) text += key + "=" + value + "\n";
    return text;
}

bool settings_storable(std::string_view key, std::string_view value) {
    return valid_key(key) && value.size() <= SETTINGS_MAX_VALUE_BYTES && value.find_first_of("\n\r") == value.npos &&
           value.find('\0') == value.npos;
}

std::string settings_get(const Settings& settings, std::string_view key) {
    const auto found = settings.find(key);
    return found == settings.end() ? std::string() : found->second;
}

Settings settings_load() {
    std::string text;
    const std::string path = settings_path();
    if (path.empty() || !read_bounded(path, text)) return {};
    return settings_parse(text);
}

int settings_store(std::string_view key, std::string_view value) {
    const std::string folder = config_folder();
    if (folder.empty() || !settings_storable(key, value)) return STORE_REFUSED;
    Settings settings = settings_load();
    // An unchanged value costs no disk write. An empty value for a missing key is still stored,
    // because presence is tested as well.
    if (const auto found = settings.find(key); found != settings.end() && found->second == value) return STORE_OK;
    settings.insert_or_assign(std::string(key), std::string(value));
    const std::string text = settings_format(settings);
    // A file past the read limit would lose its tail on the next read: refuse to grow it there.
    if (text.size() > SETTINGS_MAX_FILE_BYTES) return STORE_REFUSED;
    if (!make_folders(folder)) return STORE_FAILED;

    // The same folder means the same file system, which rename needs. mkstemp fills in the X's in
    // place, so the string must be writable.
    std::string temporary = folder + "/" + FILE_NAME + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return STORE_FAILED;
    // Data is flushed before the rename, so the final name does not come to stand for unwritten
    // contents.
    const bool written = write_whole(fd, text) && fsync(fd) == 0;
    // close comes first in the condition so that the descriptor is released even after a failed
    // write; the rename is reached only when everything before it succeeded.
    if (close(fd) != 0 || !written || std::rename(temporary.c_str(), settings_path().c_str()) != 0) {
        std::remove(temporary.c_str());
        return STORE_FAILED;
    }
    return STORE_OK;
}
