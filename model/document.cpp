/*
 * Creates, copies and edits the document in memory. The file info record is a big-endian byte
 * image with its texts and directory entries held beside it, so a change to either must also reach
 * the lengths, counts and sizes inside the image. Functions that change texts or entries therefore
 * end in info_recompute_sizes, while those that set a fixed-width field write into the image and
 * stop there. A null document gives STATUS_MISSING, or an empty result where no status is
 * returned.
 */
#include "model/document.h"

#include <algorithm>
#include <cstring>

namespace {

// Indexed by InfoText, so the order must match that enum, as must the order of `given` in
// info_set_texts.
constexpr size_t length_field[TEXT_COUNT] = {info_field::title_length, info_field::author_length,
                                             info_field::copyright_length, info_field::description_length};

// The author's length is a single byte and the others are 16 bits wide; a 16-bit store for the
// author would overwrite the byte after it.
void set_text_length(FileInfo& info, InfoText which, size_t length) {
    if (which == TEXT_AUTHOR)
        info.image[info_field::author_length] = static_cast<uint8_t>(length);
    else
        store_be16(info.image.data() + length_field[which], static_cast<uint16_t>(length));
}

// The size fields are not filled in here: whoever installs this record must call
// info_recompute_sizes afterwards.
std::unique_ptr<FileInfo> default_info() {
    auto info = std::make_unique<FileInfo>();
    set_record_sequence(info->image, SEQUENCE_UNSET);
    store_be16(info->image.data() + info_field::version, info_field::current_version);
    info->image[record_field::kind] = KIND_FILE_INFO;
    store_be16(info->image.data() + info_field::applet_width, 320);
    store_be16(info->image.data() + info_field::applet_height, 200);
    return info;
}

}   // namespace

Document::Document() : info(default_info()) { info_recompute_sizes(this); }

std::unique_ptr<Document> document_new() {
    auto doc = std::make_unique<Document>();
    info_set_texts(doc.get(), "untitled", nullptr, nullptr, nullptr);
    return doc;
}

// The document is taken by value, so it is destroyed when the call ends; the status only tells
// whether there was one.
int document_free(std::unique_ptr<Document> doc) { return doc ? STATUS_OK : STATUS_MISSING; }

// Makes a new record for each one in the list, so that the copy and the original own separate
// objects. The list must hold no null pointers.
template <typename Record>
static std::vector<std::unique_ptr<Record>> clone_list(const std::vector<std::unique_ptr<Record>>& list) {
    std::vector<std::unique_ptr<Record>> copy;
    copy.reserve(list.size());
    for (const auto& record : list) copy.push_back(std::make_unique<Record>(*record));
    return copy;
}

std::unique_ptr<Document> document_clone(const Document* doc) {
    if (!doc) return nullptr;
    auto copy = std::make_unique<Document>();
    // Replaces the default record the constructor made. The size fields come along in the image,
    // so nothing needs recomputing.
    copy->info = std::make_unique<FileInfo>(*doc->info);
    if (doc->thumbnail) copy->thumbnail = std::make_unique<ThumbnailRecord>(*doc->thumbnail);
    copy->media = clone_list(doc->media);
    copy->hotlink_tables = clone_list(doc->hotlink_tables);
    copy->action_tables = clone_list(doc->action_tables);
    return copy;
}

int info_reset(Document* doc) {
    if (!doc) return STATUS_MISSING;
    doc->info = default_info();
    info_recompute_sizes(doc);
    return STATUS_OK;
}

// Replaces all four texts at once: one passed as null is cleared, not kept. A null or empty text
// is stored as no bytes with length 0, not as a lone NUL.
int info_set_texts(Document* doc, const char* title, const char* author, const char* copyright,
                   const char* description) {
    if (!doc) return STATUS_MISSING;
    FileInfo& info = *doc->info;
    const char* given[TEXT_COUNT] = {title, author, copyright, description};
    for (int which = 0; which < TEXT_COUNT; ++which) {
        auto& stored = info.texts[which];
        stored.clear();
        size_t length = given[which] ? std::strlen(given[which]) : 0;
        // Only the author is cut. The length stored below counts the NUL as well, so "untitled" is
        // kept as 9 bytes.
        if (which == TEXT_AUTHOR) length = std::min(length, MAX_AUTHOR_CHARS);
        if (length > 0) {
            stored.assign(given[which], given[which] + length);
            stored.push_back(0);
        }
        set_text_length(info, static_cast<InfoText>(which), stored.size());
    }
    return info_recompute_sizes(doc);
}

