/*
 * Reads, adds, edits and deletes hotlinks and their actions, which sit as packed items in the byte
 * data of the Document's tables. Reading walks the items and, within a hotlink, its elements.
 * Views are unpacked copies: changing one changes no table until hotlink_add or action_store packs
 * it. A hotlink and its action are tied by the id alone. Changes reach a table's bytes through
 * writable_bytes, and append_item and erase_item keep the header's count and size in step.
 * Deleting a table's last item frees the table, so its pointer must be looked up again after a
 * deletion.
 */
#include "model/hotlinks.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <optional>

#include "model/action_text.h"
#include "model/document.h"
#include "model/item_walk.h"

namespace {

using ConstBytes = std::span<const uint8_t>;

// The item must not be empty: the id is read without a length check.
uint32_t hotlink_item_id(ConstBytes item) { return load_be32(item.data() + hotlink_field::id); }
uint32_t action_item_id(ConstBytes item) { return load_be32(item.data() + action_field::hotlink_id); }

// Walks the Hotlink items of a table.
template <typename Visit>
void each_hotlink(const HotlinkTable& table, Visit visit) {
    walk_items(ConstBytes(table.data), HOTLINK_ITEMS, visit);
}
template <typename Visit>
void each_action(const ActionTable& table, Visit visit) {
    walk_items(ConstBytes(table.data), ACTION_ITEMS, visit);
}

// The elements of one item, as many as its count says and its bytes hold.
// `Byte` is const for reading and plain for rewriting elements in place.
template <typename Byte, typename Visit>
void each_element(std::span<Byte> item, Visit visit) {
    if (item.size() < hotlink_field::head_bytes) return;   // no item found
    // The count comes from the item itself and may claim more than its bytes hold: with a count of
    // 5 and room for 3, the loop ends after 3. The position never passes the item's end, since the
    // head was checked and each step needs a whole element, so the subtraction cannot wrap.
    size_t count = item[hotlink_field::element_count];
    size_t at = hotlink_field::head_bytes;
    for (size_t i = 0; i < count && item.size() - at >= hotlink_field::element_bytes; ++i) {
        visit(item.subspan(at, hotlink_field::element_bytes));
        at += hotlink_field::element_bytes;
    }
}

// An element without this bit is treated as a frame range by the functions below.
bool is_rectangle(ConstBytes element) { return load_be16(element.data()) & ELEMENT_RECTANGLE_BIT; }

bool holds_frame(ConstBytes item, uint32_t frame) {
    // Several ranges narrow each other: with 3 to 10 and 5 to 20, frame 7 is held and frame 4 is
    // not. An item without a range holds every frame.
    bool holds = true;
    each_element(item, [&](ConstBytes element) {
        if (!is_rectangle(element))
            holds = holds && load_be32(element.data() + element_field::first_frame) <= frame &&
                    frame <= load_be32(element.data() + element_field::last_frame);
    });
    return holds;
}

bool matches_rectangle(ConstBytes item, int x, int y, int width, int height) {
    // Elements store edges, not sizes: 10, 20 with a size of 30 x 40 is looked for as 10, 20, 40,
    // 60. The cut to 16 bits is the one made when a rectangle is stored, so -1 is looked for as
    // 65535. An item without a rectangle matches whatever is asked.
    const uint16_t wanted[4] = {uint16_t(x), uint16_t(y), uint16_t(x + width), uint16_t(y + height)};
    bool matches = true;
    each_element(item, [&](ConstBytes element) {
        if (is_rectangle(element))
            for (int side = 0; side < 4; ++side)
                matches = matches && load_be16(element.data() + element_field::left + 2 * side) == wanted[side];
    });
    return matches;
}

// Finds the item with the id in a table's bytes; empty when there is none.
template <typename Byte>
std::span<Byte> hotlink_in(std::span<Byte> data, uint32_t id) {
    std::span<Byte> found;
    walk_items(data, HOTLINK_ITEMS, [&](std::span<Byte> item) {
        if (hotlink_item_id(item) != id) return true;
        found = item;
        return false;
    });
    return found;
}

ConstBytes find_hotlink(const HotlinkTable& table, uint32_t id) { return hotlink_in(ConstBytes(table.data), id); }

// The item changeable, its table's bytes copied first when a state of the history shares them;
// empty (and nothing copied) when there is none.
std::span<uint8_t> changeable_hotlink(HotlinkTable& table, uint32_t id) {
    // The search runs on the bytes as they are first, and again after writable_bytes, because a
    // span taken before the copy would point into the block that the other holders keep.
    if (find_hotlink(table, id).empty()) return {};
    return hotlink_in(std::span<uint8_t>(writable_bytes(table.data)), id);
}

// Removes `item` (a span inside the table's data) and keeps the count and size in step; the
// caller drops the table when it comes out empty.
template <typename Table>
void erase_item(Table& table, std::span<const uint8_t> item) {
    // The offset is taken before writable_bytes, which may put the data into a new block where the
    // item's span no longer points. Removing 20 bytes at offset 40 from 100 moves bytes 60 to 99
    // down to 40 and leaves 80. The span must not be used afterwards.
    const size_t offset = static_cast<size_t>(item.data() - table.data.data());
    std::vector<uint8_t>& data = writable_bytes(table.data);
    auto start = data.begin() + static_cast<std::ptrdiff_t>(offset);
    data.erase(start, start + static_cast<std::ptrdiff_t>(item.size()));
    store_be16(table.image.data() + table_field::count, static_cast<uint16_t>(table_count(table.image) - 1));
    set_record_size(table.image, static_cast<uint32_t>(table.data.size() + record_field::header_bytes));
}

template <typename Table>
void append_item(Table& table, const std::vector<uint8_t>& item) {
    std::vector<uint8_t>& data = writable_bytes(table.data);
    // The bytes go in before the count and size are stored, so when memory runs out here the
    // header still describes the old data.
    data.insert(data.end(), item.begin(), item.end());
    store_be16(table.image.data() + table_field::count, static_cast<uint16_t>(table_count(table.image) + 1));
    set_record_size(table.image, static_cast<uint32_t>(table.data.size() + record_field::header_bytes));
}

template <typename Table>
std::unique_ptr<Table> new_table(uint8_t kind, uint8_t byte6, const std::vector<uint8_t>& item) {
    auto table = std::make_unique<Table>();
    set_record_sequence(table->image, SEQUENCE_UNSET);
    table->image[table_field::media_id] = byte6;
    table->image[record_field::kind] = kind;
    append_item(*table, item);
    return table;
}

template <typename Table>
void remove_table(std::vector<std::unique_ptr<Table>>& list, const Table* table) {
    std::erase_if(list, [table](const auto& held) { return held.get() == table; });
}

void set_frame_range(std::span<uint8_t> item, uint32_t first, uint32_t last) {
    each_element(item, [&](std::span<uint8_t> element) {
        if (is_rectangle(element)) return;
        store_be32(element.data() + element_field::first_frame, first);
        store_be32(element.data() + element_field::last_frame, last);
    });
}

std::unique_ptr<ActionView> make_action_view(uint8_t action, uint32_t id, const char* text, const char* target_frame) {
    auto view = std::make_unique<ActionView>();
    view->head[action_field::action] = action;
    store_be32(view->head.data() + action_field::hotlink_id, id);
    view->text = action_text_encode(action, text, target_frame);
    // A text longer than 65,535 bytes wraps here, 65,540 giving 4; action_store looks at the real
    // size as well and refuses it.
    view->text_length = static_cast<uint16_t>(view->text.size());
    return view;
}

std::unique_ptr<ActionView> unpack_action(ConstBytes item) {
    auto view = std::make_unique<ActionView>();
    std::copy_n(item.begin(), action_field::head_bytes, view->head.begin());
    uint16_t flags = load_be16(item.data() + action_field::flags);
    size_t at = action_field::head_bytes;
    // Note: the optional block and element list are never made by this tool; they are kept as
    // raw bytes so that such an action survives being viewed, and its text is not looked for.
    if (flags & (ACTION_HAS_BLOCK | ACTION_HAS_ELEMENTS)) {
        if ((flags & ACTION_HAS_BLOCK) && item.size() - at >= action_field::block_bytes) {
            view->block.emplace();
            std::copy_n(item.begin() + at, action_field::block_bytes, view->block->begin());
            at += action_field::block_bytes;
        }
        if (flags & ACTION_HAS_ELEMENTS) view->element_list.emplace(item.begin() + at, item.end());
        return view;
    }
    if (item.size() - at < 2) return view;
    view->text_length = load_be16(item.data() + at);
    at += 2;
    // A cut item gives less text than it claims: a length of 10 with 7 bytes left gives 7 bytes of
    // text while text_length stays 10, and action_store fills up to that length with zeros.
    size_t text_bytes = std::min<size_t>(view->text_length, item.size() - at);
    view->text.assign(item.begin() + at, item.begin() + at + text_bytes);
    return view;
}

}   // namespace

