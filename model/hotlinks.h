#pragma once
// Hotlinks: the geometry lives in the HotlinkTable of a media item, the action in an ActionTable,
// joined by the hotlink id.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/records.h"
#include "model/status.h"

namespace hotlink_field {
constexpr size_t kind = 0, element_count = 1, length = 2, id = 4;
constexpr size_t head_bytes = 8, element_bytes = 10;
}   // namespace hotlink_field
namespace element_field {
constexpr size_t type = 0, first_frame = 2, last_frame = 6, left = 2, top = 4, right = 6, bottom = 8;
}
constexpr uint8_t HOTLINK_KIND_TOOL = 2;
constexpr uint16_t ELEMENT_FRAME_RANGE = 0x1C;     // bit 0 clear: frame range
constexpr uint16_t ELEMENT_RECTANGLE = 0x03;       // bit 0 set: rectangle
constexpr uint16_t ELEMENT_RECTANGLE_BIT = 0x01;   // what readers test

namespace action_field {
constexpr size_t reserved = 0, action = 1, flags = 2, length = 4, hotlink_id = 6, text_length = 10, text_block = 12;
constexpr size_t head_bytes = 10, block_bytes = 20;
}   // namespace action_field
enum ActionCode : uint8_t { ACTION_REPLACE_FILE = 0, ACTION_PLAY_AUDIO = 1, ACTION_LINK_HTML = 2 };
constexpr uint16_t ACTION_ALWAYS = 0x80, ACTION_HAS_BLOCK = 0x40, ACTION_HAS_ELEMENTS = 0x20;

// One stored Hotlink, unpacked: its first 8 bytes as stored and each element's 10 bytes.
struct HotlinkView {
    std::array<uint8_t, hotlink_field::head_bytes> head{};
    std::vector<std::array<uint8_t, hotlink_field::element_bytes>> elements;
};

// One stored HotlinkAction, unpacked. Optional parts are present only when the flags say so.
struct ActionView {
    std::array<uint8_t, action_field::head_bytes> head{};
    std::optional<std::array<uint8_t, action_field::block_bytes>> block;
    std::optional<std::vector<uint8_t>> element_list;
    uint16_t text_length = 0;
    std::vector<uint8_t> text;
};

uint32_t hotlink_view_id(const HotlinkView& view);
uint32_t action_view_id(const ActionView& view);
uint8_t action_view_code(const ActionView& view);

// The first table of the media id, or none; `slot` receives its index (or the end).
HotlinkTable* hotlink_table_find(Document* doc, uint8_t media_id, size_t* slot = nullptr);
uint32_t hotlink_next_id(const Document* doc);
std::unique_ptr<HotlinkView> hotlink_get(const HotlinkTable* table, int index);
// The view frees itself; taking it here ends the caller's hold on it at a visible point.
void hotlink_view_free(std::unique_ptr<HotlinkView> view);
int hotlink_get_geometry(const HotlinkTable* table, uint32_t hotlink_id, uint32_t* first, uint32_t* last, int* x,
                         int* y, int* width, int* height);
uint32_t hotlink_next_at_frame(const HotlinkTable* table, uint32_t frame, uint32_t after_id);
uint32_t hotlink_find_matching(const HotlinkTable* table, uint32_t frame, int x, int y, int width, int height);
int hotlink_count_rectangles(const Document* doc, uint32_t frame);

int action_table_holds(const ActionTable* table, uint32_t hotlink_id);
ActionTable* action_table_find(const Document* doc, uint32_t hotlink_id, size_t* slot = nullptr);
std::unique_ptr<ActionView> action_get(const ActionTable* table, uint32_t hotlink_id);
std::unique_ptr<ActionView> action_get_at(const ActionTable* table, int index);
// As hotlink_view_free: the view frees itself, this marks where the caller lets it go.
void action_view_free(std::unique_ptr<ActionView> view);

int hotlink_add(Document* doc, HotlinkView* view, uint8_t media_id, uint32_t* new_id);
int action_store(Document* doc, const ActionView* view);
// Returns the new hotlink id, 0 when it could not be stored; then nothing of it is kept.
uint32_t hotlink_create(Document* doc, uint8_t media_id, uint8_t action, uint32_t first_frame, uint32_t last_frame,
                        int x, int y, int width, int height, const char* text, const char* target_frame);
// The status of storing the new action (the old one is gone either way).
int action_replace(Document* doc, uint32_t hotlink_id, uint8_t action, const char* text, const char* target_frame);
int hotlink_set_geometry(Document* doc, uint8_t media_id, uint32_t hotlink_id, uint32_t first_frame,
                         uint32_t last_frame, int x, int y, int width, int height);
int hotlink_delete_at(Document* doc, HotlinkTable* table, int index);
int hotlink_delete(Document* doc, HotlinkTable* table, uint32_t hotlink_id);
int action_delete(Document* doc, ActionTable* table, uint32_t hotlink_id);
int hotlinks_delete_matching(Document* doc, uint32_t frame, int x, int y, int width, int height);
int hotlinks_follow_frame_move(Document* doc, uint8_t media_id, uint32_t from, uint32_t to);
// Before frame `frame` of `frame_count` is deleted: the hotlinks bound to it go (with their
// actions) and those of every later frame move one frame back. A hotlink without a frame range
// belongs to every frame and stays as it is.
int hotlinks_follow_frame_delete(Document* doc, uint8_t media_id, uint32_t frame, uint32_t frame_count);
