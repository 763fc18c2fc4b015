#pragma once
// Outcomes of zoom generation, each with one sentence for the user.

enum ZoomStatus : int {
    ZOOM_OK = 0,
    ZOOM_NO_DOCUMENT,   // no project, or one without file information
    ZOOM_NO_PICTURE,    // the source did not decode
    ZOOM_TOO_MANY_RECTANGLES,
    ZOOM_RECTANGLE_OUTSIDE,
    ZOOM_RECTANGLE_TOO_SMALL,
    ZOOM_BAD_FRAMES,
    ZOOM_BAD_PROGRESSION,
    ZOOM_BAD_LEVEL,
    ZOOM_OUT_OF_MEMORY,        // a picture block over the ceiling, or memory ran out
    ZOOM_TOO_LARGE_FOR_FILE,   // the frame list would pass the 32-bit record size
    ZOOM_ENCODE_FAILED,
    ZOOM_CANCELLED,
};

const char* zoom_status_message(ZoomStatus status);