uint32_t hotlink_view_id(const HotlinkView& view) { return load_be32(view.head.data() + hotlink_field::id); }
uint32_t action_view_id(const ActionView& view) { return load_be32(view.head.data() + action_field::hotlink_id); }
uint8_t action_view_code(const ActionView& view) { return view.head[action_field::action]; }

HotlinkTable* hotlink_table_find(Document* doc, uint8_t media_id, size_t* slot) {
    if (!doc) return nullptr;
    auto& tables = doc->hotlink_tables;
    auto found = std::find_if(tables.begin(), tables.end(),
                              [media_id](const auto& t) { return table_media_id(*t) == media_id; });
    // Without a match the slot receives the number of tables, one past the last; action_table_find
    // does the same.
    if (slot) *slot = static_cast<size_t>(found - tables.begin());
    return found == tables.end() ? nullptr : found->get();
}

uint32_t hotlink_next_id(const Document* doc) {
    // The largest id over all tables counts, not that of one table, because an action is found by
    // its hotlink's id without a media id. Ids start at 1, which leaves 0 to mean none.
    uint32_t largest = 0;
    if (doc)
        for (const auto& table : doc->hotlink_tables)
            each_hotlink(*table,
                         [&](ConstBytes item) { return largest = std::max(largest, hotlink_item_id(item)), true; });
    return largest + 1;
}

