#pragma once
// What Publish writes for the HTML5 player beside the applet page: NAME-player.htm, a page that
// plays the project with the player inline, and PROJECT.zpk.js, the project as data scripts that
// the page falls back on when it is opened from disk (where it may not fetch files). A project
// past the first part's size continues in PROJECT.zpk.1.js, PROJECT.zpk.2.js, ...
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "publish/publish_run.h"

struct Document;

// The page's path with "-player" before its extension: demo.htm gives demo-player.htm.
std::string player_page_path(std::string_view html_path);
// The path of data script `part`: the project file's path with ".js" appended for the first,
// ".1.js", ".2.js", ... for the ones after it.
std::string project_data_path(std::string_view project_path, size_t part = 0);
// The project file as the player page names it: relative to the page's folder, case kept, slashes,
// and spaces, "#", "%" and "?" percent-encoded so the reference stays one URL path.
std::string player_project_reference(std::string_view project_path, std::string_view page_path);
// The whole player page: the project's texts and size, the reference, the script inline.
std::string player_page_text(const Document& doc, std::string_view project_file_name, std::string_view reference,
                             std::string_view script);
// The data scripts in order, each
// `(window.VNPlayerData=window.VNPlayerData||{})["REFERENCE"]={parts:N,bytes:SIZE,data:"BASE64"};`
// and a line break: the project's bytes in consecutive parts, 256 KB first, each next one twice
// the size up to 8 MB. An empty project is one empty part.
std::vector<std::string> project_data_scripts(std::string_view reference, std::span<const uint8_t> project_bytes);
// Writes the page and every data script, each through a temporary file, for the project already saved at
// run.project_path; appends each path written to run.written. 5 with run.failed_path set when
// the project cannot be read back or a file cannot be written (or would replace the project or
// the page), else 0.
int player_files_write(const Document& doc, PublishRun& run);
