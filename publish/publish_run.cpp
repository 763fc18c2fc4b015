#include "publish/publish_run.h"

#include "model/records.h"
#include "model/status.h"
#include "publish/applet_search.h"
#include "publish/page.h"
#include "publish/paths.h"
#include "publish/relative_references.h"

void publish_begin(PublishRun& run, const PublishEnvironment& env)
{
    run = PublishRun{};
    run.data_dir = development_data_dir(env.tool_path);
}

void publish_set_project(PublishRun& run, const std::string& project_path, const PublishEnvironment& env)
{
    run.project_path = full_path(project_path, env.current_dir);
    run.project_file_name = run.project_path.substr(file_name_start(run.project_path));
    run.project_dir = directory_of(run.project_path);
}

int publish_page(const Document* doc, PublishRun& run, const std::string& html_path, const PublishEnvironment& env)
{
    if (!doc) return STATUS_MISSING;
    if (!doc->info) return STATUS_NO_INFO;
    run.html_path = full_path(html_path, env.current_dir);
    if (same_file(run.html_path, run.project_path)) return STATUS_FILE_ERROR;   // would destroy the project
    find_applet_class(run, env);
    relative_references(run);
    return page_write(*doc, run);
}