std::unique_ptr<HotlinkView> hotlink_get(const HotlinkTable* table, int index) {
    // The index must pass the header's count and also lead to an item in the bytes, as a damaged
    // table can claim more items than it holds.
    if (!table || index < 0 || index >= table_count(table->image)) return nullptr;
    ConstBytes item = item_at(ConstBytes(table->data), HOTLINK_ITEMS, static_cast<size_t>(index));
    if (item.empty()) return nullptr;
    auto view = std::make_unique<HotlinkView>();
    std::copy_n(item.begin(), hotlink_field::head_bytes, view->head.begin());
    each_element(item, [&](ConstBytes element) {
        auto& node = view->elements.emplace_back();
        std::copy(element.begin(), element.end(), node.begin());
    });
    return view;
}

void hotlink_view_free(std::unique_ptr<HotlinkView>) {}

int hotlink_get_geometry(const HotlinkTable* table, uint32_t id, uint32_t* first, uint32_t* last, int* x, int* y,
                         int* width, int* height) {
    if (!table) return STATUS_MISSING;
    ConstBytes item = find_hotlink(*table, id);
    // Only the first range and the first rectangle are reported, and each output pointer may be
    // null. When the table does not have the id, the item is empty, no element is visited and the
    // outputs stay as the caller left them. Width and height are differences of edges: left 10 and
    // right 40 give 30.
    bool range_seen = false, rectangle_seen = false;
    each_element(item, [&](ConstBytes element) {
        const uint8_t* at = element.data();
        if (!is_rectangle(element) && !range_seen) {
            range_seen = true;
            if (first) *first = load_be32(at + element_field::first_frame);
            if (last) *last = load_be32(at + element_field::last_frame);
        } else if (is_rectangle(element) && !rectangle_seen) {
            rectangle_seen = true;
            int left = load_be16(at + element_field::left), top = load_be16(at + element_field::top);
            if (x) *x = left;
            if (y) *y = top;
            if (width) *width = load_be16(at + element_field::right) - left;
            if (height) *height = load_be16(at + element_field::bottom) - top;
        }
    });
    return STATUS_OK;
}

