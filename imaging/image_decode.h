#pragma once
// Decoding a stored picture by what its bytes are, not by what the record around it claims: a
// frame list started by a GIF may hold JPEG frames after it, and the reverse.
#include <cstdint>
#include <span>

#include "imaging/raster.h"

enum ImageSignature { SIGNATURE_UNKNOWN, SIGNATURE_GIF, SIGNATURE_JPEG, SIGNATURE_PNG, SIGNATURE_WEBP };

// "GIF8" opens a GIF, FF D8 a JPEG stream, 89 "PNG" 0D 0A 1A 0A a PNG, "RIFF" and after the
// size "WEBP" a WebP.
ImageSignature image_signature(std::span<const uint8_t> bytes);
// Decodes the picture into `raster` (its old pixels released); true when it received pixels.
// A GIF gives the strip of its frames, a WebP animation its first frame.
bool decode_image(std::span<const uint8_t> bytes, Raster* raster);
