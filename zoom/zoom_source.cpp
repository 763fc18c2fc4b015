#include "zoom/zoom_source.h"

#include <cstring>

#include "imaging/gif_decoder.h"
#include "imaging/image_decode.h"
#include "imaging/jpeg_codec.h"

uint32_t zoom_file_kind(const char* name) {
    auto has = [name](const char* part) { return std::strstr(name, part) != nullptr; };
    uint32_t kind = ZOOM_FILE_GIF;
    if (has(".jpg") || has(".JPG")) kind |= ZOOM_FILE_JPEG;
    if ((has(".bmp") || has(".BMP")) && !has(".gif") && !has(".GIF")) kind |= ZOOM_FILE_BMP;
    if (has(".png") || has(".PNG") || has(".webp") || has(".WEBP")) kind |= ZOOM_FILE_PNG_WEBP;
    return kind;
}

bool zoom_decode_picture(std::span<const uint8_t> bytes, uint32_t kind, Raster* picture) {
    raster_release(picture);
    if (kind & ZOOM_FILE_BMP) return false;
    if (kind & ZOOM_FILE_JPEG) {
        decode_jpeg(bytes.data(), bytes.size(), picture);
    } else if (kind & ZOOM_FILE_PNG_WEBP) {
        decode_image(bytes, picture);
    } else {
        int frames = 0;
        decode_gif(bytes.data(), bytes.size(), picture, &frames);
    }
    // Decoders may leave a partial picture behind on failure; judge by the pixels, as callers do.
    if (!raster_has_picture(*picture)) {
        raster_release(picture);
        return false;
    }
    return true;
}
