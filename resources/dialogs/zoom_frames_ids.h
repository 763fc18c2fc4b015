#pragma once
// Control ids of template 129, Enter Zoom Frames: the template, the dialog and its tests name the
// controls from here.
enum ZoomFramesId : int {
    ZOOM_FRAMES_FIELD = 1059,
    ZOOM_FRAMES_LINEAR = 1060,
    ZOOM_FRAMES_GEOMETRIC = 1061,
    ZOOM_FRAMES_TRIGONOMETRIC = 1062,
    ZOOM_FRAMES_LEVEL_FIELD = 1063,
    // Beside each field: its range, and what a typed number outside it was held to.
    ZOOM_FRAMES_FIELD_NOTE = 1072,
    ZOOM_FRAMES_LEVEL_NOTE = 1073,
};
