#pragma once
// The bytes a record holds after its image, kept as one immutable block that the current Document,
// the undo history's states and the hotlink editor's working copy hold together. Copying a record
// (or a whole Document) shares the block; reading looks like reading a std::vector. A change goes
// through writable_bytes, which copies the block first when anyone else holds it, so no holder ever
// sees another's change and only the records an operation really changes are copied.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class SharedBytes {
public:
    SharedBytes() = default;
    explicit SharedBytes(std::vector<uint8_t>&& bytes);
    // A new block in place of this one; other holders keep the old one.
    SharedBytes& operator=(std::vector<uint8_t> bytes);

    const uint8_t* data() const { return block_ ? block_->data() : nullptr; }
    size_t size() const { return block_ ? block_->size() : 0; }
    bool empty() const { return size() == 0; }
    const uint8_t* begin() const { return data(); }
    const uint8_t* end() const { return block_ ? block_->data() + block_->size() : nullptr; }
    uint8_t operator[](size_t at) const { return (*block_)[at]; }
    // Reads as the vector it holds, so that code written against a plain vector keeps reading it.
    operator const std::vector<uint8_t>&() const;

    // The block's identity: equal for handles that share one block (null when empty).
    const void* block() const { return block_.get(); }
    // Handles other than this one that hold the same block.
    long other_holders() const { return block_ ? block_.use_count() - 1 : 0; }

    friend bool operator==(const SharedBytes& a, const SharedBytes& b);
    friend bool operator==(const SharedBytes& a, const std::vector<uint8_t>& b);
    friend std::vector<uint8_t>& writable_bytes(SharedBytes& bytes, size_t capacity);

private:
    std::shared_ptr<const std::vector<uint8_t>> block_;
};

// The one way to change a record's bytes: the block, copied first when it is shared, with room for
// `capacity` bytes so that an append copies once. The reference is valid until the handle is next
// copied or changed; an operation takes it, changes the bytes and lets go before anyone takes a
// state of the Document.
std::vector<uint8_t>& writable_bytes(SharedBytes& bytes, size_t capacity = 0);
