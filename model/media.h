#pragma once
// Operations on the image-bearing records: the thumbnail and each media item's frame list,
// layout block and settings items. Images are stored as their file bytes, never decoded here.
#include <cstddef>
#include <cstdint>
#include <span>

#include "model/records.h"
#include "model/status.h"

int thumbnail_reset(Document* doc);
int thumbnail_free(Document* doc);
int thumbnail_set_data(Document* doc, const uint8_t* bytes, size_t length, uint8_t image_type);
// Reads the whole file as the thumbnail image; with no path, removes the thumbnail.
int thumbnail_load_file(Document* doc, const char* path);
int thumbnail_set_effects(Document* doc, uint8_t effect_flags, uint16_t frame_count, uint32_t delay_ms);
int thumbnail_get_effects(Document* doc, uint8_t* effect_flags, uint16_t* frame_count, uint32_t* delay_ms);
// Image type told by the file name: ".jpg" JPEG, ".gif" GIF, ".bmp" BMP, anything else GIF.
uint8_t thumbnail_type_for_path(const char* path);
uint8_t delay_code_for_ms(uint32_t delay_ms);
uint32_t delay_ms_for_code(uint8_t code);

// The first record of that subtype and media id, or none. `slot` receives its index in
// doc->media, or the end of the list when none matched.
MediaRecord* media_find(Document* doc, uint8_t subtype, uint8_t media_id, size_t* slot = nullptr);
// The layout block of the media id, patchable in place; empty when there is none.
std::span<uint8_t> media_layout(Document* doc, uint8_t media_id);
std::span<const uint8_t> media_layout(const Document* doc, uint8_t media_id);
// The settings item with that key (from its setting_key on), patchable in place; empty when none.
std::span<uint8_t> media_setting_find(Document* doc, uint16_t key, uint8_t media_id);
std::span<const uint8_t> media_setting_find(const Document* doc, uint16_t key, uint8_t media_id);

// Appends one frame: the bytes when given, else the whole file at `path`.
int media_add_image(Document* doc, uint8_t media_type, const char* path, const uint8_t* bytes, size_t length,
                    uint8_t media_id, uint32_t frame_tag);
// One frame for media_add_images: its tag and its image file's bytes.
struct FrameBytes {
    uint32_t tag;
    std::span<const uint8_t> bytes;
};
// Appends the frames in order as media_add_image does one at a time, but all or none: 2 with
// nothing changed when memory is short or the frame list would pass the 32-bit record size.
int media_add_images(Document* doc, uint8_t media_type, std::span<const FrameBytes> frames, uint8_t media_id);
int media_delete(Document* doc, uint8_t media_id);

int frame_total(const Document* doc, uint8_t media_id);
// The whole entry (frame_tag, frame_length, image bytes), cut at the end of the data when a
// damaged entry claims more; empty when there is no such entry. Valid until the list changes.
std::span<const uint8_t> frame_get(const Document* doc, uint8_t media_id, int index);
// The image bytes of a frame entry returned by frame_get.
std::span<const uint8_t> frame_image(std::span<const uint8_t> entry);
uint32_t frame_tag(std::span<const uint8_t> entry);
int frame_move(Document* doc, uint8_t media_id, int from, int to);
int frame_delete(Document* doc, uint8_t media_id, int index);

// `item` is one whole settings item, from its setting_key on; its setting_length bytes are stored.
int media_add_setting(Document* doc, uint8_t media_type, std::span<const uint8_t> item, uint8_t media_id);
// Appends the layout bytes to the subtype-1 record of the media id.
int media_add_layout(Document* doc, uint8_t media_type, std::span<const uint8_t> layout, uint8_t media_id);
