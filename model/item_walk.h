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

// `visit(span item)` returns false to stop.
template <typename Byte, typename SizeOf, typename Visit>
void walk_items(std::span<Byte> data, size_t head_bytes, SizeOf size_of, Visit visit)
{
    size_t at = 0;
    while (at < data.size() && data.size() - at >= head_bytes) {
        size_t size = std::max(head_bytes, std::min<size_t>(size_of(data.data() + at), data.size() - at));
        if (!visit(data.subspan(at, size))) return;
        at += size;
    }
}

// The item at `index`, empty when there is none.
template <typename Byte, typename SizeOf>
std::span<Byte> item_at(std::span<Byte> data, size_t head_bytes, SizeOf size_of, size_t index)
{
    std::span<Byte> found;
    size_t at = 0;
    walk_items(data, head_bytes, size_of, [&](std::span<Byte> item) {
        if (at++ < index) return true;
        found = item;
        return false;
    });
    return found;
}
