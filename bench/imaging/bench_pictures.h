#pragma once
// Synthetic photo-like inputs for the imaging benchmarks.
#include <cstdint>
#include <vector>

#include "giflib_support.h"
#include "imaging/raster.h"

// Smooth colour fields with fine grain, as RGB samples (3 bytes a pixel, top row first).
std::vector<uint8_t> photo_rgb(uint32_t width, uint32_t height, uint32_t seed);
// The same content as a Raster (bottom row first, blue, green, red, 0).
Raster photo_raster(uint32_t width, uint32_t height, uint32_t seed);
// The same content stored as a camera would, by our encoder at level 60 (optimised).
std::vector<uint8_t> photo_jpeg(uint32_t width, uint32_t height, uint32_t seed);
// `frames` photo-like frames quantised to one 256-colour table (3-3-2 bits of red, green, blue).
GifRecipe photo_gif(uint32_t width, uint32_t height, uint32_t frames);
