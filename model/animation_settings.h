#pragma once
// The animation's layout block and settings items as values. A loaded file may hold a block or an
// item shorter than its fields: a field is read only when the stored bytes cover it (otherwise its
// default stands) and a patch writes only the fields the stored bytes cover.
#include <cstddef>
#include <cstdint>
#include <span>

#include "model/records.h"

uint8_t covered_u8(std::span<const uint8_t> item, size_t at, uint8_t fallback);
uint16_t covered_be16(std::span<const uint8_t> item, size_t at, uint16_t fallback);
uint32_t covered_be32(std::span<const uint8_t> item, size_t at, uint32_t fallback);
void patch_u8(std::span<uint8_t> item, size_t at, uint8_t value);
void patch_be16(std::span<uint8_t> item, size_t at, uint16_t value);
void patch_be32(std::span<uint8_t> item, size_t at, uint32_t value);

// Layout fields as stored; tracks and columns may be 0 in a foreign file (see grid_tracks).
struct AnimationLayout {
    uint32_t image_count = 0;
    uint16_t mode = LAYOUT_SINGLE_TRACK;
    uint16_t columns = 0;
    uint16_t tracks = 0;
    uint16_t one = 1;   // the u16 after tracks; a single-track layout sets it to 1
};

// The defaults of a project whose animation has no settings yet.
struct AnimationSettings {
    uint8_t wrap_columns = 0;
    uint8_t wrap_tracks = 0;
    uint8_t kept_byte = 0;
    uint16_t startup = STARTUP_LOOP;
    uint32_t interval_ms = 1000;
    uint32_t kept_value = 0;
    uint32_t zoom_factor = 1500;   // thousandths
};

AnimationLayout layout_read(std::span<const uint8_t> block);
// The layout of `media_id`, or defaults when it has none.
AnimationLayout layout_of(const Document* doc, uint8_t media_id);
// Patches the existing block's covered fields, or adds a new 16-byte block when there is none
// (never a second block beside a short one). The model's status.
int layout_store(Document* doc, uint8_t media_id, const AnimationLayout& layout);

// Stored settings over the defaults.
AnimationSettings settings_of(const Document* doc, uint8_t media_id);
// Patches each of the three items in place, adding the missing ones in key order.
int settings_store(Document* doc, uint8_t media_id, const AnimationSettings& settings);

// The tracks the grid lays frames out in: a stored 0, or more tracks than frames, would leave no
// columns, so the count is held to 1..frames (1 with no frames). Nothing stored changes.
uint32_t grid_tracks(uint32_t stored_tracks, uint32_t frames);
