/*
 * Splits a frame list's bytes into entries and edits the list through an index of shared blocks.
 * read takes the record in one piece and slices it; from_bytes and resplit go through it as well.
 * Edits to the index go through writable_index, which copies the index, but no frame bytes, when
 * another list shares it. An edit that adds or drops entries adjusts bytes_ along with the index.
 */
#include "model/frame_entries.h"

#include <algorithm>
#include <cstring>

#include "model/file_read.h"
#include "model/item_walk.h"

// The vector moves into a shared owner, and data_ points at its bytes while counting as a holder
// of that owner, so the bytes live as long as some copy of the block does. size_ is taken before
// the move empties the vector.
FrameBlock::FrameBlock(std::vector<uint8_t>&& bytes) : size_(bytes.size()) {
    auto owner = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    data_ = std::shared_ptr<const uint8_t>(owner, owner->data());
}

bool operator==(const FrameBlock& a, const FrameBlock& b) {
    return a.size_ == b.size_ && (a.data() == b.data() || std::equal(a.begin(), a.end(), b.begin()));
}

bool FrameEntries::read(FrameEntries& list, size_t length, const Read& read) {
    // Not zero-filled first: the read fills every byte.
    std::shared_ptr<uint8_t[]> whole(new uint8_t[std::max<size_t>(length, 1)]);
    prefer_huge_pages(whole.get(), length);
    if (length > 0 && !read(whole.get(), length)) return false;
    const std::shared_ptr<const uint8_t[]> shared = whole;
    auto index = std::make_shared<std::vector<FrameBlock>>();
    size_t at = 0;
    // The walk relies on item_extent giving at least 1 and at most the bytes left; more would make
    // length - at wrap. What remains is too short for a head and becomes the tail.
    while (length - at >= FRAME_HEAD_BYTES) {
        const size_t size = item_extent(FRAME_ENTRIES, shared.get() + at, length - at);
        index->emplace_back(shared, at, size);
        at += size;
    }
    FrameEntries built;
    if (at < length) built.tail_ = FrameBlock(shared, at, length - at);
    if (!index->empty()) built.index_ = std::move(index);
    built.bytes_ = length;
    list = std::move(built);
    return true;
}

FrameEntries FrameEntries::from_bytes(std::span<const uint8_t> bytes) {
    size_t at = 0;
    FrameEntries list;
    read(list, bytes.size(), [&](uint8_t* out, size_t count) {
        std::memcpy(out, bytes.data() + at, count);
        at += count;
        return true;
    });
    return list;
}

std::span<const uint8_t> FrameEntries::entry(size_t index) const {
    return index < count() ? std::span<const uint8_t>(block(index)) : std::span<const uint8_t>{};
}

std::vector<uint8_t> FrameEntries::bytes() const {
    std::vector<uint8_t> bytes;
    bytes.reserve(bytes_);
    each_piece([&](const FrameBlock& piece) { bytes.insert(bytes.end(), piece.begin(), piece.end()); });
    return bytes;
}

std::vector<FrameBlock>& FrameEntries::writable_index() {
    if (!index_ || index_.use_count() > 1)
        index_ =
            index_ ? std::make_shared<std::vector<FrameBlock>>(*index_) : std::make_shared<std::vector<FrameBlock>>();
    return *index_;
}

bool FrameEntries::last_entry_cut() const {
    if (count() == 0) return false;
    const FrameBlock& last = block(count() - 1);
    return FRAME_ENTRIES.size_of(last.data()) > last.size();
}

void FrameEntries::resplit(std::vector<uint8_t>&& bytes) { *this = from_bytes(bytes); }

// With 100 entries and a capacity of 100, asking for 1 more reserves max(101, 150) = 150.
void FrameEntries::reserve(size_t more) {
    std::vector<FrameBlock>& index = writable_index();
    // Grown by half again at least, so that adding frames one at a time stays linear.
    if (index.size() + more > index.capacity())
        index.reserve(std::max(index.size() + more, index.capacity() + index.capacity() / 2));
}

void FrameEntries::append(std::vector<FrameBlock>&& entries) {
    if (!tail_.empty() || last_entry_cut()) {
        // Note: the new entries follow the damaged bytes, as they would in the file; a walk of
        // the whole then says where each entry is.
        std::vector<uint8_t> all = bytes();
        for (const FrameBlock& entry : entries) all.insert(all.end(), entry.begin(), entry.end());
        resplit(std::move(all));
        return;
    }
    std::vector<FrameBlock>& index = writable_index();
    for (FrameBlock& entry : entries) {
        bytes_ += entry.size();
        index.push_back(std::move(entry));
    }
}

// In A B C D, moving 1 to 3 rotates B C D into C D B, and moving 3 to 1 rotates them into D B C.
// With from equal to to, the second rotation changes nothing.
void FrameEntries::move(size_t from, size_t to) {
    const bool cut = last_entry_cut();
    auto index = writable_index().begin();
    // Moving one entry past the ones in between is a rotation of the entries they span together.
    if (from < to)
        std::rotate(index + from, index + from + 1, index + to + 1);
    else
        std::rotate(index + to, index + from, index + from + 1);
    // A cut entry no longer last would swallow the entries after it, as it does in the file.
    if (cut) resplit(bytes());
}

void FrameEntries::erase(size_t index) {
    std::vector<FrameBlock>& entries = writable_index();
    // The index must be below count(), as it is not checked here.
    bytes_ -= entries[index].size();
    if (index + 1 == entries.size()) {
        bytes_ -= tail_.size();
        tail_ = FrameBlock();
    }
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
}

// Entries are paired by number, so lists of different lengths are left alone. The index is written
// only for a pair with equal bytes in different blocks; when every pair and the tail match, the
// whole index is taken over and this list lets its own go. bytes_ stays right because equal
// entries and tails have equal sizes.
void FrameEntries::share_equal(const FrameEntries& theirs) {
    if (index_ == theirs.index_ || count() != theirs.count()) return;
    bool all_shared = tail_ == theirs.tail_;
    for (size_t i = 0; i < count(); ++i) {
        if (block(i).block() == theirs.block(i).block()) continue;
        if (block(i) == theirs.block(i))
            writable_index()[i] = theirs.block(i);
        else
            all_shared = false;
    }
    if (all_shared) {
        index_ = theirs.index_;
        tail_ = theirs.tail_;
    }
}

bool operator==(const FrameEntries& a, const FrameEntries& b) {
    if (a.count() != b.count() || a.bytes_ != b.bytes_ || !(a.tail_ == b.tail_)) return false;
    if (a.index_ == b.index_) return true;
    for (size_t i = 0; i < a.count(); ++i)
        if (!(a.block(i) == b.block(i))) return false;
    return true;
}
