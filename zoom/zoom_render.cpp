/*
 * Makes one planned image: works out its pixel bytes, holds them against the ceiling before any
 * pixels are made, then scales the crop or takes the black pad and encodes the result. The rasters
 * stay in the caller's workspace between calls, so two threads must not share one at the same
 * time.
 */
#include "zoom/zoom_render.h"

#include <cstdlib>

#include "imaging/raster_scale.h"

namespace {

// The pad is made once per workspace; it never changes.
const Raster* black_pad(ZoomWorkspace* workspace) {
    Raster& pad = workspace->pad;
    if (!pad.pixels) {
        const uint64_t bytes = raster_block_size(ZOOM_PAD_SIDE, ZOOM_PAD_SIDE, 4);
        // Zeroed memory is already black. The sizes are set only once the block is there, so after
        // a failure the next pad step simply tries again.
        pad.pixels.reset(static_cast<uint8_t*>(std::calloc(bytes, 1)));
        if (!pad.pixels) return nullptr;
        pad.width = pad.height = ZOOM_PAD_SIDE;
        pad.bytes_per_pixel = 4;
    }
    return &pad;
}

}   // namespace

uint64_t zoom_step_pixel_bytes(const ZoomStep& step, const ZoomImageSize& size) {
    // Tested before resize: a pad keeps its own side even when the other images are scaled.
    if (step.pad) return raster_block_size(ZOOM_PAD_SIDE, ZOOM_PAD_SIDE, 4);
    if (size.resize) return raster_block_size(size.width, size.height, 4);
    return raster_block_size(step.right - step.left, step.bottom - step.top, 4);
}

ZoomStatus zoom_render_step(const Raster& source, const ZoomStep& step, const ZoomImageSize& size,
                            uint64_t max_pixel_bytes, ZoomEncoder encoder, ZoomWorkspace* workspace, ZoomJpeg* jpeg) {
    const uint64_t bytes = zoom_step_pixel_bytes(step, size);
    if (bytes == 0 || bytes > max_pixel_bytes) return ZOOM_OUT_OF_MEMORY;
    const Raster* picture = nullptr;
    if (step.pad) {
        picture = black_pad(workspace);
        if (!picture) return ZOOM_OUT_OF_MEMORY;
    } else {
        const RasterRegion region = raster_region(source, step.left, step.top, step.right, step.bottom);
        if (!region.bottom_row) return ZOOM_NO_PICTURE;
        // Without resizing the crop itself is the image: a copy of exactly the region's size.
        const uint32_t width = size.resize ? size.width : region.width;
        const uint32_t height = size.resize ? size.height : region.height;
        if (raster_resize_region(region, &workspace->frame, width, height) != 0) return ZOOM_OUT_OF_MEMORY;
        picture = &workspace->frame;
    }
    uint8_t* out = nullptr;
    uint32_t length = 0;
    const int status = encoder(picture, &out, &length, step.level, true, false);
    // Owned before the status is looked at, so a block left by a failing encoder is freed too, and
    // an earlier image in jpeg is replaced.
    jpeg->bytes.reset(out);
    jpeg->length = length;
    if (status != 0 || !out) {
        jpeg->bytes.reset();
        jpeg->length = 0;
        return ZOOM_ENCODE_FAILED;
    }
    return ZOOM_OK;
}
