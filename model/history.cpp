#include "model/history.h"

#include <algorithm>
#include <unordered_set>

#include "model/document.h"
#include "model/item_walk.h"
#include "model/status.h"

namespace {

// A run of header bytes that a save fills in.
struct SaveField {
    size_t at, width;
};
constexpr SaveField SEQUENCE{record_field::sequence, 4};
constexpr SaveField NEXT_OFFSET{media_field::next_offset, 4};
constexpr SaveField FILE_LENGTH{info_field::file_length, 4};
constexpr SaveField ENTRY_FIRST_SEQUENCE{entry_field::first_sequence, 4};
constexpr SaveField ENTRY_FIRST_OFFSET{entry_field::first_offset, 4};
constexpr uint32_t SAVED_INFO_FLAGS = INFO_HAS_ACTIONS | INFO_HAS_THUMBNAIL | INFO_HAS_MEDIA;

template <size_t N>
std::array<uint8_t, N> without(std::array<uint8_t, N> image, std::initializer_list<SaveField> fields) {
    for (SaveField field : fields) std::fill_n(image.begin() + field.at, field.width, 0);
    return image;
}

std::array<uint8_t, info_field::image_bytes> info_without_save_fields(const FileInfo& info) {
    auto image = without(info.image, {SEQUENCE, FILE_LENGTH});
    uint8_t* flags = image.data() + info_field::flags;
    store_be32(flags, load_be32(flags) & ~SAVED_INFO_FLAGS);
    return image;
}

bool same_info(const FileInfo* a, const FileInfo* b) {
    if (!a || !b) return a == b;
    if (info_without_save_fields(*a) != info_without_save_fields(*b) || a->texts != b->texts ||
        a->entries.size() != b->entries.size())
        return false;
    return std::equal(a->entries.begin(), a->entries.end(), b->entries.begin(),
                      [](const MediaDirEntry& x, const MediaDirEntry& y) {
                          return without(x.image, {ENTRY_FIRST_SEQUENCE, ENTRY_FIRST_OFFSET}) ==
                                 without(y.image, {ENTRY_FIRST_SEQUENCE, ENTRY_FIRST_OFFSET});
                      });
}

template <typename Record>
bool same_record(const Record* a, const Record* b, std::initializer_list<SaveField> fields) {
    if (!a || !b) return a == b;
    return without(a->image, fields) == without(b->image, fields) && a->data == b->data;
}

template <typename Record>
bool same_list(const std::vector<std::unique_ptr<Record>>& a, const std::vector<std::unique_ptr<Record>>& b,
               std::initializer_list<SaveField> fields) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](const auto& x, const auto& y) {
               return same_record(x.get(), y.get(), fields);
           });
}

// Records whose bytes an operation copied but left as they were (a frame dragged away and back,
// a field patched to its own value) take the state's block again, so the copy is let go.
template <typename Record>
void share_equal(std::vector<std::unique_ptr<Record>>& mine, const std::vector<std::unique_ptr<Record>>& theirs) {
    for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i)
        if (mine[i]->data.block() != theirs[i]->data.block() && mine[i]->data == theirs[i]->data)
            mine[i]->data = theirs[i]->data;
}

void share_equal_blocks(Document* doc, const Document& state) {
    if (doc->thumbnail && state.thumbnail && doc->thumbnail->data == state.thumbnail->data)
        doc->thumbnail->data = state.thumbnail->data;
    share_equal(doc->media, state.media);
    share_equal(doc->hotlink_tables, state.hotlink_tables);
    share_equal(doc->action_tables, state.action_tables);
}

template <typename Visit>
void each_block(const Document& doc, Visit visit) {
    if (doc.thumbnail) visit(doc.thumbnail->data);
    for (const auto& record : doc.media) visit(record->data);
    for (const auto& table : doc.hotlink_tables) visit(table->data);
    for (const auto& table : doc.action_tables) visit(table->data);
}

// A change made since the last commit belongs to the current state. Note: it is not a step of its
// own, because the windows patch derived fields as they draw (a missing layout block, the image
// count of an open Animation Options); as a step, such a patch would come back after every undo
// and the user could never get further back than it.
void take_uncommitted(History* history, Document* doc, uint32_t marks) {
    HistoryState& now = history->states[history->current];
    share_equal_blocks(doc, *now.project);
    if (!document_same(*now.project, *doc)) now.project = document_clone(doc);
    now.marks = marks;
}

void restore(Document* doc, const HistoryState& state) { *doc = std::move(*document_clone(state.project.get())); }

