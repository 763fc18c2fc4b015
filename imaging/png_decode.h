#pragma once
// PNG files into a Raster through libpng, transparent pixels shown on white as on a white page.
#include <cstddef>
#include <cstdint>

#include "imaging/raster.h"

// Decodes a whole PNG file into `raster` (its old pixels released). Returns 0, or 1 on any
// failure: not a PNG, damage libpng rejects, a pixel block past `max_bytes` or not to be had.
int decode_png_within(const uint8_t* data, size_t length, Raster* raster, uint64_t max_bytes);
