/*
 * Builds a complete PNG file in memory from RGBA rows. The rows are first copied with a filter
 * byte before each, then compressed in one call, and the result is wrapped in chunks behind the
 * signature. Failures return an empty vector before any of the file is assembled.
 */
#include "imaging/png_writer.h"

#include <zlib.h>

#include <array>

#include "imaging/raster.h"

namespace {

constexpr std::array<uint8_t, 8> PNG_SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t BIT_DEPTH = 8;
constexpr uint8_t COLOUR_TYPE_RGBA = 6;
constexpr uint8_t FILTER_NONE = 0;

// Most significant byte first, as PNG stores its integers: 258 becomes 0, 0, 1, 2.
void store_be32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// Length, type, data, then the CRC over type and data.
void append_chunk(std::vector<uint8_t>& out, const char (&type)[5], std::span<const uint8_t> data) {
    // Counts the data alone, without type or CRC, so an empty chunk stores 0 yet takes 12 bytes.
    store_be32(out, static_cast<uint32_t>(data.size()));
    const size_t type_start = out.size();
    // The array's fifth character is the terminating zero, which stays out of the file.
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + type_start, static_cast<uInt>(out.size() - type_start));
    store_be32(out, static_cast<uint32_t>(crc));
}

}   // namespace

std::vector<uint8_t> png_encode_rgba(std::span<const uint8_t> rgba, uint32_t width, uint32_t height) {
    const uint64_t picture_bytes = raster_block_size(width, height, 4);
    if (picture_bytes == 0 || rgba.size() < picture_bytes) return {};
    const size_t row_bytes = size_t{width} * 4;

    // Each row goes out behind its filter byte.
    std::vector<uint8_t> rows;
    // One extra byte per row: 2 x 3 pixels need 24 + 3 = 27 bytes.
    rows.reserve(static_cast<size_t>(picture_bytes) + height);
    for (uint32_t y = 0; y < height; ++y) {
        rows.push_back(FILTER_NONE);
        const uint8_t* row = rgba.data() + y * row_bytes;
        rows.insert(rows.end(), row, row + row_bytes);
    }
    // The worst-case size goes in, and compress2 replaces it with the size actually used.
    uLongf packed_size = compressBound(static_cast<uLong>(rows.size()));
    std::vector<uint8_t> packed(packed_size);
    if (compress2(packed.data(), &packed_size, rows.data(), static_cast<uLong>(rows.size()), Z_BEST_COMPRESSION) !=
        Z_OK)
        return {};
    packed.resize(packed_size);

    std::vector<uint8_t> header;
    store_be32(header, width);
    store_be32(header, height);
    header.insert(header.end(), {BIT_DEPTH, COLOUR_TYPE_RGBA, 0, 0, 0});   // deflate, filter set 0, no interlace

    std::vector<uint8_t> png(PNG_SIGNATURE.begin(), PNG_SIGNATURE.end());
    append_chunk(png, "IHDR", header);
    append_chunk(png, "IDAT", packed);
    append_chunk(png, "IEND", {});
    return png;
}
