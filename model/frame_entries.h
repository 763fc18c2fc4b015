#pragma once
// A frame list's bytes held entry by entry: each entry (frame_tag, frame_length, image bytes) is
// its own shared block, and an index from frame number to block is shared in turn. Copying a
// Document copies one pointer; a move, delete or insert changes only the index, so the undo
// history's states keep sharing every frame's bytes. The record's bytes are the entries one after
// another, then whatever a damaged file had after its last readable entry (the tail); the writer
// puts them out piece by piece, byte for byte as loaded or built.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

// One entry's bytes, never changed once made: a block of its own, or its slice of the block a
// whole frame list was read into. Copies share them.
class FrameBlock {
public:
    FrameBlock() = default;
    explicit FrameBlock(std::vector<uint8_t>&& bytes);
    FrameBlock(const std::shared_ptr<const uint8_t[]>& whole, size_t at, size_t size)
        : data_(whole, whole.get() + at), size_(size) {}

    const uint8_t* data() const { return data_.get(); }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const uint8_t* begin() const { return data(); }
    const uint8_t* end() const { return data() + size_; }
    operator std::span<const uint8_t>() const { return {data(), size_}; }
    // The block's identity: equal for copies of one block (null when empty).
    const void* block() const { return size_ ? data() : nullptr; }

    friend bool operator==(const FrameBlock& a, const FrameBlock& b);

private:
    std::shared_ptr<const uint8_t> data_;
    size_t size_ = 0;
};

class FrameEntries {
public:
    // Takes `count` bytes into `out`; false when they cannot be had.
    using Read = std::function<bool(uint8_t* out, size_t count)>;

    FrameEntries() = default;
    // The entries a walk of `length` record bytes finds. The bytes are read in one piece, which
    // the entries share as slices. Note: a slice keeps the whole piece alive, so a loaded frame's
    // memory goes when the last frame of its load goes; in exchange a load takes one block. False
    // when `read` fails, with the list as it was.
    static bool read(FrameEntries& list, size_t length, const Read& read);
    static FrameEntries from_bytes(std::span<const uint8_t> bytes);

    size_t count() const { return index_ ? index_->size() : 0; }
    // All the record's bytes: entries and tail.
    size_t byte_size() const { return bytes_; }
    bool empty() const { return bytes_ == 0; }
    // The whole entry at `index`, empty when there is none.
    std::span<const uint8_t> entry(size_t index) const;
    const FrameBlock& block(size_t index) const { return (*index_)[index]; }
    // The record's bytes in one piece, for callers that really need them so.
    std::vector<uint8_t> bytes() const;
    // Every piece of the record's bytes in file order: the entries, then the tail.
    template <typename Visit>
    void each_piece(Visit visit) const {
        for (size_t i = 0; i < count(); ++i) visit(block(i));
        if (!tail_.empty()) visit(tail_);
    }

    // The index's identity (null when there are no entries) and what it takes beside the entries.
    const void* index_block() const { return index_.get(); }
    size_t index_bytes() const { return count() * sizeof(FrameBlock); }

    // Room for `more` entries, taken first so that appending them cannot fail half-way.
    void reserve(size_t more);
    // Appends whole entries (each one entry's bytes); the room must have been reserved.
    void append(std::vector<FrameBlock>&& entries);
    // `from` and `to` are below count().
    void move(size_t from, size_t to);
    // Bytes after the last entry (a damaged tail) go with the last entry.
    void erase(size_t index);
    // Entries with the same bytes as `theirs` at the same number take their block, and the index
    // too when every entry then shares; copies an operation made but left equal are let go.
    void share_equal(const FrameEntries& theirs);

    friend bool operator==(const FrameEntries& a, const FrameEntries& b);

private:
    std::vector<FrameBlock>& writable_index();
    // Whether the last entry claims more bytes than the record had for it (a damaged file).
    bool last_entry_cut() const;
    // Splits the bytes again as a load would; the way back to a consistent index when a damaged
    // tail or a cut entry would otherwise end up between entries.
    void resplit(std::vector<uint8_t>&& bytes);

    std::shared_ptr<std::vector<FrameBlock>> index_;
    FrameBlock tail_;
    size_t bytes_ = 0;
};
