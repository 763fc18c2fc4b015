/*
 * Sets or removes a project's thumbnail. run_thumbnail changes the document in memory, brings the
 * applet size and the default transition into line with it, and saves last, so an image that
 * cannot be imported leaves the file alone.
 */
#include <cstdio>
#include <string>

#include "cli/args.h"
#include "cli/command.h"
#include "cli/project_edit.h"
#include "model/default_transition.h"
#include "model/media.h"
#include "panels/applet_size.h"
#include "panels/frame_edit.h"
#include "panels/frame_import.h"

extern const char* const thumbnail_usage =
    "usage: zpk thumbnail FILE.zpk IMAGE | zpk thumbnail FILE.zpk --delete\n"
    "Sets the thumbnail image as the tool's Thumbnail tab does: a name containing .jpg or .JPG is\n"
    "stored whole as JPEG; one containing .gif or .GIF is stored whole when it holds one image, and\n"
    "as one JPEG strip of all its frames (level 65) when it holds several; a .png/.PNG or .webp/.WEBP\n"
    "name is stored as JPEG (level 65, transparency on white). --delete removes the\n"
    "thumbnail. On any failure the project file stays as it was.";

int run_thumbnail(std::span<char*> args) {
    ParsedArgs parsed = parse_args(args, {}, {"--delete"});
    if (!parsed.error.empty()) return fail("thumbnail: " + parsed.error);
    const bool remove = parsed.has("--delete");
    // With --delete only the project is expected, so an image given as well is refused rather than
    // ignored.
    if (parsed.positional.size() != (remove ? 1u : 2u))
        return fail("thumbnail: give a project file and either one image or --delete");
    const std::string& path = parsed.positional[0];
    std::string error;
    auto doc = load_for_edit(path, &error);
    if (!doc) return fail("thumbnail: " + error);

    if (remove) {
        // A null file name asks for the removal.
        thumbnail_load_file(doc.get(), nullptr);
    } else {
        const std::string& image = parsed.positional[1];
        // Tested by name first, so that an unsuitable name gets its own message instead of an
        // import failure.
        if (image_file_kind(image.c_str()) == IMAGE_FILE_OTHER)
            return fail("thumbnail: " + image + ": the name contains none of .jpg, .gif, .png, .webp");
        if (int status = import_thumbnail_file(doc.get(), image.c_str()))
            return fail("thumbnail: " + import_failure(image, status) + "; " + path + " is left as it was");
    }
    RasterCache pictures;
    // This and the next call work from the new state of the thumbnail, so they must follow the
    // change, for a removal as well, and come before the save that writes their results.
    derive_applet_size(doc.get(), &pictures);
    transition_follow_thumbnail(doc.get());
    if (std::string failure = save_edited(doc.get(), path); !failure.empty()) return fail("thumbnail: " + failure);
    // doc->thumbnail is read only after an image was set; after a removal it must not be relied
    // on.
    if (remove)
        std::printf("thumbnail removed\n");
    else
        std::printf("thumbnail set: %zu bytes\n", doc->thumbnail->data.size());
    return 0;
}
