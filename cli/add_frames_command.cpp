/*
 * Loads the project, imports the images one by one into the document in memory, then brings the
 * applet size and transition up to date and saves once. Nothing reaches the project file before
 * save_edited, so each earlier return leaves it untouched. The report is built before the save but
 * printed only after it succeeds, so a failed run never claims added frames.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "cli/args.h"
#include "cli/command.h"
#include "cli/project_edit.h"
#include "model/default_transition.h"
#include "model/document.h"
#include "model/media.h"
#include "panels/applet_size.h"
#include "panels/frame_edit.h"
#include "panels/frame_import.h"

// A const object at namespace scope is local to its file by default; extern lets other files link
// to it.
extern const char* const add_frames_usage =
    "usage: zpk add-frames FILE.zpk IMAGE...\n"
    "Appends each image to the animation, in the order given, as the tool's Add Frame does; its first\n"
    "bytes tell what it is, whatever its name: a JPEG is added whole, a GIF is added whole when it\n"
    "holds one image and cut into JPEG frames (level 65) when it holds several, a PNG or WebP is added\n"
    "as a JPEG frame (level 65, transparency on white); any other file is skipped. The layout counts follow, and so do "
    "the applet size (the first frame's) and the\n"
    "transition (automatic without a thumbnail). Prints how many frames each file gave. When any file fails,\n"
    "nothing is saved and the project file stays as it was.";

int run_add_frames(std::span<char*> args) {
    // No options are listed, so an argument starting with "--" is an error; an image with such a
    // name must follow a lone "--".
    ParsedArgs parsed = parse_args(args, {}, {});
    if (!parsed.error.empty()) return fail("add-frames: " + parsed.error);
    if (parsed.positional.size() < 2) return fail("add-frames: give a project file and at least one image");
    const std::string& path = parsed.positional[0];
    std::string error;
    auto doc = load_for_edit(path, &error);
    if (!doc) return fail("add-frames: " + error);
    // Each file is imported after the last frame, as the tool does with the last frame selected;
    // the selection is set again per file so that a cut GIF's frames stay together.
    RasterCache pictures;
    std::vector<FileImport> files;
    for (size_t i = 1; i < parsed.positional.size(); ++i) {
        const int frames = frame_total(doc.get(), MEDIA_ANIMATION);
        // Indexes count from 0: with 12 frames the selected one is 11. An empty animation has no
        // last frame to select.
        uint32_t selected = frames > 0 ? uint32_t(frames - 1) : NO_FRAME;
        ImportOutcome outcome = import_frame_files(doc.get(), {parsed.positional[i]}, &selected, &pictures);
        if (outcome.status)
            return fail("add-frames: " + import_failure(parsed.positional[i], outcome.status) + "; " + path +
                        " is left as it was");
        // One path was passed in, so the outcome's first entry is this file's.
        files.push_back(outcome.files.front());
    }
    // Both depend on the finished frame list, so they run once, after the last import.
    derive_applet_size(doc.get(), &pictures);
    transition_follow_frames(doc.get());

    std::string report;
    for (const FileImport& file : files)
        report += file.skipped                      ? file.path + ": skipped (not a JPEG, GIF, PNG or WebP picture)\n"
                  : file.status == IMPORT_CUT_SHORT ? import_failure(file.path, file.status, file.frames_added) + "\n"
                                                    : file.path + ": " + std::to_string(file.frames_added) +
                                                          (file.frames_added == 1 ? " frame\n" : " frames\n");
    // An empty string means the save succeeded.
    if (std::string failure = save_edited(doc.get(), path); !failure.empty()) return fail("add-frames: " + failure);
    std::fputs(report.c_str(), stdout);
    return 0;
}
