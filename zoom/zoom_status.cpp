/*
 * Turns a ZoomStatus into a sentence for the user through a single switch; the results are string
 * literals, so a caller may keep the pointer and must not free it.
 */
#include "zoom/zoom_status.h"

const char* zoom_status_message(ZoomStatus status) {
    // With no default case, a compiler that checks enum switches can report an enumerator added
    // without a sentence.
    switch (status) {
    case ZOOM_OK: return "done";
    case ZOOM_NO_DOCUMENT: return "there is no project to add the zoom frames to";
    case ZOOM_NO_PICTURE: return "No picture: the file could not be read as JPEG, GIF, PNG or WebP.";
    case ZOOM_TOO_MANY_RECTANGLES: return "At most 100 zoom rectangles can be drawn.";
    case ZOOM_RECTANGLE_OUTSIDE: return "the zoom rectangle reaches outside the picture";
    case ZOOM_RECTANGLE_TOO_SMALL: return "each side of a zoom rectangle must be more than 3 pixels";
    case ZOOM_BAD_FRAMES: return "the number of intermediate zoom frames must be 1 to 99";
    case ZOOM_BAD_PROGRESSION: return "the progression must be linear, geometric or trigonometric";
    case ZOOM_BAD_LEVEL: return "the JPEG compression level must be 5 to 95";
    case ZOOM_OUT_OF_MEMORY: return "Out of Memory! Aborting Zoom operation. Use a smaller source image.";
    case ZOOM_TOO_LARGE_FOR_FILE:
        return "The zoom frames would not fit in a project file (its frame list is limited to 4 GiB). Use fewer "
               "frames or a smaller image size.";
    case ZOOM_ENCODE_FAILED: return "A zoom frame could not be encoded as JPEG; nothing was added.";
    case ZOOM_CANCELLED: return "Zoom generation was cancelled; nothing was added.";
    }
    // Reached when an int cast to ZoomStatus matches no enumerator, such as 13, one past
    // ZOOM_CANCELLED, so the result is never null.
    return "unknown zoom error";
}
