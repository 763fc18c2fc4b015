/*
 * Picks a decoder by the leading bytes and runs it on an emptied raster. The decoders' status
 * codes are ignored and the raster itself decides success, so a GIF that stops after some frames
 * still yields its strip.
 */
#include "imaging/image_decode.h"

#include <cstring>

#include "imaging/gif_decoder.h"
#include "imaging/jpeg_codec.h"
#include "imaging/png_decode.h"
#include "imaging/webp_decode.h"

ImageSignature image_signature(std::span<const uint8_t> bytes) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "GIF8", 4) == 0) return SIGNATURE_GIF;
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) return SIGNATURE_JPEG;
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), "\x89PNG\r\n\x1A\n", 8) == 0) return SIGNATURE_PNG;
    // Bytes 4 to 7 hold the RIFF size, which differs from file to file and is not compared.
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
        std::memcmp(bytes.data() + 8, "WEBP", 4) == 0)
        return SIGNATURE_WEBP;
    return SIGNATURE_UNKNOWN;
}

bool decode_image(std::span<const uint8_t> bytes, Raster* raster) {
    // Must come first: pixels left from an earlier picture would otherwise make the final test
    // succeed for unknown bytes.
    raster_release(raster);
    switch (image_signature(bytes)) {
    case SIGNATURE_GIF: decode_gif(bytes.data(), bytes.size(), raster, nullptr); break;
    case SIGNATURE_JPEG: decode_jpeg(bytes.data(), bytes.size(), raster); break;
    case SIGNATURE_PNG: decode_png_within(bytes.data(), bytes.size(), raster, RASTER_MAX_BYTES); break;
    case SIGNATURE_WEBP: decode_webp_within(bytes.data(), bytes.size(), raster, RASTER_MAX_BYTES); break;
    case SIGNATURE_UNKNOWN: break;
    }
    return raster_has_picture(*raster);
}