AppletSize info_applet_size(const Document* doc) {
    if (!doc) return {};
    const uint8_t* image = doc->info->image.data();
    return {load_be16(image + info_field::applet_width), load_be16(image + info_field::applet_height)};
}

int info_set_applet_size(Document* doc, uint16_t width, uint16_t height) {
    if (!doc) return STATUS_MISSING;
    store_be16(doc->info->image.data() + info_field::applet_width, width);
    store_be16(doc->info->image.data() + info_field::applet_height, height);
    return STATUS_OK;
}

int info_set_automatic_transition(Document* doc, bool automatic) {
    if (!doc) return STATUS_MISSING;
    uint8_t* flags = doc->info->image.data() + info_field::flags;
    uint32_t value = load_be32(flags);
    // Changes this one bit and keeps the other flags of the 32-bit field.
    store_be32(flags, automatic ? (value | INFO_AUTOMATIC_TRANSITION) : (value & ~uint32_t{INFO_AUTOMATIC_TRANSITION}));
    return STATUS_OK;
}

int info_recompute_sizes(Document* doc) {
    if (!doc) return STATUS_MISSING;
    FileInfo& info = *doc->info;
    uint32_t text_size = 24;
    // Note: counts the bytes the writer puts out for each text (its length field), which is the
    // string length + 1 for every text this tool stores.
    for (const auto& text : info.texts) text_size += static_cast<uint32_t>(text.size());
    // The record size includes the text size. With the title "untitled", no other texts and no
    // entries, the text size is 24 + 9 = 33 and the record size 16 + 33 = 49.
    uint32_t size = 16 + text_size;
    for (const auto& entry : info.entries) size += static_cast<uint32_t>(entry_bytes(entry));
    store_be32(info.image.data() + info_field::text_size, text_size);
    set_record_size(info.image, size);
    return STATUS_OK;
}

std::string info_text(const FileInfo& info, InfoText which) {
    const auto& text = info.texts[which];
    // Stops at the first NUL; a text without one is returned whole.
    auto end = std::find(text.begin(), text.end(), uint8_t{0});
    return std::string(text.begin(), end);
}

// Keeps one directory entry per media id. An entry already there is left alone, even when its
// media type differs from the one given.
int media_entry_ensure(Document* doc, uint8_t media_id, uint8_t media_type) {
    if (!doc) return STATUS_MISSING;
    FileInfo& info = *doc->info;
    for (const auto& entry : info.entries)
        if (entry_media_id(entry) == media_id) return STATUS_OK;
    MediaDirEntry entry;
    store_be32(entry.image.data() + entry_field::entry_size, entry_field::short_bytes);
    entry.image[entry_field::media_type] = media_type;
    entry.image[entry_field::media_id] = media_id;
    store_be32(entry.image.data() + entry_field::first_sequence, SEQUENCE_UNSET);
    info.entries.push_back(entry);
    // The image holds its own count beside the vector, so the two must change together.
    ++info.image[info_field::entry_count];
    return info_recompute_sizes(doc);
}

int media_entries_prune(Document* doc) {
    if (!doc) return STATUS_MISSING;
    FileInfo& info = *doc->info;
    // An entry stays as long as at least one media record carries its id.
    auto has_record = [doc](uint8_t id) {
        return std::any_of(doc->media.begin(), doc->media.end(),
                           [id](const auto& record) { return media_id(*record) == id; });
    };
    // Moves the entries to keep to the front in their old order and returns where the leftovers
    // begin.
    auto orphans = std::remove_if(info.entries.begin(), info.entries.end(),
                                  [&](const MediaDirEntry& entry) { return !has_record(entry_media_id(entry)); });
    // Counted before the erase, which invalidates `orphans`. With three entries and one orphan the
    // distance is 1, and the count drops to 2.
    info.image[info_field::entry_count] -= static_cast<uint8_t>(info.entries.end() - orphans);
    info.entries.erase(orphans, info.entries.end());
    return info_recompute_sizes(doc);
}
