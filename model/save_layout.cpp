/*
 * Brings a document's record images up to date for writing: sequence numbers, chain offsets, flags
 * and the file length. save_layout first deletes hotlinks that have no action, since that can
 * change the tables and their sizes, then takes the order from file_order and walks it once with a
 * running position and sequence number. What is learned about each media id gathers in a slot
 * during the walk and goes into the directory entries and the last record of each chain
 * afterwards. The writer asks file_order again, so the document must not change in between.
 */
#include "model/project_file.h"

#include <algorithm>
#include <array>
#include <optional>

#include "model/hotlinks.h"
#include "model/item_walk.h"
#include "model/save_layout.h"

namespace {

// A hotlink without action has nothing to do in the player; the first such item found goes,
// and the caller asks again until none is left.
bool drop_one_hotlink_without_action(Document* doc) {
    for (const auto& table : doc->hotlink_tables) {
        uint32_t orphan = 0;
        walk_items(std::span<const uint8_t>(table->data), HOTLINK_ITEMS, [&](std::span<const uint8_t> item) {
            uint32_t id = load_be32(item.data() + hotlink_field::id);
            if (action_table_find(doc, id)) return true;
            orphan = id;
            return false;
        });
        if (orphan) {
            // The lists may have changed after this call, so the loop is left at once and the
            // caller starts a new search.
            hotlink_delete(doc, table.get(), orphan);
            return true;
        }
    }
    return false;
}

uint32_t file_info_bytes(const FileInfo& info) {
    uint32_t bytes = info_field::image_bytes;
    for (const auto& text : info.texts) bytes += static_cast<uint32_t>(text.size());
    for (const auto& entry : info.entries) bytes += static_cast<uint32_t>(entry_bytes(entry));
    return bytes;
}

// What the walk has seen so far of one media id. The previous record is kept because its
// next_offset can be filled in only when the following one is reached.
struct MediaSlots {
    std::optional<uint32_t> first_sequence, first_position;
    MediaRecord* previous = nullptr;
    uint32_t previous_position = 0;
};

}   // namespace

std::vector<PlacedRecord> file_order(const Document& doc) {
    std::vector<PlacedRecord> order;
    // Tables are marked by index so that each is placed at most once, even when media records
    // share an id: records A and B with one table give the table, its actions, A, B.
    std::vector<bool> hotlinks_placed(doc.hotlink_tables.size()), actions_placed(doc.action_tables.size());
    for (const auto& media : doc.media) {
        for (size_t t = 0; t < doc.hotlink_tables.size(); ++t) {
            HotlinkTable* table = doc.hotlink_tables[t].get();
            if (hotlinks_placed[t] || table_media_id(*table) != media_id(*media)) continue;
            hotlinks_placed[t] = true;
            order.push_back(table);
            walk_items(std::span<const uint8_t>(table->data), HOTLINK_ITEMS, [&](std::span<const uint8_t> item) {
                uint32_t id = load_be32(item.data() + hotlink_field::id);
                for (size_t a = 0; a < doc.action_tables.size(); ++a) {
                    ActionTable* actions = doc.action_tables[a].get();
                    if (actions_placed[a] || !action_table_holds(actions, id)) continue;
                    actions_placed[a] = true;
                    order.push_back(actions);
                }
                return true;
            });
        }
        order.push_back(media.get());
    }
    return order;
}

int save_layout(Document* doc) {
    if (!doc) return STATUS_MISSING;
    while (drop_one_hotlink_without_action(doc)) {
    }

    FileInfo& info = *doc->info;
    const std::vector<PlacedRecord> order = file_order(*doc);
    // Note: the flags describe the records that are written. Tables left in memory that the file
    // never holds (hotlinks of a media item whose frames were all deleted) do not count, so a
    // saved project loads and saves again to the same bytes.
    bool writes_actions = std::any_of(order.begin(), order.end(), [](const PlacedRecord& placed) {
        return std::holds_alternative<ActionTable*>(placed);
    });
    uint32_t flags = load_be32(info.image.data() + info_field::flags);
    // The other bits stay as they were: 0x27 with media but no thumbnail or actions becomes 0x01
    // here and 0x21 below.
    flags &= ~uint32_t{INFO_HAS_ACTIONS | INFO_HAS_THUMBNAIL | INFO_HAS_MEDIA};
    if (writes_actions) flags |= INFO_HAS_ACTIONS;
    if (doc->thumbnail) flags |= INFO_HAS_THUMBNAIL;
    if (!order.empty()) flags |= INFO_HAS_MEDIA;
    store_be32(info.image.data() + info_field::flags, flags);

    set_record_sequence(info.image, 0);
    uint32_t counter = file_info_bytes(info);
    uint32_t sequence = 1;
    if (doc->thumbnail) {
        set_record_sequence(doc->thumbnail->image, sequence++);
        counter += static_cast<uint32_t>(thumbnail_field::image_bytes + doc->thumbnail->data.size());
    }

    // Note: table records are counted without their 12-byte headers, so positions after the
    // first table are 12 bytes short per table; that is what the player expects to find.
    std::array<MediaSlots, 256> slots;
    for (const PlacedRecord& placed : order) {
        if (auto table = std::get_if<HotlinkTable*>(&placed)) {
            // The size comes from the record's header field, not from its data block, so that
            // field has to be current before the layout runs.
            counter += record_size((*table)->image) - record_field::header_bytes;
            set_record_sequence((*table)->image, sequence++);
        } else if (auto actions = std::get_if<ActionTable*>(&placed)) {
            counter += record_size((*actions)->image) - record_field::header_bytes;
            set_record_sequence((*actions)->image, sequence++);
        } else {
            MediaRecord* media = std::get<MediaRecord*>(placed);
            // A media id is one byte, so it always falls inside the 256 slots.
            MediaSlots& slot = slots[media_id(*media)];
            if (!slot.first_sequence) slot.first_sequence = sequence;
            if (!slot.first_position) slot.first_position = counter;
            // The offset is the distance between two records of one media id. With 200 bytes of
            // file information, no thumbnail, a table of size 40 and a record of size 100, that
            // record sits at 200 + 28 = 228, the next at 328, and the first stores 100.
            if (slot.previous)
                store_be32(slot.previous->image.data() + media_field::next_offset, counter - slot.previous_position);
            slot.previous = media;
            slot.previous_position = counter;
            counter += record_size(media->image);
            set_record_sequence(media->image, sequence++);
        }
    }

    // An entry whose id has no written record gets 0 for both values.
    for (auto& entry : info.entries) {
        const MediaSlots& slot = slots[entry_media_id(entry)];
        store_be32(entry.image.data() + entry_field::first_sequence, slot.first_sequence.value_or(0));
        store_be32(entry.image.data() + entry_field::first_offset, slot.first_position.value_or(0));
    }
    // Which record ends each chain is known only once the walk is over.
    for (const MediaSlots& slot : slots)
        if (slot.previous) store_be32(slot.previous->image.data() + media_field::next_offset, NEXT_OFFSET_NONE);
    store_be32(info.image.data() + info_field::file_length, counter);
    return STATUS_OK;
}