uint32_t hotlink_next_at_frame(const HotlinkTable* table, uint32_t frame, uint32_t after_id) {
    if (!table) return 0;
    // The order is that of the table, not of the ids. With ids 4, 7 and 2 all on the frame, a
    // start from 0 gives 4, then 4 gives 7, 7 gives 2, and 2 gives 0 for the end. An after_id that
    // the table does not have also gives 0, since the walk never gets past it.
    bool past = after_id == 0;
    uint32_t found = 0;
    each_hotlink(*table, [&](ConstBytes item) {
        uint32_t id = hotlink_item_id(item);
        if (!past) {
            past = id == after_id;
            return true;
        }
        if (!holds_frame(item, frame)) return true;
        found = id;
        return false;
    });
    return found;
}

uint32_t hotlink_find_matching(const HotlinkTable* table, uint32_t frame, int x, int y, int width, int height) {
    // The walk goes on after a match, so the last matching item in the table gives the id.
    uint32_t found = 0;
    if (table)
        each_hotlink(*table, [&](ConstBytes item) {
            if (holds_frame(item, frame) && matches_rectangle(item, x, y, width, height)) found = hotlink_item_id(item);
            return true;
        });
    return found;
}

int hotlink_count_rectangles(const Document* doc, uint32_t frame) {
    int count = 0;
    if (doc)
        for (const auto& table : doc->hotlink_tables)
            each_hotlink(*table, [&](ConstBytes item) {
                if (holds_frame(item, frame))
                    each_element(item, [&](ConstBytes element) { count += is_rectangle(element); });
                return true;
            });
    return count;
}

std::unique_ptr<ActionView> action_get_at(const ActionTable* table, int index) {
    if (!table || index < 0) return nullptr;
    ConstBytes item = item_at(ConstBytes(table->data), ACTION_ITEMS, static_cast<size_t>(index));
    return item.empty() ? nullptr : unpack_action(item);
}

std::unique_ptr<ActionView> action_get(const ActionTable* table, uint32_t id) {
    if (!table) return nullptr;
    std::unique_ptr<ActionView> view;
    each_action(*table, [&](ConstBytes item) {
        if (action_item_id(item) != id) return true;
        view = unpack_action(item);
        return false;
    });
    return view;
}

void action_view_free(std::unique_ptr<ActionView>) {}

int action_table_holds(const ActionTable* table, uint32_t id) { return action_get(table, id) ? 1 : 0; }

ActionTable* action_table_find(const Document* doc, uint32_t id, size_t* slot) {
    if (!doc) return nullptr;
    auto& tables = doc->action_tables;
    auto found =
        std::find_if(tables.begin(), tables.end(), [id](const auto& t) { return action_table_holds(t.get(), id); });
    if (slot) *slot = static_cast<size_t>(found - tables.begin());
    return found == tables.end() ? nullptr : found->get();
}

int hotlink_add(Document* doc, HotlinkView* view, uint8_t media_id, uint32_t* new_id) {
    if (!doc || !view) return STATUS_MISSING;
    // The element count is one byte in the head, so 255 elements are the limit.
    if (view->elements.size() > UINT8_MAX) return STATUS_MISSING;
    uint32_t id = hotlink_next_id(doc);
    // The view's own id, count and length are overwritten, so a view taken from another hotlink
    // can be added as a new one.
    store_be32(view->head.data() + hotlink_field::id, id);
    view->head[hotlink_field::element_count] = static_cast<uint8_t>(view->elements.size());
    store_be16(view->head.data() + hotlink_field::length,
               static_cast<uint16_t>(hotlink_field::head_bytes + hotlink_field::element_bytes * view->elements.size()));
    try {
        std::vector<uint8_t> item(view->head.begin(), view->head.end());
        for (const auto& element : view->elements) item.insert(item.end(), element.begin(), element.end());
        if (HotlinkTable* table = hotlink_table_find(doc, media_id))
            append_item(*table, item);
        else
            doc->hotlink_tables.insert(doc->hotlink_tables.begin(),
                                       new_table<HotlinkTable>(KIND_HOTLINK_TABLE, media_id, item));
    } catch (const std::bad_alloc&) {
        return STATUS_NO_MEMORY;
    }
    if (new_id) *new_id = id;
    return media_entry_ensure(doc, media_id, 1);
}

