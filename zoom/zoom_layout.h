#pragma once
// The animation's layout block as zoom generation leaves it: one track per rectangle. Reading
// and patching the block's fields happens only here.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// u8 1; u32 image count; u16 layout mode; u16 columns; u16 tracks; u16 1; three zero bytes.
inline constexpr size_t kLayoutBlockBytes = 16;
inline constexpr uint16_t kLayoutFixedTracks = 2;

// total / tracks, held to what the 16-bit field can say.
uint16_t zoom_layout_columns(uint32_t total, uint32_t tracks);
// A new block for `total` images in `tracks` tracks of fixed layout.
std::array<uint8_t, kLayoutBlockBytes> zoom_layout_block(uint32_t total, uint16_t tracks);
// Sets image count, layout mode, columns and tracks in an existing block, keeping its other
// bytes. A block too short to hold those fields is left alone: false.
bool zoom_layout_patch(std::span<uint8_t> block, uint32_t total, uint16_t tracks);
