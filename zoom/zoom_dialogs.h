#pragma once
// The zoom editor's two modal dialogs: "Enter Zoom Frames" for one rectangle's settings and
// "Set Zoom Image Sizes" for the size of the images a generation makes.
#include <optional>

#include "shell/app_state.h"
#include "zoom/zoom_sizes.h"

// What "Enter Zoom Frames" answers for one rectangle; not confirmed on Cancel.
struct ZoomFramesAnswer {
    bool confirmed = false;
    uint16_t frames = 0;
    uint8_t progression = 0;   // 0 linear, 1 geometric, 2 trigonometric
    uint8_t level = 0;         // JPEG compression level
};

constexpr int ZOOM_FRAMES_TEMPLATE = 129;
constexpr int ZOOM_SIZES_TEMPLATE = 130;

// Asks for a rectangle's intermediate images, progression and JPEG level, starting from these
// (0 frames shows as 1); not confirmed on Cancel.
ZoomFramesAnswer ask_zoom_frames(AppState* app, unsigned frames, unsigned progression, unsigned level);
// The deferred check of a typed field, and the clicks, of the open "Enter Zoom Frames".
void zoom_frames_command(AppState* app, int control_id);
// The deferred notifications of the open "Enter Zoom Frames" reach zoom_frames_command.
bool route_zoom_frames(AppState* app, WindowHandle dialog, int control_id);

// Asks for the image size with `choice` selected and width x height in the arbitrary-size
// fields; none on Cancel.
std::optional<ZoomImageSize> ask_zoom_image_size(AppState* app, ZoomSizeChoice choice, uint32_t width, uint32_t height);
// Asks with the largest rectangle's size offered and keeps the answer in the editor's target
// size; none on Cancel.
std::optional<ZoomImageSize> choose_zoom_image_size(AppState* app);
void zoom_sizes_command(AppState* app, int control_id);
// The deferred notifications of the open "Set Zoom Image Sizes" reach zoom_sizes_command.
bool route_zoom_sizes(AppState* app, WindowHandle dialog, int control_id);
