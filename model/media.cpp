/*
 * Edits a Document's thumbnail and media records in memory, keeping each record's stored size in
 * step with the bytes it holds. Thumbnail calls that need a record make a default one first. Media
 * calls find a record by subtype and media id, append to it or create it, then bring the media
 * directory in line through media_entry_ensure or media_entries_prune. Sizes are checked before
 * anything grows, and blocks shared with the undo history are made writable only once a change is
 * certain. Results are status codes whose OK value is zero, which is why a failing call can be
 * passed straight up.
 */
#include "model/media.h"

#include <cstring>
#include <new>

#include "model/document.h"
#include "model/file_read.h"
#include "model/item_walk.h"

// ---- thumbnail ----------------------------------------------------------------------------------

int thumbnail_reset(Document* doc) {
    // Builds the new record completely before it replaces the old one, so an existing image and
    // its effects are dropped together. The default delay code 5 reads back as 16 << 5 = 512 ms,
    // and the record size covers the fixed part alone because there is no image yet.
    if (!doc) return STATUS_MISSING;
    auto thumb = std::make_unique<ThumbnailRecord>();
    set_record_sequence(thumb->image, SEQUENCE_UNSET);
    thumb->image[thumbnail_field::effect_flags] = EFFECT_LOOP;
    thumb->image[thumbnail_field::delay_code] = 5;
    thumb->image[record_field::kind] = KIND_THUMBNAIL;
    set_record_size(thumb->image, thumbnail_field::image_bytes);
    doc->thumbnail = std::move(thumb);
    return STATUS_OK;
}

int thumbnail_free(Document* doc) {
    if (!doc || !doc->thumbnail) return STATUS_MISSING;
    doc->thumbnail.reset();
    return STATUS_OK;
}

// Leaves an existing thumbnail untouched; a null document is the one case refused here.
static int ensure_thumbnail(Document* doc) {
    if (!doc) return STATUS_MISSING;
    return doc->thumbnail ? STATUS_OK : thumbnail_reset(doc);
}

// Stores `data` as the image; the thumbnail must exist.
static void store_thumbnail_image(ThumbnailRecord& thumb, std::vector<uint8_t>&& data, uint8_t image_type) {
    // The data length and the record size both derive from the image bytes, so image changes go
    // through here to keep the three in agreement.
    thumb.image[thumbnail_field::image_type] = image_type;
    thumb.data = std::move(data);
    store_be32(thumb.image.data() + thumbnail_field::data_length, static_cast<uint32_t>(thumb.data.size()));
    set_record_size(thumb.image, static_cast<uint32_t>(thumb.data.size() + thumbnail_field::image_bytes));
}

// The old image is released before the new one is copied, so `bytes` must not point into the
// current thumbnail's image. When the copy runs out of memory the thumbnail stays, with its
// effects but no image and type THUMB_NONE.
int thumbnail_set_data(Document* doc, const uint8_t* bytes, size_t length, uint8_t image_type) {
    if (int status = ensure_thumbnail(doc)) return status;
    if (!bytes && length) return STATUS_MISSING;
    store_thumbnail_image(*doc->thumbnail, {}, THUMB_NONE);
    try {
        store_thumbnail_image(*doc->thumbnail, std::vector<uint8_t>(bytes, bytes + length), image_type);
    } catch (const std::bad_alloc&) {
        return STATUS_NO_MEMORY;
    }
    return STATUS_OK;
}

// Looks for the extension anywhere in the path, JPEG first, then GIF, then BMP. Only all-lowercase
// and all-uppercase spellings match, so "a.Jpg" comes out as GIF. The path must not be null.
uint8_t thumbnail_type_for_path(const char* path) {
    auto has = [path](const char* part) { return std::strstr(path, part) != nullptr; };
    if (has(".jpg") || has(".JPG")) return THUMB_JPEG;
    if (has(".gif") || has(".GIF")) return THUMB_GIF;
    if (has(".bmp") || has(".BMP")) return THUMB_BMP;
    return THUMB_GIF;
}

