/*
 * Loads one project, turns it into a Report and prints that as text or JSON. A damaged file is not
 * refused: the part that could be read goes to stdout first, then the damage to stderr with status
 * 1.
 */
#include <cstdio>

#include "cli/args.h"
#include "cli/command.h"
#include "cli/describe_project.h"
#include "cli/project_edit.h"
#include "model/project_file.h"

extern const char* const info_usage =
    "usage: zpk info FILE.zpk [--json]\n"
    "Prints everything the project holds, decoded: file information, media directory, thumbnail,\n"
    "media records with their frames, layout and settings, hotlinks with their actions.\n"
    "A damaged file is reported on stderr in plain words, then the record number and byte offset\n"
    "(exit status 1);\n"
    "what could be read is still printed.";

int run_info(std::span<char*> args) {
    ParsedArgs parsed = parse_args(args, {}, {"--json"});
    if (!parsed.error.empty()) return fail("info: " + parsed.error);
    if (parsed.positional.size() != 1) return fail("info: give exactly one project file (zpk info --help)");
    const std::string& path = parsed.positional[0];

    LoadProblem problem;
    auto doc = project_load(path.c_str(), &problem);
    if (!doc) return fail("info: cannot open " + path);
    Report report = describe_project(*doc);
    // Added only when it is not 0, so a reader of the JSON must take a missing member as 0.
    if (problem.skipped_records) report.add("skipped_unknown_records", problem.skipped_records);
    if (parsed.has("--json"))
        print_json(stdout, report);
    else
        print_text(stdout, report);
    if (!problem.found) return 0;
    // stdout is buffered, so without this flush the damage message could appear ahead of the
    // report.
    std::fflush(stdout);
    return fail(damage_report(path, problem));
}
