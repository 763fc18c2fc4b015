#pragma once
// Adding frames after the selected one and deleting the selected frame, keeping the hotlinks, the
// layout counts, the decoded pictures and the selection in step with the frame list. No window
// code, so that the Animation tab and `zpk add-frames` write the same project for one import.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "imaging/raster_cache.h"
#include "model/records.h"

// The selection after the only frame was deleted: above every frame index.
constexpr uint32_t NO_FRAME = 0xFFFFFFFF;

// What one chosen file gave.
struct FileImport {
    std::string path;
    uint32_t frames_added = 0;
    int status = 0;         // 0, IMPORT_CUT_SHORT, or the failure that ended the import
    bool skipped = false;   // the name says none of JPEG, GIF, PNG, WebP
};

struct ImportOutcome {
    int status = 0;   // the first failure, 0 when none
    bool cancelled = false;
    std::vector<FileImport> files;   // those tried, in order
};

// Asked after each file with the number of files done; false cancels the files not yet tried.
using ImportProgress = std::function<bool(size_t files_done)>;

// Imports the files in order, the first frame of each right after the selected frame (which then
// selects it). Stops at the first failure or when `progress` cancels; the frames imported so far
// stay and the layout block follows them. `cache` entries are renumbered with their frames.
ImportOutcome import_frame_files(Document* doc, const std::vector<std::string>& paths, uint32_t* selected,
                                 RasterCache* cache, const ImportProgress& progress = {});

// Deletes the selected frame when there is one: its hotlinks go, later hotlinks and cache entries
// move back, the layout counts follow, and the selection moves back when it was the last frame
// (NO_FRAME after the only one). Returns 4 without file information, else 0.
int delete_selected_frame_of(Document* doc, uint32_t* selected, RasterCache* cache);

// The layout block the grid works from, made when frames exist without one: a single track.
int layout_ensure(Document* doc);

// One sentence for a file that could not be imported, or not whole (its name first);
// `frames_added` is what a file that stopped early gave.
std::string import_failure(const std::string& path, int status, uint32_t frames_added = 0);
