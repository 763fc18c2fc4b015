/*
 * Saves the open document and publishes its page into a temporary folder, then hands the player
 * page to the browser. The current path lends only its file name and is not assigned here, so Save
 * keeps its target. Each step needs the one before it to succeed.
 */
#include "shell/preview_command.h"

#include "model/project_file.h"
#include "platform/desktop.h"
#include "platform/window.h"
#include "publish/player_files.h"
#include "publish/publish_run.h"
#include "shell/dialog_plumbing.h"
#include "shell/temp_folder.h"

namespace {

// The preview's files carry the current file's name, so the page reads as the published one will.
std::string preview_name(const AppState* app) {
    const std::string& path = app->saved.path;
    const size_t slash = path.rfind('/');
    // For "/home/me/tour.zpk" the last slash is at 8, so the name starts at 9 and loses four
    // characters to become "tour". A project without a path leaves an empty name, which turns into
    // "preview".
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    if (name.ends_with(".zpk")) name.resize(name.size() - 4);
    return name.empty() ? "preview" : name;
}

}   // namespace

bool preview_in_browser(AppState* app) {
    Pane* pane = app->panes[PANE_MAIN].get();
    if (!app->document) return false;
    const std::string folder = make_private_temp_folder("varnelio-preview");
    const PublishEnvironment env = publish_environment_of_process();
    PublishRun run;
    publish_begin(run, env);
    const std::string name = preview_name(app);
    set_cursor(app->wait_cursor);
    // With an empty folder the joined paths below would be bare file names in the working
    // directory, so nothing is written then.
    bool written = !folder.empty();
    if (written) {
        publish_set_project(run, folder + name + ".zpk", env);
        written = project_save(app->document.get(), run.project_path.c_str()) == STATUS_OK &&
                  publish_page(app->document.get(), run, folder + name + ".htm", env) == STATUS_OK;
    }
    set_cursor(app->arrow_cursor);
    if (!written) {
        show_message(pane, "The preview could not be written to the temporary folder" +
                               (folder.empty() ? std::string(".") : ":\n" + folder));
        return false;
    }
    const std::string page = player_page_path(run.html_path);
    if (open_local_page(page)) return true;
    show_message(pane, "No browser could be started for the preview. The page is here:\n" + page);
    return false;
}
