#include "shell/publish_command.h"

#include <filesystem>

#include "model/project_file.h"
#include "model/status.h"
#include "platform/common_dialogs.h"
#include "platform/window.h"
#include "publish/paths.h"
#include "publish/publish_run.h"
#include "shell/dialog_plumbing.h"
#include "shell/preferences.h"

namespace {

// Note: the save dialogs' path buffers hold 254 characters with the terminator; a longer choice
// is refused as the dialog would refuse it, never cut.
constexpr size_t SAVE_PATH_LIMIT = 253;

std::string ask_save_path(AppState* app, const char* title, FileFilter filter, const char* extension,
                          const std::string& folder, const std::string& name) {
    FileDialogRequest request;
    Pane* pane = app->panes[PANE_MAIN].get();
    request.owner = pane ? pane->window : nullptr;
    request.title = title;
    request.filters = {std::move(filter)};
    request.default_extension = extension;
    request.initial_folder = folder;
    request.initial_name = name;
    request.confirm_overwrite = true;
    std::string path = save_file_dialog(request);
    return path.size() > SAVE_PATH_LIMIT ? std::string() : path;
}

}   // namespace

int publish(AppState* app) {
    const Document* doc = app->document.get();
    if (!doc || !doc->info) return STATUS_MISSING;
    const PublishEnvironment env = publish_environment_of_process();
    PublishRun run;
    publish_begin(run, env);
    // Note: the development data folder exists beside a build tree only; an installed tool has
    // none, and its dialog opens where the user last opened or saved a project instead.
    std::error_code error;
    const std::string& folder =
        std::filesystem::is_directory(run.data_dir, error) ? run.data_dir : app->last_project_folder;
    const std::string project =
        ask_save_path(app, "Save Varnelio File", {"Varnelio File (.zpk)", "*.zpk"}, "zpk", folder, "");
    if (project.empty()) return STATUS_OK;
    remember_project_folder(app, project);
    publish_set_project(run, project, env);

    set_cursor(app->wait_cursor);
    const int saved = project_save(app->document.get(), run.project_path.c_str());
    set_cursor(app->arrow_cursor);
    Pane* pane = app->panes[PANE_MAIN].get();
    // Note: a page that names a project file which was never written would publish nothing that
    // plays, so a failed save is told and ends the run.
    if (saved != STATUS_OK) {
        show_message(pane, "The project file could not be written:\n" + run.project_path);
        return STATUS_OK;
    }

    const std::string page = ask_save_path(app, "Save HTM File", {"HTML File (.htm)", "*.htm;*.html"}, "htm",
                                           run.project_dir, default_page_name(run.project_path));
    if (page.empty()) return STATUS_OK;
    set_cursor(app->wait_cursor);
    const int written = publish_page(app->document.get(), run, page, env);
    set_cursor(app->arrow_cursor);
    // The player page or the data script may be the file that failed, not the applet page.
    const std::string& failed = run.failed_path.empty() ? run.html_path : run.failed_path;
    if (written != STATUS_OK) show_message(pane, "The page could not be written:\n" + failed);
    return STATUS_OK;
}