int action_store(Document* doc, const ActionView* view) {
    if (!doc || !view) return STATUS_MISSING;
    // action_length is 16 bits and counts the 12-byte head: a longer text cannot be stored.
    if (std::max<size_t>(view->text.size(), view->text_length) > UINT16_MAX - action_field::text_block)
        return STATUS_MISSING;
    try {
        std::vector<uint8_t> item(view->head.begin(), view->head.end());
        store_be16(item.data() + action_field::flags, ACTION_ALWAYS);
        store_be16(item.data() + action_field::length,
                   static_cast<uint16_t>(action_field::text_block + view->text_length));
        item.resize(item.size() + 2);
        store_be16(item.data() + action_field::text_length, view->text_length);
        item.insert(item.end(), view->text.begin(), view->text.end());
        // The length decides, not the text: 7 bytes of text with a text_length of 10 get 3 zeros,
        // and a text longer than its text_length is cut.
        item.resize(action_field::text_block +
                    size_t{view->text_length});   // the text block is exactly text_length bytes
        // The action joins a table that already has one for this id without replacing it;
        // action_get would go on returning the earlier one.
        if (ActionTable* table = action_table_find(doc, action_view_id(*view)))
            append_item(*table, item);
        else
            doc->action_tables.insert(doc->action_tables.begin(), new_table<ActionTable>(KIND_ACTION_TABLE, 0, item));
    } catch (const std::bad_alloc&) {
        return STATUS_NO_MEMORY;
    }
    return STATUS_OK;
}

uint32_t hotlink_create(Document* doc, uint8_t media_id, uint8_t action, uint32_t first_frame, uint32_t last_frame,
                        int x, int y, int width, int height, const char* text, const char* target_frame) {
    HotlinkView view;
    view.head[hotlink_field::kind] = HOTLINK_KIND_TOOL;
    auto& range = view.elements.emplace_back();
    store_be16(range.data(), ELEMENT_FRAME_RANGE);
    store_be32(range.data() + element_field::first_frame, first_frame & 0xFFFF);
    store_be32(range.data() + element_field::last_frame, last_frame & 0xFFFF);
    auto& rectangle = view.elements.emplace_back();
    store_be16(rectangle.data(), ELEMENT_RECTANGLE);
    store_be16(rectangle.data() + element_field::left, static_cast<uint16_t>(x));
    store_be16(rectangle.data() + element_field::top, static_cast<uint16_t>(y));
    store_be16(rectangle.data() + element_field::right, static_cast<uint16_t>(x + width));
    store_be16(rectangle.data() + element_field::bottom, static_cast<uint16_t>(y + height));
    uint32_t id = 0;
    if (hotlink_add(doc, &view, media_id, &id) != STATUS_OK) return 0;
    // A hotlink without action would vanish at the next save while the caller holds its id:
    // take the geometry back out when the action cannot be stored.
    if (action_store(doc, make_action_view(action, id, text, target_frame).get()) != STATUS_OK) {
        hotlink_delete(doc, hotlink_table_find(doc, media_id), id);
        return 0;
    }
    return id;
}

int action_replace(Document* doc, uint32_t id, uint8_t action, const char* text, const char* target_frame) {
    if (!doc) return STATUS_MISSING;
    // The old action goes first, since action_store only adds. action_store looks for a table
    // itself, because this deletion may have freed the one found here.
    if (ActionTable* table = action_table_find(doc, id)) action_delete(doc, table, id);
    return action_store(doc, make_action_view(action, id, text, target_frame).get());
}

int hotlink_set_geometry(Document* doc, uint8_t media_id, uint32_t id, uint32_t first_frame, uint32_t last_frame, int x,
                         int y, int width, int height) {
    HotlinkTable* table = hotlink_table_find(doc, media_id);
    if (!table) return STATUS_MISSING;
    // The item is rewritten in place and keeps its size and position, so the table's count and
    // record size need no update. Every range and every rectangle of the item gets the same new
    // values.
    std::span<uint8_t> item = changeable_hotlink(*table, id);
    set_frame_range(item, first_frame, last_frame);
    each_element(item, [&](std::span<uint8_t> element) {
        if (!is_rectangle(element)) return;
        store_be16(element.data() + element_field::left, static_cast<uint16_t>(x));
        store_be16(element.data() + element_field::top, static_cast<uint16_t>(y));
        store_be16(element.data() + element_field::right, static_cast<uint16_t>(x + width));
        store_be16(element.data() + element_field::bottom, static_cast<uint16_t>(y + height));
    });
    return STATUS_OK;
}