int thumbnail_load_file(Document* doc, const char* path) {
    if (!doc) return STATUS_MISSING;
    // Removing a thumbnail that is not there still counts as success, so the result of
    // thumbnail_free is dropped.
    if (!path) {
        thumbnail_free(doc);
        return STATUS_OK;
    }
    if (int status = ensure_thumbnail(doc)) return status;
    ThumbnailRecord& thumb = *doc->thumbnail;
    uint8_t type = thumbnail_type_for_path(path);
    // The old image goes first: a failed read leaves the thumbnail without image, effects kept.
    store_thumbnail_image(thumb, {}, thumb.image[thumbnail_field::image_type]);
    std::vector<uint8_t> bytes;
    if (int status = read_whole_file(path, bytes)) return status;
    store_thumbnail_image(thumb, std::move(bytes), type);
    return STATUS_OK;
}

// Picks the smallest code whose delay, 16 << code ms, is at least the one asked for, so delays
// round up: 500 gives code 5 (512 ms), 513 gives code 6 (1024 ms), and 1 to 32 all give code 1.
// Zero keeps its own code, and anything above 16 << 27 ends at 28.
uint8_t delay_code_for_ms(uint32_t delay_ms) {
    if (delay_ms == 0) return 0;
    uint8_t code = 1;
    while (code < 28 && (uint64_t{16} << code) < delay_ms) ++code;
    return code;
}

// Undoes delay_code_for_ms up to its rounding: a delay set as 500 ms reads back as 512.
uint32_t delay_ms_for_code(uint8_t code) {
    if (code == 0) return 0;
    // 16 << 28 no longer fits 32 bits: such codes read as the largest delay.
    return code >= 28 ? UINT32_MAX : uint32_t{16} << code;
}

int thumbnail_set_effects(Document* doc, uint8_t effect_flags, uint16_t frame_count, uint32_t delay_ms) {
    if (int status = ensure_thumbnail(doc)) return status;
    auto& image = doc->thumbnail->image;
    image[thumbnail_field::effect_flags] = effect_flags;
    store_be16(image.data() + thumbnail_field::frame_count, frame_count);
    image[thumbnail_field::delay_code] = delay_code_for_ms(delay_ms);
    return STATUS_OK;
}

// Asking for the effects of a document without a thumbnail gives it a default one, which is why
// the Document is not const here. Null outputs are skipped.
int thumbnail_get_effects(Document* doc, uint8_t* effect_flags, uint16_t* frame_count, uint32_t* delay_ms) {
    if (int status = ensure_thumbnail(doc)) return status;
    const auto& image = doc->thumbnail->image;
    if (effect_flags) *effect_flags = image[thumbnail_field::effect_flags];
    if (frame_count) *frame_count = load_be16(image.data() + thumbnail_field::frame_count);
    if (delay_ms) *delay_ms = delay_ms_for_code(image[thumbnail_field::delay_code]);
    return STATUS_OK;
}

// ---- media records ------------------------------------------------------------------------------

// The records are owned through unique_ptr, so a finder over a read-only Document still hands
// out the record itself; the public finder takes a changeable one because callers patch it.
static MediaRecord* find_record(const Document* doc, uint8_t subtype, uint8_t id, size_t* slot = nullptr) {
    // With a null document `slot` is left unwritten; otherwise it is set whether or not a record
    // matched.
    if (!doc) return nullptr;
    for (size_t i = 0; i < doc->media.size(); ++i) {
        MediaRecord& record = *doc->media[i];
        if (media_subtype(record) == subtype && media_id(record) == id) {
            if (slot) *slot = i;
            return &record;
        }
    }
    if (slot) *slot = doc->media.size();
    return nullptr;
}

MediaRecord* media_find(Document* doc, uint8_t subtype, uint8_t id, size_t* slot) {
    return find_record(doc, subtype, id, slot);
}

// Returns the first item whose leading two bytes, big-endian, equal the key; returning false from
// the callback ends the walk. Where a key occurs twice, the later item is not reached. The
// template serves read-only and changeable bytes alike.
template <typename Byte>
static std::span<Byte> setting_in(std::span<Byte> data, uint16_t key) {
    std::span<Byte> found;
    walk_items(data, SETTING_ITEMS, [&](std::span<Byte> item) {
        if (load_be16(item.data()) != key) return true;
        found = item;
        return false;
    });
    return found;
}

