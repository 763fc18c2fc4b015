/*
 * Publishes a project as an HTML page and lists the files written. run_publish loads the project,
 * sets up a PublishRun, checks that the page would not replace a project file, saves a copy if
 * asked, and then calls publish_page. The order matters: the check needs run.project_path, and it
 * must come before the first write.
 */
#include <cstdio>
#include <string>

#include "cli/args.h"
#include "cli/command.h"
#include "cli/project_edit.h"
#include "model/project_file.h"
#include "publish/paths.h"
#include "publish/publish_run.h"

extern const char* const publish_usage =
    "usage: zpk publish FILE.zpk PAGE.htm [--project-out OUT.zpk] [--no-player]\n"
    "Writes an HTML page that embeds the player applet VN.class with the project. The page names\n"
    "FILE.zpk, or OUT.zpk when --project-out first saves the project there. Its references are\n"
    "relative: the applet's code base to the page, the project file to the applet. VN.class is\n"
    "looked for in the folder vn/ of work/ beside the tool's folder, in the current folder and each\n"
    "CLASSPATH folder, in the project's folder and those above it, then in the page's folder and\n"
    "those above it. Not found, the page names the project by its file name alone.\n"
    "Beside the page it writes PAGE-player.htm, which plays the project in any current browser with\n"
    "the HTML5 player inline, and beside the project PROJECT.zpk.js, which lets that page play when\n"
    "it is opened from disk; --no-player leaves both out. Prints every file written.";

int run_publish(std::span<char*> args) {
    ParsedArgs parsed = parse_args(args, {"--project-out"}, {"--no-player"});
    if (!parsed.error.empty()) return fail("publish: " + parsed.error);
    if (parsed.positional.size() != 2) return fail("publish: give a project file and a page (zpk publish --help)");
    const std::string& source = parsed.positional[0];
    const std::string& page = parsed.positional[1];

    LoadProblem problem;
    auto doc = project_load(source.c_str(), &problem);
    if (!doc) return fail("publish: cannot open " + source);
    // A damaged project is refused before anything is written, whereas info goes on with what
    // could be read.
    if (problem.found) return fail("publish: " + damage_report(source, problem) + "; not published");

    PublishEnvironment env = publish_environment_of_process();
    PublishRun run;
    publish_begin(run, env);
    run.with_player = !parsed.has("--no-player");
    // The project the page will name. Both choices are strings held in parsed, so the reference
    // stays valid.
    const std::string& project = parsed.has("--project-out") ? parsed.options["--project-out"] : source;
    publish_set_project(run, project, env);
    // The page is compared with the source and with the project it will name, because
    // --project-out makes these two different files.
    std::string page_path = full_path(page, env.current_dir);
    if (same_file(page_path, full_path(source, env.current_dir)) || same_file(page_path, run.project_path))
        return fail("publish: the page " + page + " would replace the project file");

    if (parsed.has("--project-out")) {
        // Saved before the page, so a failed save does not leave a new page that names a missing
        // project.
        if (int status = project_save(doc.get(), project.c_str()))
            return fail("publish: cannot write " + project + ": " + status_message(status));
        std::printf("project written: %s\n", run.project_path.c_str());
    }
    const int status = publish_page(doc.get(), run, page, env);
    // The list of written files decides what is printed, not the status: files written before a
    // failure are still named, and the error follows at the end.
    if (!run.written.empty() && run.class_path.empty())
        std::printf("VN.class not found: the page names the project by its file name alone\n");
    else if (!run.written.empty())
        std::printf("VN.class found: %s\n", run.class_path.c_str());
    // The applet page first, the player page last, and the data scripts (one or more) between.
    for (size_t i = 0; i < run.written.size(); ++i) {
        // With three files and no failure, index 0 is the page, 1 is player data and 2 the player
        // page. After a failure the last file is not taken for the player page and is labelled as
        // data.
        const bool player_page = !status && run.with_player && i + 1 == run.written.size();
        const char* label = i == 0 ? "page written" : player_page ? "player page written" : "player data written";
        std::printf("%s: %s\n", label, run.written[i].c_str());
    }
    if (status) return fail("publish: cannot write " + run.failed_path + ": " + status_message(status));
    return 0;
}
