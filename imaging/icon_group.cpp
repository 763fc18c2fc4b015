/*
 * Turns an icon group into views of its images, checking the directory header first and then each
 * entry's range. No image bytes are copied, so the caller's bytes must outlive the result.
 */
#include "imaging/icon_group.h"

#include <utility>

namespace {

uint16_t load_le16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

// Each byte is widened before its shift: a top byte of 0x80 or more would otherwise reach the sign
// bit of int.
uint32_t load_le32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}

constexpr uint16_t ICON_TYPE = 1;

// The directory stores 256 as 0 in its one-byte sides.
int side_of(uint8_t stored) { return stored == 0 ? 256 : stored; }

}   // namespace

int icon_group_parse(std::span<const uint8_t> bytes, std::vector<IconImage>& out) {
    out.clear();
    if (bytes.size() < ICON_DIRECTORY_SIZE) return ICON_TRUNCATED;
    if (load_le16(bytes.data()) != 0 || load_le16(bytes.data() + 2) != ICON_TYPE) return ICON_UNSUPPORTED;
    const size_t count = load_le16(bytes.data() + 4);
    if (count == 0) return ICON_UNSUPPORTED;
    // At most 65535 entries of 16 bytes: no overflow.
    if (bytes.size() - ICON_DIRECTORY_SIZE < count * ICON_ENTRY_SIZE) return ICON_TRUNCATED;

    // Filled aside, so a bad entry halfway leaves `out` empty.
    std::vector<IconImage> images;
    images.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* entry = bytes.data() + ICON_DIRECTORY_SIZE + i * ICON_ENTRY_SIZE;
        const size_t size = load_le32(entry + 8);
        const size_t offset = load_le32(entry + 12);
        // Subtracting after the first test cannot wrap; with a 32-bit size_t, offset 0xFFFFFFF0
        // plus size 0x20 would give 0x10 and pass.
        if (offset > bytes.size() || bytes.size() - offset < size) return ICON_TRUNCATED;
        images.push_back({side_of(entry[0]), side_of(entry[1]), bytes.subspan(offset, size)});
    }
    out = std::move(images);
    return ICON_OK;
}
