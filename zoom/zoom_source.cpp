#include "zoom/zoom_source.h"

#include "imaging/image_decode.h"

bool zoom_decode_picture(std::span<const uint8_t> bytes, Raster* picture) {
    // Decoders may leave a partial picture behind on failure; judge by the pixels, as callers do.
    if (decode_image(bytes, picture) && raster_has_picture(*picture)) return true;
    raster_release(picture);
    return false;
}
