#pragma once
// Zoom rectangles and the step plan: which part of the source picture each generated image shows.
// The plan is worked out whole before any image is made (the geometric progression carries its
// rectangle from step to step), so that images can then be made in any order.
#include <cstdint>
#include <span>
#include <vector>

#include "zoom/zoom_status.h"

enum ZoomProgression : uint8_t { ZOOM_LINEAR = 0, ZOOM_GEOMETRIC = 1, ZOOM_TRIGONOMETRIC = 2 };

// One zoom rectangle in source-picture pixels from the top-left corner, right and bottom excluded.
struct ZoomRectangle {
    uint32_t left = 0;
    uint32_t right = 0;
    uint32_t top = 0;
    uint32_t bottom = 0;
    uint16_t frames = 1;   // intermediate images
    uint8_t progression = ZOOM_TRIGONOMETRIC;
    uint8_t level = 75;   // JPEG compression level
};

inline constexpr uint32_t ZOOM_MAX_RECTANGLES = 100;
inline constexpr uint16_t ZOOM_MAX_FRAMES = 99;
inline constexpr uint8_t ZOOM_MIN_LEVEL = 5, ZOOM_MAX_LEVEL = 95;
// A rectangle needs more than this many pixels on each side.
inline constexpr uint32_t ZOOM_SMALLEST_SIDE = 3;
// Steps past a rectangle's own images are black squares of this side.
inline constexpr uint32_t ZOOM_PAD_SIDE = 50;
// What a newly drawn rectangle starts with.
inline constexpr ZoomRectangle ZOOM_NEW_RECTANGLE{};

// One image to make: the part of the picture it shows, or a black pad.
struct ZoomStep {
    uint32_t rectangle = 0;   // index in the table, also the frame's tag
    uint32_t step = 0;        // column, 0 = the whole picture
    bool pad = false;
    uint32_t left = 0, top = 0, right = 0, bottom = 0;
    uint8_t level = 0;
};

// Every step of every rectangle, rectangle by rectangle in table order, `columns` steps each.
struct ZoomPlan {
    uint32_t columns = 0;
    std::vector<ZoomStep> steps;
};

// Steps per rectangle: the whole picture, the intermediate images and the rectangle itself, of
// the rectangle with the most; shorter ones are padded to it so that the tracks form a grid.
uint32_t zoom_plan_columns(std::span<const ZoomRectangle> rectangles);
// Why a rectangle cannot be used on a width x height picture, or ZOOM_OK.
ZoomStatus zoom_check_rectangle(uint32_t width, uint32_t height, const ZoomRectangle& rectangle);
// The plan for up to ZOOM_MAX_RECTANGLES valid rectangles; the first problem found otherwise, with
// its rectangle's index in *bad_rectangle when given.
ZoomStatus zoom_plan(uint32_t width, uint32_t height, std::span<const ZoomRectangle> rectangles, ZoomPlan* plan,
                     uint32_t* bad_rectangle = nullptr);

// The corrections the frames and level edits make to what was typed.
uint16_t zoom_clamp_frames(int64_t typed);
uint8_t zoom_clamp_level(int64_t typed);