// The changeable finders copy a block shared with a state of the undo history before handing it out.
std::span<uint8_t> media_layout(Document* doc, uint8_t id) {
    MediaRecord* record = find_record(doc, SUBTYPE_LAYOUT, id);
    if (!record || record->data.empty()) return {};
    return writable_bytes(record->data);
}

std::span<const uint8_t> media_layout(const Document* doc, uint8_t id) {
    const MediaRecord* record = find_record(doc, SUBTYPE_LAYOUT, id);
    return record ? std::span<const uint8_t>(record->data) : std::span<const uint8_t>{};
}

// Searches the read-only bytes first, so a missing key does not copy a shared block. The second
// search is needed because writable_bytes may hand back a different block, and the span must point
// into that one.
std::span<uint8_t> media_setting_find(Document* doc, uint16_t key, uint8_t id) {
    MediaRecord* record = find_record(doc, SUBTYPE_SETTINGS, id);
    if (!record || setting_in(std::span<const uint8_t>(record->data), key).empty()) return {};
    return setting_in(std::span<uint8_t>(writable_bytes(record->data)), key);
}

std::span<const uint8_t> media_setting_find(const Document* doc, uint16_t key, uint8_t id) {
    const MediaRecord* record = find_record(doc, SUBTYPE_SETTINGS, id);
    return record ? setting_in(std::span<const uint8_t>(record->data), key) : std::span<const uint8_t>{};
}

// Has to run after each change to a record's data or frames, or its size field no longer tells
// where the next record starts.
static void set_media_size(MediaRecord& record) {
    set_record_size(record.image, static_cast<uint32_t>(media_data_size(record) + media_field::image_bytes));
}

// Leaves the record size unset: callers fill in the data and then call set_media_size. Sequence
// number and forward link hold their "unset" values until the save layout assigns them.
static std::unique_ptr<MediaRecord> new_media_record(uint8_t type, uint8_t id, uint8_t subtype) {
    auto record = std::make_unique<MediaRecord>();
    set_record_sequence(record->image, SEQUENCE_UNSET);
    record->image[media_field::media_type] = type;
    record->image[media_field::media_id] = id;
    record->image[media_field::subtype] = subtype;
    record->image[record_field::kind] = KIND_MEDIA;
    store_be32(record->image.data() + media_field::next_offset, NEXT_OFFSET_NONE);
    return record;
}

// Whether a record holding `data_bytes` of data (plus `more`) can still say its size in 32 bits.
static bool record_fits(size_t data_bytes, size_t more) {
    // The subtraction is reached only when data_bytes <= room, so neither comparison can wrap
    // however large the arguments are.
    constexpr size_t room = UINT32_MAX - media_field::image_bytes;
    return data_bytes <= room && more <= room - data_bytes;
}

// Refuses (2, nothing changed) data that would pass the 32-bit record size: the size would wrap
// and the saved file would no longer say where its records end.
static int append_to_record(MediaRecord& record, std::span<const uint8_t> bytes) {
    // Checked before writable_bytes, so a refused append does not even separate a shared block.
    // `bytes` must not point into this record's own data, since the insert may move it.
    if (!record_fits(record.data.size(), bytes.size())) return STATUS_NO_MEMORY;
    std::vector<uint8_t>& data = writable_bytes(record.data);
    data.insert(data.end(), bytes.begin(), bytes.end());
    set_media_size(record);
    return STATUS_OK;
}

