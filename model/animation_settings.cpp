/*
 * Reads and writes the layout block and the three settings items through bounds-checked field
 * helpers. Reading starts from a struct of defaults and replaces each field the bytes cover.
 * Storing looks for the existing bytes first and patches them in place; only when there are none
 * does it fill a zeroed array and add that to the document. The same patch calls serve both cases.
 */
#include "model/animation_settings.h"

#include <algorithm>
#include <array>

#include "model/media.h"

namespace {

// Checking `at` first keeps the subtraction from wrapping below zero. For a 10-byte item, 4 bytes
// at 8 are refused because only 2 remain, while 2 bytes at 8 fit exactly.
bool covers(std::span<const uint8_t> item, size_t at, size_t width) {
    return at <= item.size() && item.size() - at >= width;
}

// Stores one item of N bytes. An item already there keeps its size, key and length, and `fill`
// changes only its value fields; a missing one is built whole with its header and then added.
template <size_t N>
int store_setting(Document* doc, uint8_t media_id, uint16_t key,
                  void (*fill)(std::span<uint8_t>, const AnimationSettings&), const AnimationSettings& settings) {
    if (std::span<uint8_t> item = media_setting_find(doc, key, media_id); !item.empty()) {
        fill(item, settings);
        return STATUS_OK;
    }
    std::array<uint8_t, N> fresh{};
    store_be16(&fresh[setting_field::key], key);
    // The length is that of the whole item, its key and length fields included.
    store_be16(&fresh[setting_field::length], static_cast<uint16_t>(N));
    fill(fresh, settings);
    return media_add_setting(doc, MEDIA_JPEG_FRAMES, fresh, media_id);
}

// Serves both a fresh item and a stored one, which may be shorter; the patch helpers skip the
// fields a short item lacks.
void fill_wrap(std::span<uint8_t> item, const AnimationSettings& s) {
    patch_u8(item, wrap_setting::wrap_columns, s.wrap_columns);
    patch_u8(item, wrap_setting::wrap_tracks, s.wrap_tracks);
    patch_u8(item, wrap_setting::kept_byte, s.kept_byte);
}

void fill_playback(std::span<uint8_t> item, const AnimationSettings& s) {
    patch_be16(item, playback_setting::startup, s.startup);
    patch_be32(item, playback_setting::interval_ms, s.interval_ms);
    patch_be32(item, playback_setting::kept_value, s.kept_value);
}

void fill_zoom(std::span<uint8_t> item, const AnimationSettings& s) {
    patch_be32(item, zoom_setting::factor, s.zoom_factor);
}

}   // namespace

// The covered_ readers give the fallback unless the whole field lies inside the item, so an empty
// span, as for a missing item, gives the fallback at any offset.
uint8_t covered_u8(std::span<const uint8_t> item, size_t at, uint8_t fallback) {
    return covers(item, at, 1) ? item[at] : fallback;
}
uint16_t covered_be16(std::span<const uint8_t> item, size_t at, uint16_t fallback) {
    return covers(item, at, 2) ? load_be16(item.data() + at) : fallback;
}
uint32_t covered_be32(std::span<const uint8_t> item, size_t at, uint32_t fallback) {
    return covers(item, at, 4) ? load_be32(item.data() + at) : fallback;
}
void patch_u8(std::span<uint8_t> item, size_t at, uint8_t value) {
    if (covers(item, at, 1)) item[at] = value;
}
void patch_be16(std::span<uint8_t> item, size_t at, uint16_t value) {
    if (covers(item, at, 2)) store_be16(item.data() + at, value);
}
void patch_be32(std::span<uint8_t> item, size_t at, uint32_t value) {
    if (covers(item, at, 4)) store_be32(item.data() + at, value);
}

AnimationLayout layout_read(std::span<const uint8_t> block) {
    const AnimationLayout defaults;
    // The values are matched to the fields of AnimationLayout by position, so this order must
    // follow the order of its declaration.
    return {covered_be32(block, layout_field::image_count, defaults.image_count),
            covered_be16(block, layout_field::mode, defaults.mode),
            covered_be16(block, layout_field::columns, defaults.columns),
            covered_be16(block, layout_field::tracks, defaults.tracks),
            covered_be16(block, layout_field::one, defaults.one)};
}

AnimationLayout layout_of(const Document* doc, uint8_t media_id) { return layout_read(media_layout(doc, media_id)); }

int layout_store(Document* doc, uint8_t media_id, const AnimationLayout& layout) {
    std::span<uint8_t> block = media_layout(doc, media_id);
    std::array<uint8_t, layout_field::block_bytes> fresh{};
    // Remembered now, because `block` is pointed at `fresh` below and is then no longer empty.
    const bool is_new = block.empty();
    if (is_new) {
        fresh[layout_field::marker] = 1;
        block = fresh;
    }
    // Through `block` these writes reach either the document's own bytes or the fresh array, which
    // enters the document only at the end.
    patch_be32(block, layout_field::image_count, layout.image_count);
    patch_be16(block, layout_field::mode, layout.mode);
    patch_be16(block, layout_field::columns, layout.columns);
    patch_be16(block, layout_field::tracks, layout.tracks);
    patch_be16(block, layout_field::one, layout.one);
    return is_new ? media_add_layout(doc, MEDIA_JPEG_FRAMES, fresh, media_id) : STATUS_OK;
}

AnimationSettings settings_of(const Document* doc, uint8_t media_id) {
    AnimationSettings s;
    const auto wrap = media_setting_find(doc, SETTING_WRAP, media_id);
    // Each fallback is the value `s` already holds, so a missing or short item leaves the defaults
    // standing field by field.
    s.wrap_columns = covered_u8(wrap, wrap_setting::wrap_columns, s.wrap_columns);
    s.wrap_tracks = covered_u8(wrap, wrap_setting::wrap_tracks, s.wrap_tracks);
    s.kept_byte = covered_u8(wrap, wrap_setting::kept_byte, s.kept_byte);
    const auto playback = media_setting_find(doc, SETTING_PLAYBACK, media_id);
    s.startup = covered_be16(playback, playback_setting::startup, s.startup);
    s.interval_ms = covered_be32(playback, playback_setting::interval_ms, s.interval_ms);
    s.kept_value = covered_be32(playback, playback_setting::kept_value, s.kept_value);
    s.zoom_factor = covered_be32(media_setting_find(doc, SETTING_ZOOM, media_id), zoom_setting::factor, s.zoom_factor);
    return s;
}

int settings_store(Document* doc, uint8_t media_id, const AnimationSettings& settings) {
    // The first failure ends the store; items written before it keep their new values.
    if (int status = store_setting<wrap_setting::item_bytes>(doc, media_id, SETTING_WRAP, fill_wrap, settings))
        return status;
    if (int status =
            store_setting<playback_setting::item_bytes>(doc, media_id, SETTING_PLAYBACK, fill_playback, settings))
        return status;
    return store_setting<zoom_setting::item_bytes>(doc, media_id, SETTING_ZOOM, fill_zoom, settings);
}

uint32_t grid_tracks(uint32_t stored_tracks, uint32_t frames) {
    // The upper bound is raised to 1 because clamp needs low <= high. With 10 frames, 0 tracks
    // become 1 and 20 become 10; with no frames the result is 1.
    return std::clamp<uint32_t>(stored_tracks, 1, std::max<uint32_t>(frames, 1));
}