int action_delete(Document* doc, ActionTable* table, uint32_t id) {
    if (!doc || !table) return STATUS_MISSING;
    ConstBytes found;
    each_action(*table, [&](ConstBytes item) {
        if (action_item_id(item) != id) return true;
        found = item;
        return false;
    });
    if (found.empty()) return STATUS_OK;
    // An item as large as the whole data is the only one, so the table goes with it and none is
    // left empty.
    if (found.size() == table->data.size())
        remove_table(doc->action_tables, table);
    else
        erase_item(*table, found);
    return STATUS_OK;
}

// Removes one hotlink item and its action. Note: only the hotlink's own action goes, not the
// whole action table that holds it, so that a loaded table holding several actions keeps the
// others; for tables this tool writes (one action each) the result is the same.
static void delete_hotlink_item(Document* doc, HotlinkTable* table, std::span<const uint8_t> item) {
    uint32_t id = hotlink_item_id(item);
    // The action lies in another table's bytes, so deleting it first leaves the item's span valid
    // until the hotlink itself is erased below.
    if (ActionTable* actions = action_table_find(doc, id)) action_delete(doc, actions, id);
    if (item.size() == table->data.size())
        remove_table(doc->hotlink_tables, table);
    else
        erase_item(*table, item);
}

int hotlink_delete_at(Document* doc, HotlinkTable* table, int index) {
    if (!doc || !table || index < 0) return STATUS_MISSING;
    ConstBytes item = item_at(ConstBytes(table->data), HOTLINK_ITEMS, static_cast<size_t>(index));
    if (!item.empty()) delete_hotlink_item(doc, table, item);
    return STATUS_OK;
}

int hotlink_delete(Document* doc, HotlinkTable* table, uint32_t id) {
    if (!doc || !table) return STATUS_MISSING;
    ConstBytes item = find_hotlink(*table, id);
    if (!item.empty()) delete_hotlink_item(doc, table, item);
    return STATUS_OK;
}

int hotlinks_delete_matching(Document* doc, uint32_t frame, int x, int y, int width, int height) {
    // The table is looked up again each time: deleting its last hotlink frees it.
    while (HotlinkTable* table = hotlink_table_find(doc, MEDIA_ANIMATION)) {
        // Each pass takes one item out, so the loop ends once nothing matches or the table is
        // gone.
        uint32_t id = hotlink_find_matching(table, frame, x, y, width, height);
        if (id == 0) break;
        hotlink_delete(doc, table, id);
    }
    return STATUS_OK;
}

static bool has_frame_range(ConstBytes item) {
    // holds_frame is true for an item without ranges as well; this tells the two apart, so that
    // deleting a frame spares the hotlinks that belong to every frame.
    bool ranged = false;
    each_element(item, [&](ConstBytes element) { ranged = ranged || !is_rectangle(element); });
    return ranged;
}

// The frames a hotlink item is bound to: those every one of its frame ranges holds. None for an
// item without a range (it belongs to every frame and no frame change moves it) or whose ranges
// have no frame in common.
struct HeldFrames {
    uint32_t first = 1, last = 0;
    bool empty() const { return first > last; }
};
static HeldFrames held_frames(ConstBytes item) {
    // Starting from the full span, each range can only narrow it: 3 to 10 and 5 to 20 leave 5 to
    // 10, while 1 to 2 and 8 to 9 leave 8 to 2, which counts as empty.
    HeldFrames held{0, UINT32_MAX};
    bool ranged = false;
    each_element(item, [&](ConstBytes element) {
        if (is_rectangle(element)) return;
        ranged = true;
        held.first = std::max(held.first, load_be32(element.data() + element_field::first_frame));
        held.last = std::min(held.last, load_be32(element.data() + element_field::last_frame));
    });
    return ranged ? held : HeldFrames{};
}

