#pragma once
// Pictures and stand-in encoders for the zoom tests.
#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

#include "imaging/raster.h"

// A width x height picture whose every pixel differs from its neighbours (blue = x, green = y,
// red mixes both), so that a misplaced row or column shows.
Raster pattern_picture(uint32_t width, uint32_t height);

// An "encoder" that keeps the raster as it was handed over: u32 width, u32 height (big-endian),
// then the pixel block, so that tests can read back exactly what would have been encoded.
int raw_encoder(const Raster* raster, uint8_t** out, uint32_t* length, int level, bool optimize, bool baseline);
struct RawImage {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> pixels;   // bottom row first, as in the raster
};
RawImage read_raw(std::span<const uint8_t> bytes);

// encode_jpeg, except that call number `failing_encoder_call` (counting `encoder_calls` from 1)
// fails.
extern std::atomic<int> failing_encoder_call;
extern std::atomic<int> encoder_calls;
int failing_encoder(const Raster* raster, uint8_t** out, uint32_t* length, int level, bool optimize, bool baseline);