// Given bytes win over the path. A file is read to its end before the document is touched, so a
// failed read changes nothing.
int media_add_image(Document* doc, uint8_t type, const char* path, const uint8_t* bytes, size_t length, uint8_t id,
                    uint32_t tag) {
    if (!doc) return STATUS_MISSING;
    if (!bytes && !path) return STATUS_MISSING;
    std::vector<uint8_t> file;
    if (!bytes) {
        try {
            if (int status = read_whole_file(path, file)) return status;
        } catch (const std::bad_alloc&) {
            return STATUS_NO_MEMORY;
        }
    }
    // The frame only borrows its bytes, so `file` has to live until media_add_images has copied
    // them.
    const FrameBytes frame{tag, bytes ? std::span<const uint8_t>(bytes, length) : std::span<const uint8_t>(file)};
    return media_add_images(doc, type, {&frame, 1}, id);
}

// Each frame as its own entry block: frame_tag, frame_length, the image bytes.
static std::vector<FrameBlock> entry_blocks(std::span<const FrameBytes> frames) {
    std::vector<FrameBlock> entries;
    entries.reserve(frames.size());
    for (const FrameBytes& frame : frames) {
        std::vector<uint8_t> entry(FRAME_HEAD_BYTES + frame.bytes.size());
        store_be32(entry.data() + frame_field::tag, frame.tag);
        store_be32(entry.data() + frame_field::length, static_cast<uint32_t>(frame.bytes.size()));
        std::copy(frame.bytes.begin(), frame.bytes.end(), entry.begin() + FRAME_HEAD_BYTES);
        entries.emplace_back(std::move(entry));
    }
    return entries;
}

int media_add_images(Document* doc, uint8_t type, std::span<const FrameBytes> frames, uint8_t id) {
    if (!doc) return STATUS_MISSING;
    size_t added = 0;
    for (const FrameBytes& frame : frames) {
        // Two steps, so that the sum in the second is formed only after the first has shown it
        // cannot overflow.
        if (!record_fits(added, frame.bytes.size()) || !record_fits(added + frame.bytes.size(), FRAME_HEAD_BYTES))
            return STATUS_NO_MEMORY;
        added += FRAME_HEAD_BYTES + frame.bytes.size();
    }
    MediaRecord* record = media_find(doc, SUBTYPE_DATA, id);
    if (record && !record_fits(media_data_size(*record), added)) return STATUS_NO_MEMORY;
    // No frames and no record: only the directory entry is ensured, and no empty frame list is
    // created.
    if (!record && frames.empty()) return media_entry_ensure(doc, id, type);
    try {
        // The blocks and the room are taken first, so a failure leaves the frame list as it was.
        std::vector<FrameBlock> entries = entry_blocks(frames);
        std::unique_ptr<MediaRecord> made = record ? nullptr : new_media_record(type, id, SUBTYPE_DATA);
        MediaRecord& list = record ? *record : *made;
        list.frames.reserve(entries.size());
        if (made) doc->media.reserve(doc->media.size() + 1);
        list.frames.append(std::move(entries));
        set_media_size(list);
        // A new record joins the document only once filled and sized; the room reserved above
        // means this step allocates nothing.
        if (made) doc->media.push_back(std::move(made));
    } catch (const std::bad_alloc&) {
        return STATUS_NO_MEMORY;
    }
    return media_entry_ensure(doc, id, type);
}

// Removes the records of all subtypes with this id, so layout and settings go along with the
// frames. An id without records is no error in itself; the result is that of the directory
// pruning.
int media_delete(Document* doc, uint8_t id) {
    if (!doc) return STATUS_MISSING;
    std::erase_if(doc->media, [id](const auto& record) { return media_id(*record) == id; });
    return media_entries_prune(doc);
}

// Treats an empty frame list like a missing one, so callers may count on at least one frame.
static MediaRecord* frame_record(const Document* doc, uint8_t id) {
    MediaRecord* record = find_record(doc, SUBTYPE_DATA, id);
    return record && !record->frames.empty() ? record : nullptr;
}

int frame_total(const Document* doc, uint8_t id) {
    MediaRecord* record = frame_record(doc, id);
    return record ? static_cast<int>(record->frames.count()) : 0;
}

std::span<const uint8_t> frame_get(const Document* doc, uint8_t id, int index) {
    MediaRecord* record = frame_record(doc, id);
    // A negative index has to be stopped before the cast, which would turn -1 into a huge
    // position.
    if (!record || index < 0) return {};
    return record->frames.entry(static_cast<size_t>(index));
}

