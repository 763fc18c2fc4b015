#include <cstdio>
#include <string>

#include "cli/args.h"
#include "cli/command.h"
#include "cli/project_edit.h"
#include "model/document.h"
#include "model/media.h"
#include "panels/frame_import.h"

extern const char* const add_frames_usage =
    "usage: zpk add-frames FILE.zpk IMAGE...\n"
    "Appends each image to the animation, in the order given, as the tool's Add Frame does: a name\n"
    "containing .jpg or .JPG is added whole as JPEG, one containing .gif or .GIF is added whole when\n"
    "it holds one image and cut into JPEG frames (level 65) when it holds several; other names are\n"
    "skipped. The layout counts follow. Prints how many frames each file gave. When any file fails,\n"
    "nothing is saved and the project file stays as it was.";

int run_add_frames(std::span<char*> args) {
    ParsedArgs parsed = parse_args(args, {}, {});
    if (!parsed.error.empty()) return fail("add-frames: " + parsed.error);
    if (parsed.positional.size() < 2) return fail("add-frames: give a project file and at least one image");
    const std::string& path = parsed.positional[0];
    std::string error;
    auto doc = load_for_edit(path, &error);
    if (!doc) return fail("add-frames: " + error);
    if (!doc->info) info_reset(doc.get());

    std::string report;
    for (size_t i = 1; i < parsed.positional.size(); ++i) {
        const std::string& image = parsed.positional[i];
        if (image_file_kind(image.c_str()) == IMAGE_FILE_OTHER) {
            report += image + ": skipped (the name contains neither .jpg/.JPG nor .gif/.GIF)\n";
            continue;
        }
        const int before = frame_total(doc.get(), MEDIA_ANIMATION);
        if (int status = import_frame_file(doc.get(), image.c_str(), static_cast<uint32_t>(before)))
            return fail("add-frames: " + import_failure(image, status) + "; " + path + " is left as it was");
        layout_follow_added_frames(doc.get());
        const int added = frame_total(doc.get(), MEDIA_ANIMATION) - before;
        report += image + ": " + std::to_string(added) + (added == 1 ? " frame\n" : " frames\n");
    }
    if (std::string failure = save_edited(doc.get(), path); !failure.empty()) return fail("add-frames: " + failure);
    std::fputs(report.c_str(), stdout);
    return 0;
}
