#pragma once
// The tool's own preferences between runs (the folders its file dialogs last showed), kept in the
// user's configuration folder: $XDG_CONFIG_HOME/varnelio/settings, or ~/.config/varnelio/settings
// when that variable is unset or not an absolute path. Nothing is ever written beside the program.
//
// The file is text, one `key=value` a line. Keys are lower-case letters, digits and '_'; values
// run to the end of the line. Lines that do not read so, and anything past the size limits, are
// ignored, so a damaged or foreign file costs the remembered values and nothing more.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

// Limits on what is read and stored: a line holds a key and a path with room to spare.
constexpr size_t SETTINGS_MAX_FILE_BYTES = 64 * 1024;
constexpr size_t SETTINGS_MAX_KEY_BYTES = 64;
constexpr size_t SETTINGS_MAX_VALUE_BYTES = 4096;

using Settings = std::map<std::string, std::string, std::less<>>;

// The settings file's path from the environment; empty when neither XDG_CONFIG_HOME nor HOME
// names an absolute folder.
std::string settings_path();

// Reads `key=value` lines; at most SETTINGS_MAX_FILE_BYTES of `text` are looked at. A key given
// twice keeps its last value.
Settings settings_parse(std::string_view text);
// The text settings_parse reads back to the same values.
std::string settings_format(const Settings& settings);

// Whether a key and value can be stored and read back unchanged.
bool settings_storable(std::string_view key, std::string_view value);

// The stored value, or empty when there is none.
std::string settings_get(const Settings& settings, std::string_view key);

// The file at settings_path(); empty when there is none or it cannot be read.
Settings settings_load();

// Stores one value: reads the file again (another running copy of the tool may have stored other
// keys meanwhile), sets the key and replaces the file through a temporary file in its folder, so a
// failed write never leaves half a file. The folder is made (mode 0700) when missing.
// 0; 1 when the key or value cannot be stored or there is no settings path; 5 when the file
// cannot be written.
int settings_store(std::string_view key, std::string_view value);
