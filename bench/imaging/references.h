#pragma once
// Independent implementations of the jobs our imaging code does, written as each library's
// documentation shows them (or, for the box filter, as plainly as the arithmetic reads), never
// through our own code: the yardsticks of imaging_bench.
#include <cstddef>
#include <cstdint>
#include <vector>

// giflib's sequential reading (DGifGetRecordType, DGifGetImageDesc, DGifGetLine into one reused
// row) of a GIF whose images are full frames, not interlaced, each row mapped through its colour
// table into blue, green, red, 0 pixels: the frames one under the other, top row first, in a
// block the caller allocated once (images x width x height x 4 bytes); false when giflib fails.
bool giflib_decode_to_strip(const std::vector<uint8_t>& data, uint8_t* strip);

// libjpeg-turbo decoding a stream into a top-down buffer of blue, green, red, X pixels, the
// buffer allocated once by the caller (width x height x 4 bytes); X is 255 as the library leaves
// it, or 0 after a clearing pass over each batch of rows.
void libjpeg_decode_bgrx(const std::vector<uint8_t>& stream, uint8_t* pixels, bool clear_fourth_byte);

// libjpeg-turbo encoding a buffer of blue, green, red, X pixels, its rows top-down or bottom-up,
// at the given quality, optimised, into a block allocated once by the caller; returns the
// stream's length.
size_t libjpeg_encode_bgrx(const uint8_t* pixels, uint32_t width, uint32_t height, int quality, bool bottom_up,
                           std::vector<uint8_t>* out);

// An exact box filter of 4-channel pixels from sw x sh to tw x th (each side no larger): every
// target sample is the area-weighted sum of the source samples it covers, divided by the area.
void box_filter(const uint8_t* source, uint32_t sw, uint32_t sh, uint8_t* target, uint32_t tw, uint32_t th);