uint32_t frame_tag(std::span<const uint8_t> entry) {
    return entry.size() >= FRAME_HEAD_BYTES ? load_be32(entry.data() + frame_field::tag) : 0;
}

// Takes what follows the entry head rather than trusting the stored frame length, so a damaged
// entry yields the bytes it really has.
std::span<const uint8_t> frame_image(std::span<const uint8_t> entry) {
    return entry.size() >= FRAME_HEAD_BYTES ? entry.subspan(FRAME_HEAD_BYTES) : std::span<const uint8_t>{};
}

int frame_move(Document* doc, uint8_t id, int from, int to) {
    MediaRecord* record = doc ? frame_record(doc, id) : nullptr;
    // Moving a frame onto itself is reported as STATUS_MISSING too, so callers cannot read that
    // status as a bad index alone.
    if (!record || from == to || from < 0 || to < 0) return STATUS_MISSING;
    const int count = static_cast<int>(record->frames.count());
    if (from >= count || to >= count) return STATUS_MISSING;
    // Reordering keeps the byte total, so the record size needs no update, unlike in frame_delete.
    record->frames.move(size_t(from), size_t(to));
    return STATUS_OK;
}

int frame_delete(Document* doc, uint8_t id, int index) {
    MediaRecord* record = doc ? frame_record(doc, id) : nullptr;
    if (!record || index < 0) return STATUS_MISSING;
    const size_t count = record->frames.count();
    if (size_t(index) >= count) return STATUS_MISSING;
    // The one entry (with any damaged tail) is the whole list: the media item goes with it.
    if (count == 1) return media_delete(doc, id);
    record->frames.erase(size_t(index));
    set_media_size(*record);
    return media_entries_prune(doc);
}

// Layout and settings records go before the data record of their media id, so that the player
// meets them first.
static int add_to_record(Document* doc, uint8_t type, uint8_t subtype, std::span<const uint8_t> bytes, uint8_t id) {
    if (!doc) return STATUS_MISSING;
    try {
        if (MediaRecord* existing = media_find(doc, subtype, id)) {
            if (int status = append_to_record(*existing, bytes)) return status;
        } else {
            if (!record_fits(0, bytes.size())) return STATUS_NO_MEMORY;
            size_t data_slot;
            // Called for the slot alone: the data record's index, or the end of the list when
            // there is none. With [layout, data] for this id, a new settings record gets slot 1
            // and the order becomes [layout, settings, data].
            media_find(doc, SUBTYPE_DATA, id, &data_slot);
            std::unique_ptr<MediaRecord> record = new_media_record(type, id, subtype);
            record->data = std::vector<uint8_t>(bytes.begin(), bytes.end());
            set_media_size(*record);
            doc->media.insert(doc->media.begin() + static_cast<std::ptrdiff_t>(data_slot), std::move(record));
        }
    } catch (const std::bad_alloc&) {
        return STATUS_NO_MEMORY;
    }
    return media_entry_ensure(doc, id, type);
}

int media_add_setting(Document* doc, uint8_t type, std::span<const uint8_t> item, uint8_t id) {
    // The item must hold at least its head before size_of may read the length from it.
    if (item.size() < SETTING_HEAD_BYTES) return STATUS_MISSING;
    size_t length = SETTING_ITEMS.size_of(item.data());
    if (length < SETTING_HEAD_BYTES || length > item.size()) return STATUS_MISSING;
    // Bytes beyond the item's own length are dropped: a 20-byte span whose item says 12 stores 12.
    // Adding a key that is already there appends a second item, and media_setting_find keeps
    // returning the earlier one.
    return add_to_record(doc, type, SUBTYPE_SETTINGS, item.first(length), id);
}

// Repeated calls extend the same block rather than replace it; to change existing layout bytes,
// patch the span from media_layout.
int media_add_layout(Document* doc, uint8_t type, std::span<const uint8_t> layout, uint8_t id) {
    return add_to_record(doc, type, SUBTYPE_LAYOUT, layout, id);
}
