#pragma once
// Control ids of template 129, Enter Zoom Frames: the template, the dialog and its tests name the
// controls from here.
namespace zoom_frames_ids {
enum Control : int {
    FIELD = 1059,
    LINEAR = 1060,
    GEOMETRIC = 1061,
    TRIGONOMETRIC = 1062,
    LEVEL_FIELD = 1063,
    // Beside each field: its range, and what a typed number outside it was held to.
    FIELD_NOTE = 1072,
    LEVEL_NOTE = 1073,
};
}   // namespace zoom_frames_ids
