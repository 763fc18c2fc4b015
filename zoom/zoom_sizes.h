#pragma once
// The size of the images a zoom run makes: the choices the size dialog offers, as a plain record.
#include <cstddef>
#include <cstdint>
#include <span>

#include "zoom/zoom_plan.h"

enum ZoomSizeChoice : uint8_t {
    ZOOM_SIZE_LARGEST = 0,     // the rectangle with the largest area
    ZOOM_SIZE_SMALLEST = 1,    // the one with the smallest area
    ZOOM_SIZE_APPLET = 2,      // the project's applet size
    ZOOM_SIZE_ORIGINAL = 3,    // the source picture's size
    ZOOM_SIZE_ARBITRARY = 4,   // typed width and height
    ZOOM_SIZE_NONE = 5,        // every image keeps its own step's size
};

// resize clear: no resizing; else every image becomes width x height (each at least 1).
struct ZoomImageSize {
    bool resize = false;
    uint32_t width = 0;
    uint32_t height = 0;
};

// What the choices are worked out from.
struct ZoomSizeInputs {
    std::span<const ZoomRectangle> rectangles;
    uint32_t picture_width = 0, picture_height = 0;
    uint32_t applet_width = 0, applet_height = 0;
    uint32_t arbitrary_width = 0, arbitrary_height = 0;
};

// Index of the rectangle with the largest (smallest) area, the first one on equal areas; 0 when
// there is none.
size_t zoom_largest_rectangle(std::span<const ZoomRectangle> rectangles);
size_t zoom_smallest_rectangle(std::span<const ZoomRectangle> rectangles);

// The size a choice gives. A side of 0 (an applet size of 0 from a loaded file, say) becomes 1.
ZoomImageSize zoom_image_size(ZoomSizeChoice choice, const ZoomSizeInputs& inputs);

// The arbitrary-size edits' correction of a typed side: 0 becomes 1, 10000 and above 9999.
uint32_t zoom_clamp_arbitrary_side(int64_t typed);
