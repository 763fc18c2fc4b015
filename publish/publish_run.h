#pragma once
// One publish run: the paths it works with and the environment it searches. The GUI command and
// `zpk publish` take the same steps; the GUI only adds its two save dialogs and the cursor:
//   publish_begin -> (project dialog, opened in data_dir) -> publish_set_project -> project_save
//   -> default_page_name -> (page dialog) -> publish_page -> show any failure.
#include <optional>
#include <string>
#include <vector>

struct Document;

// What the applet search reads from outside the run; tests pass their own.
struct PublishEnvironment {
    std::string tool_path;                            // the running executable, empty when unknown
    std::optional<std::string> class_path_variable;   // "CLASSPATH", none when unset
    std::string current_dir;                          // relative paths are taken from here
};

PublishEnvironment publish_environment_of_process();

struct PublishRun {
    std::string project_path;   // full path of the project file the page names
    std::string project_file_name;
    std::string project_dir;            // up to and including its last separator
    std::string html_path;              // full path of the page
    std::string data_dir;               // development data folder with its closing separator, or empty
    std::string class_path;             // where the applet class was found, or empty
    bool class_found = false;           // cleared when the class lies beside the page: no code base
    std::string project_ref;            // the project file as the applet sees it, or empty
    std::string code_base;              // the class folder as the page sees it, "." or empty
    bool with_player = true;            // also the HTML5 player page and the project's data script
    std::vector<std::string> written;   // every file the run wrote, in order
    std::string failed_path;            // the file that could not be written, when one could not
};

// Starts a run: fills data_dir, where the project dialog opens.
void publish_begin(PublishRun& run, const PublishEnvironment& env);
// Takes the project file the page will name; a relative path is taken from the current folder.
void publish_set_project(PublishRun& run, const std::string& project_path, const PublishEnvironment& env);
// Looks for the applet class, computes the references and writes the page at `html_path`, then
// (with_player) the player page and the data script for the project saved at project_path.
// 1 without a Document, 4 without its file information, 5 when a file cannot be written (a
// previous file there stays as it was; failed_path names it) or would replace the project file,
// else 0.
int publish_page(const Document* doc, PublishRun& run, const std::string& html_path, const PublishEnvironment& env);
