#pragma once
// Making one image of the plan: cut its part of the source picture, scale it, encode it as JPEG.
#include <cstdint>
#include <memory>

#include "imaging/raster.h"
#include "zoom/zoom_plan.h"
#include "zoom/zoom_sizes.h"
#include "zoom/zoom_status.h"

// The encoder's shape (encode_jpeg's); tests put a failing one in its place.
using ZoomEncoder = int (*)(const Raster* raster, uint8_t** out_bytes, uint32_t* out_length, int compression_level,
                            bool optimize, bool force_baseline);

// A JPEG stream in a malloc'd block, as the encoder hands it over.
struct ZoomJpeg {
    std::unique_ptr<uint8_t[], FreeBlock> bytes;
    uint32_t length = 0;
};

// Pixel blocks one thread keeps from step to step: a fresh block of many megabytes for every
// image would pay its page faults each time.
struct ZoomWorkspace {
    Raster frame;
    Raster pad;
};

// Pixel bytes a step's image needs (0 for one that cannot be had at all).
uint64_t zoom_step_pixel_bytes(const ZoomStep& step, const ZoomImageSize& size);

// Makes the step's image from `source` into `jpeg`. The part of the picture is scaled straight
// from where it lies in the source. ZOOM_OUT_OF_MEMORY when the image's block would pass
// `max_pixel_bytes` or cannot be had, ZOOM_ENCODE_FAILED when the encoder fails.
ZoomStatus zoom_render_step(const Raster& source, const ZoomStep& step, const ZoomImageSize& size,
                            uint64_t max_pixel_bytes, ZoomEncoder encoder, ZoomWorkspace* workspace, ZoomJpeg* jpeg);
