#pragma once
// JPEG library managers over memory blocks: the source hands the library a caller's byte block
// whole, the destination grows a malloc'd block as the library writes into it.
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>   // jpeglib.h needs FILE

#include <jpeglib.h>

// Installs the memory source on a decompression object; its record is taken from the object's
// permanent pool the first time and reused afterwards.
void jpeg_memory_source(j_decompress_ptr cinfo, const uint8_t* data, uint32_t length);

// The destination's first block; it doubles from there.
inline constexpr size_t JPEG_FIRST_BLOCK = 65536;

// Installs the growing destination on a compression object and sets *out_bytes to null and
// *out_length to 0. The block ends up in *out_bytes (malloc'd, the caller frees it, also after a
// failure), exactly *out_length bytes long.
void jpeg_growing_destination(j_compress_ptr cinfo, uint8_t** out_bytes, uint32_t* out_length);

// The library's error manager with the recovery point right after it. Its messages are
// formatted and shown nowhere.
struct JpegErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf recovery;
};
// Sets up `trap` and returns its manager for the object's `err` field.
jpeg_error_mgr* jpeg_error_trap(JpegErrorTrap* trap);
