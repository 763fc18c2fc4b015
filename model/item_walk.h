#pragma once
// Records hold runs of variable-size items (frames, settings, hotlinks, actions), each saying its
// own size. A walk visits them from the start of the data while the running sum of sizes stays
// below the data size. Loaded data may be damaged, so an item whose head does not fit ends the
// walk, an item claiming more bytes than are left is cut at the end of the data, and an item
// claiming less than its head counts as its head, so no bytes are visited twice.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "model/hotlinks.h"
#include "model/records.h"

// How one kind of item is framed: its fixed head and where it says its own size.
struct ItemKind {
    size_t head_bytes;
    size_t (*size_of)(const uint8_t* item);
};

inline constexpr ItemKind FRAME_ENTRIES{FRAME_HEAD_BYTES, [](const uint8_t* entry) {
                                            return size_t{load_be32(entry + frame_field::length)} + FRAME_HEAD_BYTES;
                                        }};
inline constexpr ItemKind SETTING_ITEMS{SETTING_HEAD_BYTES,
                                        [](const uint8_t* item) { return size_t{load_be16(item + 2)}; }};
inline constexpr ItemKind HOTLINK_ITEMS{
    hotlink_field::head_bytes, [](const uint8_t* item) { return size_t{load_be16(item + hotlink_field::length)}; }};
inline constexpr ItemKind ACTION_ITEMS{
    action_field::head_bytes, [](const uint8_t* item) { return size_t{load_be16(item + action_field::length)}; }};

// The bytes the item whose head is at `item` takes, with `left` bytes (at least its head) left.
inline size_t item_extent(ItemKind kind, const uint8_t* item, size_t left) {
    return std::max(kind.head_bytes, std::min<size_t>(kind.size_of(item), left));
}

// `visit(span item)` returns false to stop.
template <typename Byte, typename Visit>
void walk_items(std::span<Byte> data, ItemKind kind, Visit visit) {
    size_t at = 0;
    while (at < data.size() && data.size() - at >= kind.head_bytes) {
        size_t size = item_extent(kind, data.data() + at, data.size() - at);
        if (!visit(data.subspan(at, size))) return;
        at += size;
    }
}

// The item at `index`, empty when there is none.
template <typename Byte>
std::span<Byte> item_at(std::span<Byte> data, ItemKind kind, size_t index) {
    std::span<Byte> found;
    size_t at = 0;
    walk_items(data, kind, [&](std::span<Byte> item) {
        if (at++ < index) return true;
        found = item;
        return false;
    });
    return found;
}
