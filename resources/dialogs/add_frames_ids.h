#pragma once
// Control ids of dialog template 128, Add/Create Animation Frames: its template, its panel and the
// tests address the controls by these names only.

namespace add_frames_ids {
enum Control : int {
    IMPORT_IMAGE_FILES = 1056,
    CREATE_ZOOM_SEQUENCES = 1057,
    IMPORT_AVI_FILE = 1058,
};
}   // namespace add_frames_ids
