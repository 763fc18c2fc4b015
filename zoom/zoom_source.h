#pragma once
// The source picture of a zoom run, read from an image file the way the zoom editor imports it.
#include <cstdint>
#include <span>

#include "imaging/raster.h"

// Told by the file name: bit 0 a JPEG name (".jpg", ".JPG"); bit 1 a BMP name (".bmp", ".BMP" and
// neither ".gif" nor ".GIF"), which is not decoded; bit 2 a PNG or WebP name (".png", ".PNG",
// ".webp", ".WEBP"); 0 anything else, read as GIF.
enum ZoomFileKind : uint32_t { ZOOM_FILE_GIF = 0, ZOOM_FILE_JPEG = 1, ZOOM_FILE_BMP = 2, ZOOM_FILE_PNG_WEBP = 4 };
uint32_t zoom_file_kind(const char* name);

// Decodes the file's bytes by its kind (a GIF of several images gives its strip). False, with no
// picture, when nothing could be decoded.
bool zoom_decode_picture(std::span<const uint8_t> bytes, uint32_t kind, Raster* picture);
