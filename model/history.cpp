/*
 * Keeps the states of a project and moves a Document between them. history_commit lets the
 * Document take back blocks that came out equal, compares it with the current state, drops the
 * redo states, adds a clone and trims from the oldest end. history_undo and history_redo step to a
 * neighbouring state and put a clone of it into the Document. add_state and drop_states count
 * blocks in and out as states come and go, and history_unshared_bytes starts from that count.
 */
#include "model/history.h"

#include <algorithm>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include "model/document.h"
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
    // The image comes by value, so the zeros go into a copy and the record keeps its header. Two
    // headers that differ only in these fields then compare equal.
    for (SaveField field : fields) std::fill_n(image.begin() + field.at, field.width, 0);
    return image;
}

std::array<uint8_t, info_field::image_bytes> info_without_save_fields(const FileInfo& info) {
    auto image = without(info.image, {SEQUENCE, FILE_LENGTH});
    uint8_t* flags = image.data() + info_field::flags;
    // The flags word is masked rather than zeroed, so that its other bits still count as a change.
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
bool same_bytes(const Record& a, const Record& b) {
    return a.data == b.data;
}
// Overload resolution prefers this to the template for a MediaRecord; without it a change inside a
// frame list would go unnoticed and history_commit would add no step for it.
bool same_bytes(const MediaRecord& a, const MediaRecord& b) { return a.data == b.data && a.frames == b.frames; }

template <typename Record>
bool same_record(const Record* a, const Record* b, std::initializer_list<SaveField> fields) {
    if (!a || !b) return a == b;
    return without(a->image, fields) == without(b->image, fields) && same_bytes(*a, *b);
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
void share_equal(SharedBytes& mine, const SharedBytes& theirs) {
    if (mine.block() != theirs.block() && mine == theirs) mine = theirs;
}

template <typename Record>
void share_equal(std::vector<std::unique_ptr<Record>>& mine, const std::vector<std::unique_ptr<Record>>& theirs) {
    for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i) {
        share_equal(mine[i]->data, theirs[i]->data);
        if constexpr (std::is_same_v<Record, MediaRecord>) mine[i]->frames.share_equal(theirs[i]->frames);
    }
}

void share_equal_blocks(Document* doc, const Document& state) {
    if (doc->thumbnail && state.thumbnail) share_equal(doc->thumbnail->data, state.thumbnail->data);
    share_equal(doc->media, state.media);
    share_equal(doc->hotlink_tables, state.hotlink_tables);
    share_equal(doc->action_tables, state.action_tables);
}

// One holder more (`change` +1) or less (-1) of a block; true when the block came in or left.
bool count_holder(HeldBlocks& held, const void* block, size_t bytes, int change) {
    // An empty block has no address and is not counted. For a 100-byte block held by two states,
    // the second +1 and the first -1 leave bytes at 100, and the last -1 takes them off. The size
    // given must be the same on the way in and out, or the total drifts.
    if (!block) return false;
    if (change > 0) {
        if (held.holders[block]++ > 0) return false;
        held.bytes += bytes;
        return true;
    }
    auto found = held.holders.find(block);
    if (found == held.holders.end() || --found->second > 0) return false;
    held.holders.erase(found);
    held.bytes -= bytes;
    return true;
}

// Counts a state's blocks in or out. A frame list's entries come and go with the first and last
// state holding its index, so a state that shares the index costs no walk of its frames.
void count_state(HeldBlocks& held, const Document& doc, int change) {
    auto count = [&](const auto& bytes) { count_holder(held, bytes.block(), bytes.size(), change); };
    if (doc.thumbnail) count(doc.thumbnail->data);
    for (const auto& record : doc.media) {
        count(record->data);
        const FrameEntries& frames = record->frames;
        // A list without an index can still have a tail, which the walk then counts. Otherwise the
        // walk runs only when the index itself came in or left.
        if (!frames.index_block() || count_holder(held, frames.index_block(), frames.index_bytes(), change))
            frames.each_piece(count);
    }
    for (const auto& table : doc.hotlink_tables) count(table->data);
    for (const auto& table : doc.action_tables) count(table->data);
}

void add_state(History* history, HistoryState&& state) {
    count_state(history->held, *state.project, +1);
    history->states.push_back(std::move(state));
}

// Drops the states [first, last).
void drop_states(History* history, size_t first, size_t last) {
    auto& states = history->states;
    // Counting out comes before the erase: it needs the blocks' addresses, and an address left
    // behind in the holders could later belong to a new block.
    for (size_t i = first; i < last; ++i) count_state(history->held, *states[i].project, -1);
    states.erase(states.begin() + static_cast<std::ptrdiff_t>(first),
                 states.begin() + static_cast<std::ptrdiff_t>(last));
}

// The state is cloned, so it stays in the history for a later undo or redo. The Document object
// stays where it is, but pointers to its old records are no longer valid.
void restore(Document* doc, const HistoryState& state) { *doc = std::move(*document_clone(state.project.get())); }

const MediaRecord* frame_list(const Document* doc, uint8_t id) {
    if (!doc) return nullptr;
    for (const auto& record : doc->media)
        if (media_subtype(*record) == SUBTYPE_DATA && media_id(*record) == id) return record.get();
    return nullptr;
}

}   // namespace

void history_start(History* history, const Document* doc, uint32_t marks) {
    history->states.clear();
    history->held = {};
    add_state(history, {"", doc ? document_clone(doc) : std::make_unique<Document>(), marks});
    history->current = 0;
}