// Rebinds every ranged hotlink of the table to the frame `rebind` gives for the frames it holds
// (none: it stays), in one walk over the table, whose bytes are copied at most once.
template <typename Rebind>
static void rebind_hotlinks(HotlinkTable& table, Rebind rebind) {
    // The first walk only asks whether something will move and stops at the first hotlink that
    // does. Without it, writable_bytes would copy a table shared with the history for nothing. The
    // callback is asked again for the same item below, so its answer must depend on the held
    // frames alone.
    bool any = false;
    each_hotlink(table, [&](ConstBytes item) {
        const HeldFrames held = held_frames(item);
        any = !held.empty() && rebind(held).has_value();
        return !any;
    });
    if (!any) return;
    walk_items(std::span<uint8_t>(writable_bytes(table.data)), HOTLINK_ITEMS, [&](std::span<uint8_t> item) {
        const HeldFrames held = held_frames(item);
        if (held.empty()) return true;
        // The ranges collapse to one frame: a hotlink on 5 to 8 rebound to 4 ends up on 4 to 4.
        // Only values inside the item change, not its size, so the walk over the same bytes can go
        // on.
        if (const std::optional<uint32_t> frame = rebind(held)) set_frame_range(item, *frame, *frame);
        return true;
    });
}

int hotlinks_follow_frame_move(Document* doc, uint8_t media_id, uint32_t from, uint32_t to) {
    if (from == to) return STATUS_MISSING;
    HotlinkTable* table = hotlink_table_find(doc, media_id);
    if (!table) return STATUS_OK;
    // Note: a hotlink goes with the moved frame when it holds it; otherwise it follows the first
    // frame it holds among those that shift (the nearest to the moved frame), by one towards it.
    rebind_hotlinks(*table, [from, to](HeldFrames held) -> std::optional<uint32_t> {
        if (held.first <= from && from <= held.last) return to;
        if (from < to) {
            // Moving frame 2 to 5 shifts frames 3, 4 and 5 down by one. A hotlink on 4 to 8 meets
            // them first at max(4, 3) = 4 and goes to 3; one on 6 to 8 has none of them and stays.
            // The addition cannot overflow, as from is below to.
            const uint32_t first = std::max(held.first, from + 1);
            if (first <= std::min(held.last, to)) return first - 1;
        } else {
            // Moving frame 5 to 2 shifts frames 2, 3 and 4 up by one. A hotlink on 1 to 3 has
            // min(3, 4) = 3 as its nearest and goes to 4; one on 0 to 1 has none of them and
            // stays. The subtraction cannot wrap, as from is above to and so at least 1.
            const uint32_t last = std::min(held.last, from - 1);
            if (std::max(held.first, to) <= last) return last + 1;
        }
        return std::nullopt;
    });
    return STATUS_OK;
}

int hotlinks_follow_frame_delete(Document* doc, uint8_t media_id, uint32_t frame, uint32_t frame_count) {
    // The ids are collected first, because a deletion during the walk would change the bytes under
    // it.
    std::vector<uint32_t> doomed;
    if (const HotlinkTable* table = hotlink_table_find(doc, media_id))
        each_hotlink(*table, [&](ConstBytes item) {
            if (has_frame_range(item) && holds_frame(item, frame)) doomed.push_back(hotlink_item_id(item));
            return true;
        });
    // The table is looked up again for each deletion: deleting its last hotlink frees it.
    for (uint32_t id : doomed) hotlink_delete(doc, hotlink_table_find(doc, media_id), id);
    HotlinkTable* table = hotlink_table_find(doc, media_id);
    if (!table) return STATUS_OK;
    rebind_hotlinks(*table, [frame, frame_count](HeldFrames held) -> std::optional<uint32_t> {
        // With frame 4 deleted and a frame_count of 10, a hotlink on frame 6 goes to 5. One on 2
        // to 3 stays, because max(2, 5) = 5 lies past its end, and one that starts at 10 or later
        // stays because that is not below the count.
        const uint32_t first = std::max(held.first, frame + 1);
        if (first <= held.last && first < frame_count) return first - 1;
        return std::nullopt;
    });
    return STATUS_OK;
}
