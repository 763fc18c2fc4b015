#include "imaging/exif_orientation.h"

#include <cstring>

namespace {

constexpr uint16_t ORIENTATION_TAG = 0x0112;
constexpr uint16_t TYPE_SHORT = 3;
constexpr size_t IFD_ENTRY_BYTES = 12;

// Reads of the TIFF block in its own byte order; every read outside the block fails.
struct TiffBlock {
    std::span<const uint8_t> bytes;
    bool big_endian;

    bool u16(size_t at, uint32_t* value) const {
        if (at > bytes.size() || bytes.size() - at < 2) return false;
        *value = big_endian ? (bytes[at] << 8 | bytes[at + 1]) : (bytes[at] | bytes[at + 1] << 8);
        return true;
    }
    bool u32(size_t at, uint32_t* value) const {
        uint32_t first = 0, second = 0;
        if (!u16(at, &first) || !u16(at + 2, &second)) return false;
        *value = big_endian ? (first << 16 | second) : (second << 16 | first);
        return true;
    }
};

}   // namespace

int exif_orientation(std::span<const uint8_t> app1) {
    static constexpr uint8_t EXIF_HEADER[6] = {'E', 'x', 'i', 'f', 0, 0};
    if (app1.size() < sizeof EXIF_HEADER || std::memcmp(app1.data(), EXIF_HEADER, sizeof EXIF_HEADER) != 0) return 1;
    const std::span<const uint8_t> tiff = app1.subspan(sizeof EXIF_HEADER);
    if (tiff.size() < 8) return 1;
    const bool big_endian = tiff[0] == 'M' && tiff[1] == 'M';
    if (!big_endian && !(tiff[0] == 'I' && tiff[1] == 'I')) return 1;
    const TiffBlock block{tiff, big_endian};
    uint32_t magic = 0, ifd = 0, entries = 0;
    if (!block.u16(2, &magic) || magic != 42 || !block.u32(4, &ifd) || !block.u16(ifd, &entries)) return 1;
    // Only the first directory describes the main picture; the entries are bounded by the block.
    for (uint32_t i = 0; i < entries; ++i) {
        const size_t entry = size_t{ifd} + 2 + i * IFD_ENTRY_BYTES;
        uint32_t tag = 0, type = 0, value = 0;
        if (!block.u16(entry, &tag) || !block.u16(entry + 2, &type)) return 1;
        if (tag != ORIENTATION_TAG) continue;
        // A short's value lies in the first two bytes of the entry's value field.
        if (type != TYPE_SHORT || !block.u16(entry + 8, &value) || value < 1 || value > 8) return 1;
        return static_cast<int>(value);
    }
    return 1;
}
