#pragma once
// Writes pictures as PNG files' bytes: 8-bit RGBA, no interlace, every row with filter 0, one
// zlib-compressed IDAT chunk. Used where the tool hands pictures to other programs (the desktop's
// icon theme), never to read anything.
#include <cstdint>
#include <span>
#include <vector>

// `rgba` holds `height` rows of `width` pixels, top row first, 4 bytes a pixel (red, green, blue,
// alpha without premultiplication). Empty when a side is 0, the picture passes 1 GiB, `rgba` is
// shorter than the picture or compression fails.
std::vector<uint8_t> png_encode_rgba(std::span<const uint8_t> rgba, uint32_t width, uint32_t height);
