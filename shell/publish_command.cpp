#include "shell/publish_command.h"

#include <filesystem>

#include "model/status.h"
#include "platform/common_dialogs.h"
#include "platform/window.h"
#include "publish/paths.h"
#include "publish/publish_run.h"
#include "shell/dialog_plumbing.h"
#include "shell/preferences.h"
#include "shell/publish_report.h"
#include "shell/save_command.h"

int publish(AppState* app) {
    const Document* doc = app->document.get();
    if (!doc) return STATUS_MISSING;
    const PublishEnvironment env = publish_environment_of_process();
    PublishRun run;
    publish_begin(run, env);
    // Note: the development data folder exists beside a build tree only; an installed tool has
    // none, and its dialog opens where the user last opened or saved a project instead.
    std::error_code error;
    const std::string& folder =
        std::filesystem::is_directory(run.data_dir, error) ? run.data_dir : app->last_project_folder;
    const std::string project = ask_project_path(app, folder, "");
    if (project.empty()) return STATUS_OK;
    publish_set_project(run, project, env);

    // Note: a page that names a project file which was never written would publish nothing that
    // plays, so a failed save is told and ends the run.
    if (!write_project_file(app, run.project_path)) return STATUS_OK;
    Pane* pane = app->panes[PANE_MAIN].get();

    const std::string page = ask_save_path(app, "Save HTM File", {"HTML File (.htm)", "*.htm;*.html"}, "htm",
                                           run.project_dir, default_page_name(run.project_path));
    if (page.empty()) return STATUS_OK;
    set_cursor(app->wait_cursor);
    const int written = publish_page(app->document.get(), run, page, env);
    set_cursor(app->arrow_cursor);
    // The player page or the data script may be the file that failed, not the applet page.
    const std::string& failed = run.failed_path.empty() ? run.html_path : run.failed_path;
    if (written != STATUS_OK)
        show_message(pane, "The page could not be written:\n" + failed);
    else
        report_published(app, run);
    return STATUS_OK;
}