bool history_commit(History* history, Document* doc, const std::string& name, uint32_t marks) {
    if (!doc) return false;
    if (history->states.empty()) {
        history_start(history, doc, marks);
        return false;
    }
    // This reference points into the vector, so it must not be used after add_state, which can
    // reallocate it.
    HistoryState& now = history->states[history->current];
    // This must run before the clone below, which would otherwise carry the Document's equal
    // copies into the new state as extra bytes.
    share_equal_blocks(doc, *now.project);
    if (document_same(*now.project, *doc)) {
        now.marks = marks;
        return false;
    }
    auto& states = history->states;
    drop_states(history, history->current + 1, states.size());
    add_state(history, {name, document_clone(doc), marks});
    history->current = states.size() - 1;
    // With max_steps at 1000 the history may hold 1001 states, the first being the start. The
    // current state is the last one here, so while there is more than one, its number is at least
    // 1 and can go down with each drop. The newest state stays whatever its size. The bytes are
    // worked out anew each time, because a dropped state frees only what no later state shares.
    while (states.size() > 1 &&
           (states.size() > history->max_steps + 1 || history_unshared_bytes(history, doc) > history->memory_cap)) {
        drop_states(history, 0, 1);
        --history->current;
    }
    return true;
}

int history_undo(History* history, Document* doc, uint32_t* marks) {
    if (!doc || history->states.empty()) return STATUS_MISSING;
    // Every change is committed as its step and drawing changes nothing, so the Document is the
    // current state: only the tool's marks may have moved since.
    if (marks) history->states[history->current].marks = *marks;
    if (history->current == 0) return STATUS_MISSING;
    // With three states and current at 2, an undo keeps the given marks in state 2, puts state 1
    // into the Document and hands back the marks of state 1; a redo reverses this.
    restore(doc, history->states[--history->current]);
    if (marks) *marks = history->states[history->current].marks;
    return STATUS_OK;
}

int history_redo(History* history, Document* doc, uint32_t* marks) {
    if (!doc || history->states.empty()) return STATUS_MISSING;
    if (marks) history->states[history->current].marks = *marks;
    if (history->current + 1 >= history->states.size()) return STATUS_MISSING;
    restore(doc, history->states[++history->current]);
    if (marks) *marks = history->states[history->current].marks;
    return STATUS_OK;
}

std::string history_undo_name(const History* history) {
    // A state's name is the step that led to it, so an undo is named by the current state and a
    // redo by the next one.
    return history->current > 0 ? history->states[history->current].name : std::string();
}

std::string history_redo_name(const History* history) {
    return history->current + 1 < history->states.size() ? history->states[history->current + 1].name : std::string();
}

// Starts from all the held bytes and takes off those the Document holds too. With 500 bytes held
// and a 200-byte block of them in two of the Document's records, the seen set lets it come off
// once, leaving 300.
size_t history_unshared_bytes(const History* history, const Document* doc) {
    size_t total = history->held.bytes;
    if (!doc) return total;
    std::unordered_set<const void*> seen;
    auto held = [&](const void* block) { return block && history->held.holders.contains(block); };
    auto subtract = [&](const auto& bytes) {
        if (held(bytes.block()) && seen.insert(bytes.block()).second) total -= bytes.size();
    };
    if (doc->thumbnail) subtract(doc->thumbnail->data);
    for (const auto& record : doc->media) {
        subtract(record->data);
        const FrameEntries& frames = record->frames;
        // Note: states holding the index hold each of its entries, and no entry block belongs to
        // two frame lists, so the entries are taken off without a look at each.
        if (held(frames.index_block())) {
            if (seen.insert(frames.index_block()).second) total -= frames.index_bytes() + frames.byte_size();
        } else {
            frames.each_piece(subtract);
        }
    }
    for (const auto& table : doc->hotlink_tables) subtract(table->data);
    for (const auto& table : doc->action_tables) subtract(table->data);
    return total;
}

bool document_same(const Document& a, const Document& b) {
    return same_info(a.info.get(), b.info.get()) && same_record(a.thumbnail.get(), b.thumbnail.get(), {SEQUENCE}) &&
           same_list(a.media, b.media, {SEQUENCE, NEXT_OFFSET}) &&
           same_list(a.hotlink_tables, b.hotlink_tables, {SEQUENCE}) &&
           same_list(a.action_tables, b.action_tables, {SEQUENCE});
}

// For frames A, B, C with different bytes that became A, C, the result is 0, -1, 1. Blocks are
// matched by address first, which finds a frame wherever it moved; bytes are compared only at the
// same number, for a frame whose block is gone.
std::vector<int64_t> frames_renumbered(const Document* before, const Document* after, uint8_t media_id) {
    const MediaRecord* old_list = frame_list(before, media_id);
    const MediaRecord* new_list = frame_list(after, media_id);
    std::vector<int64_t> now_at(old_list ? old_list->frames.count() : 0, -1);
    if (!new_list || now_at.empty()) return now_at;
    const FrameEntries& was = old_list->frames;
    const FrameEntries& now = new_list->frames;
    std::unordered_map<const void*, size_t> number_of;
    number_of.reserve(now.count());
    for (size_t i = 0; i < now.count(); ++i) number_of.emplace(now.block(i).block(), i);
    for (size_t i = 0; i < now_at.size(); ++i) {
        if (auto found = number_of.find(was.block(i).block()); found != number_of.end())
            now_at[i] = int64_t(found->second);
        else if (i < now.count() && now.block(i) == was.block(i))
            now_at[i] = int64_t(i);
    }
    return now_at;
}
