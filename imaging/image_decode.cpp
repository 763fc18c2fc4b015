#include "imaging/image_decode.h"

#include <cstring>

#include "imaging/gif_decoder.h"
#include "imaging/jpeg_codec.h"

ImageSignature image_signature(std::span<const uint8_t> bytes) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "GIF8", 4) == 0) return SIGNATURE_GIF;
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) return SIGNATURE_JPEG;
    return SIGNATURE_UNKNOWN;
}

bool decode_image(std::span<const uint8_t> bytes, Raster* raster) {
    raster_release(raster);
    switch (image_signature(bytes)) {
    case SIGNATURE_GIF: decode_gif(bytes.data(), bytes.size(), raster, nullptr); break;
    case SIGNATURE_JPEG: decode_jpeg(bytes.data(), bytes.size(), raster); break;
    case SIGNATURE_UNKNOWN: break;
    }
    return raster_has_picture(*raster);
}
