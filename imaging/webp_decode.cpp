/*
 * Turns WebP bytes into bottom-up rows of four-byte pixels and then flattens their alpha onto
 * white. The bitstream features choose the path: a still is written by libwebp straight into the
 * raster's block, while an animation's first frame is copied out of a canvas the decoder owns.
 * Both paths get their block under the same byte limit, and a failure in either ends in one shared
 * release, so the helpers may leave the raster half set.
 */
#include "imaging/webp_decode.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <cstring>

#include "imaging/pixel_rows.h"

namespace {

// When the allocation fails, the dimensions are already set beside null pixels, so the caller must
// release the raster.
bool take_block(Raster* raster, uint32_t width, uint32_t height, uint64_t max_bytes) {
    const uint64_t bytes = raster_block_size(width, height, 4);
    if (bytes == 0 || bytes > max_bytes) return false;
    raster->pixels.reset(raster_block_alloc(bytes));
    raster->width = width;
    raster->height = height;
    raster->bytes_per_pixel = 4;
    return raster->pixels != nullptr;
}

bool decode_still(const uint8_t* data, size_t length, const WebPBitstreamFeatures& features, Raster* raster,
                  uint64_t max_bytes) {
    if (!take_block(raster, features.width, features.height, max_bytes)) return false;
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) return false;
    config.options.flip = 1;   // bottom row first, as a Raster lies
    config.output.colorspace = MODE_BGRA;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = raster->pixels.get();
    // Rows are packed without padding: 100 x 50 pixels give a stride of 400 and a size of 20000.
    config.output.u.RGBA.stride = static_cast<int>(raster->width * 4);
    config.output.u.RGBA.size = size_t{raster->width} * raster->height * 4;
    const bool decoded = WebPDecode(data, length, &config) == VP8_STATUS_OK;
    WebPFreeDecBuffer(&config.output);   // external memory: frees only the decoder's own
    return decoded;
}

// Note: an animation gives its first frame, composited on its canvas as a browser first shows
// it; the project keeps one picture per WebP file.
bool decode_first_frame(const uint8_t* data, size_t length, Raster* raster, uint64_t max_bytes) {
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) return false;
    // Same unpremultiplied byte order as the still path, so one closing pass over the rows serves
    // both.
    options.color_mode = MODE_BGRA;
    options.use_threads = 0;
    const WebPData file{data, length};
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&file, &options);
    if (!decoder) return false;
    WebPAnimInfo info;
    uint8_t* canvas = nullptr;
    int timestamp = 0;
    // The order matters: the info supplies the canvas size for the block, and no frame is decoded
    // unless the block was had.
    const bool decoded = WebPAnimDecoderGetInfo(decoder, &info) &&
                         take_block(raster, info.canvas_width, info.canvas_height, max_bytes) &&
                         WebPAnimDecoderGetNext(decoder, &canvas, &timestamp);
    if (decoded)   // the canvas lies top row first
        for (uint32_t y = 0; y < raster->height; ++y)
            std::memcpy(raster_row(*raster, raster->height - 1 - y), canvas + size_t{y} * raster->width * 4,
                        size_t{raster->width} * 4);
    // Frees the canvas too, so the rows must be copied before this; with height 3, canvas row 0
    // went to memory row 2.
    WebPAnimDecoderDelete(decoder);
    return decoded;
}

}   // namespace

int decode_webp_within(const uint8_t* data, size_t length, Raster* raster, uint64_t max_bytes) {
    raster_release(raster);
    WebPBitstreamFeatures features;
    if (!data || WebPGetFeatures(data, length, &features) != VP8_STATUS_OK) return 1;
    const bool decoded = features.has_animation ? decode_first_frame(data, length, raster, max_bytes)
                                                : decode_still(data, length, features, raster, max_bytes);
    if (!decoded) {
        raster_release(raster);
        return 1;
    }
    for (uint32_t y = 0; y < raster->height; ++y) bgra_on_white_row(raster_row(*raster, y), raster->width);
    return 0;
}