const MediaRecord* frame_list(const Document* doc, uint8_t id) {
    if (!doc) return nullptr;
    for (const auto& record : doc->media)
        if (media_subtype(*record) == SUBTYPE_DATA && media_id(*record) == id) return record.get();
    return nullptr;
}

std::vector<std::span<const uint8_t>> frame_entries(const MediaRecord* record) {
    std::vector<std::span<const uint8_t>> entries;
    if (record)
        walk_items(std::span<const uint8_t>(record->data), FRAME_ENTRIES, [&](std::span<const uint8_t> entry) {
            entries.push_back(entry);
            return true;
        });
    return entries;
}

}   // namespace

void history_start(History* history, const Document* doc, uint32_t marks) {
    history->states.clear();
    history->states.push_back({"", doc ? document_clone(doc) : std::make_unique<Document>(), marks});
    history->current = 0;
}

bool history_commit(History* history, Document* doc, const std::string& name, uint32_t marks) {
    if (!doc) return false;
    if (history->states.empty()) {
        history_start(history, doc, marks);
        return false;
    }
    HistoryState& now = history->states[history->current];
    share_equal_blocks(doc, *now.project);
    if (document_same(*now.project, *doc)) {
        now.marks = marks;
        return false;
    }
    auto& states = history->states;
    states.erase(states.begin() + static_cast<std::ptrdiff_t>(history->current) + 1, states.end());
    states.push_back({name, document_clone(doc), marks});
    history->current = states.size() - 1;
    while (states.size() > 1 &&
           (states.size() > history->max_steps + 1 || history_unshared_bytes(history, doc) > history->memory_cap)) {
        states.erase(states.begin());
        --history->current;
    }
    return true;
}

int history_undo(History* history, Document* doc, uint32_t* marks) {
    if (!doc || history->states.empty()) return STATUS_MISSING;
    take_uncommitted(history, doc, marks ? *marks : history->states[history->current].marks);
    if (history->current == 0) return STATUS_MISSING;
    restore(doc, history->states[--history->current]);
    if (marks) *marks = history->states[history->current].marks;
    return STATUS_OK;
}

int history_redo(History* history, Document* doc, uint32_t* marks) {
    if (!doc || history->states.empty()) return STATUS_MISSING;
    take_uncommitted(history, doc, marks ? *marks : history->states[history->current].marks);
    if (history->current + 1 >= history->states.size()) return STATUS_MISSING;
    restore(doc, history->states[++history->current]);
    if (marks) *marks = history->states[history->current].marks;
    return STATUS_OK;
}

std::string history_undo_name(const History* history) {
    return history->current > 0 ? history->states[history->current].name : std::string();
}

std::string history_redo_name(const History* history) {
    return history->current + 1 < history->states.size() ? history->states[history->current + 1].name : std::string();
}

size_t history_unshared_bytes(const History* history, const Document* doc) {
    std::unordered_set<const void*> counted;
    if (doc) each_block(*doc, [&](const SharedBytes& bytes) { counted.insert(bytes.block()); });
    size_t total = 0;
    for (const HistoryState& state : history->states)
        each_block(*state.project, [&](const SharedBytes& bytes) {
            if (bytes.block() && counted.insert(bytes.block()).second) total += bytes.size();
        });
    return total;
}

bool document_same(const Document& a, const Document& b) {
    return same_info(a.info.get(), b.info.get()) && same_record(a.thumbnail.get(), b.thumbnail.get(), {SEQUENCE}) &&
           same_list(a.media, b.media, {SEQUENCE, NEXT_OFFSET}) &&
           same_list(a.hotlink_tables, b.hotlink_tables, {SEQUENCE}) &&
           same_list(a.action_tables, b.action_tables, {SEQUENCE});
}

std::vector<bool> frames_unchanged(const Document* before, const Document* after, uint8_t media_id) {
    const MediaRecord* old_list = frame_list(before, media_id);
    const MediaRecord* new_list = frame_list(after, media_id);
    const std::vector<std::span<const uint8_t>> now = frame_entries(new_list);
    if (old_list && new_list && old_list->data.block() == new_list->data.block())
        return std::vector<bool>(now.size(), true);
    const std::vector<std::span<const uint8_t>> was = frame_entries(old_list);
    std::vector<bool> unchanged(now.size(), false);
    for (size_t i = 0; i < now.size() && i < was.size(); ++i) unchanged[i] = std::ranges::equal(now[i], was[i]);
    return unchanged;
}
