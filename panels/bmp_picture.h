#pragma once
// A BMP file's picture (a thumbnail of an old project may be one): the 14-byte file header, then
// a device-independent bitmap read by the bounded reader the resources use.
#include <cstdint>
#include <span>

#include "imaging/raster.h"

// True when `raster` received the picture; false for anything the reader refuses.
bool decode_bmp_picture(std::span<const uint8_t> bytes, Raster* raster);
