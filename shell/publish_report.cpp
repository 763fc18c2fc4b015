#include "shell/publish_report.h"

#include "platform/common_dialogs.h"
#include "platform/desktop.h"
#include "publish/player_files.h"
#include "shell/dialog_plumbing.h"

std::string published_files_text(const PublishRun& run) {
    // The page the user named embeds the applet, which today's browsers no longer run: the player
    // page is the one to open, so the message names each file by what it is for.
    return "Published these files:\n\nProject: " + run.project_path + "\nApplet page: " + run.html_path +
           "\nPlayer page: " + player_page_path(run.html_path) + "\nData file: " + project_data_path(run.project_path) +
           "\n\nThe player page plays the project in any web browser. Open it now?";
}

void report_published(AppState* app, const PublishRun& run) {
    Pane* pane = app->panes[PANE_MAIN].get();
    if (ask_yes_no(pane, published_files_text(run)) != ANSWER_YES) return;
    const std::string page = player_page_path(run.html_path);
    if (!open_local_page(page)) show_message(pane, "No browser could be started. The player page is here:\n" + page);
}
