#pragma once
// GIF87a/GIF89a decoding into one Raster that holds every frame of the file side by side: a
// horizontal strip of equally sized frames, the first on the left; or the same frames one at a
// time in one reused frame-sized Raster, for callers that take them in turn. Each frame is what a
// browser shows: its image drawn over the frame before as the graphic control says (disposal,
// transparency), on a white page where nothing has been drawn.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "imaging/raster.h"

// Returns 0 when the file was read to its end (the trailer, or the end of the data where a block
// would start), 1 when decoding ended any other way (a file without images leaves `raster`
// untouched), 2 when the pixel block cannot be had (or would pass RASTER_MAX_BYTES).
// `frame_count`, when given, is set to 0 first and then counts the images whose data reached the
// end code or the block terminator. The strip keeps every frame decoded before a stop. A Raster
// that already has a block of the strip's size is decoded into without a new one.
int decode_gif(const uint8_t* data, size_t length, Raster* raster, int* frame_count);

// decode_gif with a ceiling of its own for the pixel block (fuzzing keeps every run small with
// it), also telling how many frames the strip holds (decoded or not) when `strip_frames` is given.
int decode_gif_within(const uint8_t* data, size_t length, Raster* raster, int* frame_count, uint64_t max_bytes,
                      uint32_t* strip_frames = nullptr);

// Called with the canvas holding frame `index` (from 0) once its image reached the end code; the
// canvas is only lent until the call returns. Returning false ends decoding.
using GifFrameSink = std::function<bool(const Raster& canvas, uint32_t index)>;

// The frames decode_gif_within would put side by side, one at a time in one reused frame-sized
// `canvas` (the same pixels, without the memory of the whole strip). The ceiling applies to the
// canvas. `frame_count` counts the frames the sink took; the result is decode_gif's, and 1 when
// the sink ended decoding.
int decode_gif_frames(const uint8_t* data, size_t length, Raster* canvas, int* frame_count, uint64_t max_bytes,
                      const GifFrameSink& sink);
