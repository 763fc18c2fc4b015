#pragma once
// JPEG streams in memory <-> Rasters, through the JPEG library and our memory managers.
#include <cstddef>
#include <cstdint>

#include "imaging/raster.h"

// Decodes a whole JPEG stream into `raster` (its old pixels are released). Returns 0, or 1 on any
// failure: not a JPEG stream, damage the library rejects, an empty block, a picture whose block
// would pass RASTER_MAX_BYTES, or components the library gives no colours for. CMYK and YCCK
// streams decode to the colours browsers show (Adobe's marker says the samples are inverted), and
// every stream turned as its EXIF orientation says, as browsers show it.
// A stream that ends early is not a failure: the library fills the missing rows.
int decode_jpeg(const uint8_t* data, size_t length, Raster* raster);

// decode_jpeg with a lower ceiling for the pixel block, so that fuzzing keeps every run small.
int decode_jpeg_within(const uint8_t* data, size_t length, Raster* raster, uint64_t max_bytes);

// The longest side a JPEG stream can hold.
inline constexpr uint32_t JPEG_MAX_SIDE = 65500;

// Encodes `raster` as a new JPEG stream in a malloc'd block (*out_bytes, *out_length bytes; the
// caller frees it). `compression_level` passes through the library's quality mapping twice, so a
// higher level compresses more (65 uses 60 % of the standard tables, 75 uses 100 %).
// Returns 0, or 1 with no block when the library fails (e.g. no memory for the output).
int encode_jpeg(const Raster* raster, uint8_t** out_bytes, uint32_t* out_length, int compression_level, bool optimize,
                bool force_baseline);
