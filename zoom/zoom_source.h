#pragma once
// The source picture of a zoom run, read from an image file the way the zoom editor imports it.
#include <cstdint>
#include <span>

#include "imaging/raster.h"

// Decodes the file's bytes by what they are, whatever the file is called: JPEG, GIF (a GIF of
// several images gives its strip), PNG or WebP. False, with no picture, when nothing could be
// decoded, as for a BMP or a text file.
bool zoom_decode_picture(std::span<const uint8_t> bytes, Raster* picture);
