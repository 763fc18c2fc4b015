/*
 * Writes the images of a project into a folder, one file per frame plus the thumbnail, and prints
 * each path once its file is complete. run_extract loads the project, makes the folder, then sends
 * each image through write_image under a name from frame_stem. The first file that cannot be
 * written ends the run, and files written before it stay. Damage found while loading does not stop
 * the work but decides the exit status at the end.
 */
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "cli/args.h"
#include "cli/command.h"
#include "cli/image_format.h"
#include "cli/project_edit.h"
#include "model/media.h"
#include "model/project_file.h"

extern const char* const extract_usage =
    "usage: zpk extract FILE.zpk DIR\n"
    "Writes every frame and the thumbnail into DIR (created when missing) as files named by their\n"
    "index and the format their bytes show: frame_000.jpeg, frame_001.gif, ..., thumbnail.jpeg.\n"
    "Frames of media items other than the animation are named media_XX_frame_000.EXT. Of a damaged\n"
    "project, what could be read is written and the damage is reported (exit status 1).";

namespace {

// Writes the bytes as DIR/STEM.FORMAT; an empty result means success, else the reason.
std::string write_image(const std::filesystem::path& dir, const std::string& stem, std::span<const uint8_t> bytes) {
    // The extension comes from the bytes, not from any type stored in the project. An existing
    // file of the same name is overwritten.
    const std::filesystem::path file = dir / (stem + "." + sniff_image_format(bytes));
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return "cannot create " + file.string();
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // fclose stands first in the condition so that the file is closed even after a short write.
    // Its result counts too, because buffered bytes may fail to reach the disk only then.
    if (std::fclose(out) != 0 || !written) return "cannot write " + file.string();
    std::printf("%s\n", file.c_str());
    return {};
}

// Frame 7 of the animation gives frame_007; frame 7 of media id 0x1B gives media_1B_frame_007.
// Three digits are a minimum, so frame 1000 gives frame_1000.
std::string frame_stem(uint8_t media_id, int index) {
    char stem[40];
    if (media_id == MEDIA_ANIMATION)
        std::snprintf(stem, sizeof stem, "frame_%03d", index);
    else
        std::snprintf(stem, sizeof stem, "media_%02X_frame_%03d", media_id, index);
    return stem;
}

}   // namespace

int run_extract(std::span<char*> args) {
    ParsedArgs parsed = parse_args(args, {}, {});
    if (!parsed.error.empty()) return fail("extract: " + parsed.error);
    if (parsed.positional.size() != 2) return fail("extract: give a project file and a folder");
    const std::string& path = parsed.positional[0];
    const std::filesystem::path dir = parsed.positional[1];
    LoadProblem problem;
    auto doc = project_load(path.c_str(), &problem);
    if (!doc) return fail("extract: cannot open " + path);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) return fail("extract: cannot create the folder " + dir.string());

    // Several data records can share one media id. The set keeps each id once, so its frames are
    // not written twice, and yields the ids in ascending order.
    std::set<uint8_t> media_ids;
    for (const auto& record : doc->media)
        if (record->image[media_field::subtype] == SUBTYPE_DATA) media_ids.insert(record->image[media_field::media_id]);
    for (uint8_t id : media_ids) {
        for (int i = 0; i < frame_total(doc.get(), id); ++i) {
            if (std::string failure = write_image(dir, frame_stem(id, i), frame_image(frame_get(doc.get(), id, i)));
                !failure.empty())
                return fail("extract: " + failure);
        }
    }
    if (doc->thumbnail && !doc->thumbnail->data.empty())
        if (std::string failure = write_image(dir, "thumbnail", doc->thumbnail->data); !failure.empty())
            return fail("extract: " + failure);
    if (!problem.found) return 0;
    // Pushes out the printed paths before the damage message goes to stderr, so the two appear in
    // order when they share a terminal.
    std::fflush(stdout);
    return fail("extract: " + damage_report(path, problem) + "; what could be read was written");
}
