#include "model/shared_bytes.h"

#include <algorithm>
#include <new>

namespace {

// Room for `needed` bytes, grown by half again at least, so that adding frames one at a time stays
// linear in the list's size; when that much cannot be had, exactly what is needed.
void reserve_growing(std::vector<uint8_t>& bytes, size_t needed) {
    try {
        bytes.reserve(std::max(needed, bytes.capacity() + bytes.capacity() / 2));
    } catch (const std::bad_alloc&) {
        bytes.reserve(needed);
    }
}

}   // namespace

// Blocks are made changeable (never as const objects), so that writable_bytes may change the one a
// single holder has.
SharedBytes::SharedBytes(std::vector<uint8_t>&& bytes)
    : block_(std::make_shared<std::vector<uint8_t>>(std::move(bytes))) {}

SharedBytes& SharedBytes::operator=(std::vector<uint8_t> bytes) {
    block_ = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
    return *this;
}

SharedBytes::operator const std::vector<uint8_t>&() const {
    static const std::vector<uint8_t> none;
    return block_ ? *block_ : none;
}

bool operator==(const SharedBytes& a, const SharedBytes& b) { return a.block_ == b.block_ || std::ranges::equal(a, b); }

bool operator==(const SharedBytes& a, const std::vector<uint8_t>& b) { return std::ranges::equal(a, b); }

std::vector<uint8_t>& writable_bytes(SharedBytes& bytes, size_t capacity) {
    if (!bytes.block_ || bytes.block_.use_count() > 1) {
        auto copy = std::make_shared<std::vector<uint8_t>>();
        copy->reserve(std::max(capacity, bytes.size()));
        copy->assign(bytes.begin(), bytes.end());
        bytes.block_ = std::move(copy);
    } else if (capacity > bytes.block_->capacity()) {
        reserve_growing(const_cast<std::vector<uint8_t>&>(*bytes.block_), capacity);
    }
    // Note: every block is made as a changeable vector and is handed out changeable only while
    // this handle is its one holder, so the cast never reaches bytes anyone else can see.
    return const_cast<std::vector<uint8_t>&>(*bytes.block_);
}
