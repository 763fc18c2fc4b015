/*
 * Carries one publish run through its steps, with all results kept in the PublishRun.
 * publish_begin must come first because it resets the whole run, and publish_set_project must
 * precede publish_page, which compares the page with the project path and builds references from
 * it.
 */
#include "publish/publish_run.h"

#include "model/records.h"
#include "model/status.h"
#include "publish/applet_search.h"
#include "publish/page.h"
#include "publish/paths.h"
#include "publish/player_files.h"
#include "publish/relative_references.h"

void publish_begin(PublishRun& run, const PublishEnvironment& env) {
    run = PublishRun{};
    run.data_dir = development_data_dir(env.tool_path);
}

void publish_set_project(PublishRun& run, const std::string& project_path, const PublishEnvironment& env) {
    run.project_path = full_path(project_path, env.current_dir);
    run.project_file_name = run.project_path.substr(file_name_start(run.project_path));
    run.project_dir = directory_of(run.project_path);
}

int publish_page(const Document* doc, PublishRun& run, const std::string& html_path, const PublishEnvironment& env) {
    if (!doc) return STATUS_MISSING;
    run.html_path = full_path(html_path, env.current_dir);
    run.written.clear();
    run.failed_path.clear();
    if (same_file(run.html_path, run.project_path)) {   // would destroy the project
        run.failed_path = run.html_path;
        return STATUS_FILE_ERROR;
    }
    // The order matters: relative_references needs the search result and html_path, and page_write
    // then uses the references.
    find_applet_class(run, env);
    relative_references(run);
    if (int status = page_write(*doc, run)) {
        run.failed_path = run.html_path;
        return status;
    }
    // The page is recorded before the player files are tried, so it stays listed when one of them
    // fails.
    run.written.push_back(run.html_path);
    return run.with_player ? player_files_write(*doc, run) : STATUS_OK;
}
