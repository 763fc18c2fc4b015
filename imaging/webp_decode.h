#pragma once
// WebP files into a Raster through libwebp, transparent pixels shown on white as on a white page.
#include <cstddef>
#include <cstdint>

#include "imaging/raster.h"

// Decodes a whole WebP file into `raster` (its old pixels released): a still picture, or the
// first frame of an animation as a browser first shows it. Returns 0, or 1 on any failure: not a
// WebP, damage libwebp rejects, a pixel block past `max_bytes` or not to be had.
int decode_webp_within(const uint8_t* data, size_t length, Raster* raster, uint64_t max_bytes);
