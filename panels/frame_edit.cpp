#include "panels/frame_edit.h"

#include <algorithm>

#include "imaging/jpeg_codec.h"
#include "model/animation_grid.h"
#include "model/document.h"
#include "model/hotlinks.h"
#include "model/media.h"
#include "model/status.h"
#include "panels/frame_import.h"

namespace {

uint32_t animation_frames(const Document* doc) {
    return static_cast<uint32_t>(std::max(frame_total(doc, MEDIA_ANIMATION), 0));
}

// Moves the file's first frame (index n) behind the selection; the hotlinks and pictures of the
// frames it passes shift up by one. Only that first frame moves: the further frames a GIF gave
// stay at the end.
void place_after_selection(Document* doc, uint32_t n, uint32_t* selected, RasterCache* cache) {
    if (*selected >= n) return;   // empty animation or no selection: the frame stays at the end
    if (*selected == n - 1) {
        *selected = n;
        return;
    }
    const uint32_t to = *selected + 1;
    if (frame_move(doc, MEDIA_ANIMATION, int(n), int(to)) != STATUS_OK) return;
    hotlinks_follow_frame_move(doc, MEDIA_ANIMATION, n, to);
    raster_cache_move(cache, MEDIA_ANIMATION, n, to);
    *selected = to;
}

}   // namespace

ImportOutcome import_frame_files(Document* doc, const std::vector<std::string>& paths, uint32_t* selected,
                                 RasterCache* cache, const ImportProgress& progress) {
    ImportOutcome outcome;
    for (const std::string& path : paths) {
        if (progress && !progress(outcome.files.size())) {
            outcome.cancelled = true;
            break;
        }
        FileImport& file = outcome.files.emplace_back();
        file.path = path;
        if (image_file_kind(path.c_str()) == IMAGE_FILE_OTHER) {
            file.skipped = true;
            continue;
        }
        const uint32_t before = animation_frames(doc);
        file.status = import_frame_file(doc, path.c_str(), before);
        file.frames_added = animation_frames(doc) - before;
        // Note: a GIF that failed half-way keeps the frames it gave; they are placed and counted
        // like any others before the import stops.
        if (file.frames_added > 0) place_after_selection(doc, before, selected, cache);
        layout_follow_frames(doc, MEDIA_ANIMATION);
        if (file.status != STATUS_OK && file.status != IMPORT_CUT_SHORT) {
            outcome.status = file.status;
            break;
        }
    }
    layout_ensure(doc);
    return outcome;
}

int delete_selected_frame_of(Document* doc, uint32_t* selected, RasterCache* cache) {
    const uint32_t n = animation_frames(doc);
    if (*selected >= n) return STATUS_OK;
    if (frame_delete(doc, MEDIA_ANIMATION, int(*selected)) != STATUS_OK) return STATUS_OK;
    hotlinks_follow_frame_delete(doc, MEDIA_ANIMATION, *selected, n);
    raster_cache_drop_frame(cache, MEDIA_ANIMATION, *selected);
    if (*selected == n - 1) *selected = n == 1 ? NO_FRAME : *selected - 1;
    layout_follow_frames(doc, MEDIA_ANIMATION);
    return STATUS_OK;
}

int layout_ensure(Document* doc) {
    if (!media_find(doc, SUBTYPE_DATA, MEDIA_ANIMATION) || !media_layout(doc, MEDIA_ANIMATION).empty())
        return STATUS_OK;
    const uint32_t frames = animation_frames(doc);
    return layout_store(doc, MEDIA_ANIMATION, {frames, LAYOUT_SINGLE_TRACK, static_cast<uint16_t>(frames), 1, 1});
}

std::string import_failure(const std::string& path, int status, uint32_t frames_added) {
    switch (status) {
    case STATUS_FILE_ERROR: return path + ": cannot be opened or read whole";
    case STATUS_NO_MEMORY: return path + ": no picture could be decoded from it";
    case IMPORT_CUT_SHORT:
        return path + ": " + std::to_string(frames_added) + (frames_added == 1 ? " frame came" : " frames came") +
               "; the rest of the file could not be read";
    case IMPORT_TOO_WIDE:
        return path + ": its picture (a GIF's frames side by side) is wider or taller than a JPEG picture can be (" +
               std::to_string(JPEG_MAX_SIDE) + " pixels)";
    default: return path + ": " + status_message(status);
    }
}
