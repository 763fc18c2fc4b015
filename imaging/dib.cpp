/*
 * Turns the bytes of a bitmap into a checked view and reads single pixels from it. Both parse
 * functions run parse_rows, which reads the header, refuses unsupported layouts, and measures the
 * table and rows against the given bytes before it fills the result. The pixel readers rely on
 * those checks: they test only the coordinates and the colour index, then find the row by counting
 * back from the end of the pixels.
 */
#include "imaging/dib.h"

namespace {

uint16_t load_le16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

uint32_t load_le32(const uint8_t* at) {
    // Each byte is widened first, as shifting a promoted int left by 24 could run into its sign
    // bit.
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}

constexpr uint32_t DIB_UNCOMPRESSED = 0;

// Shared by plain pictures and masked (icon and cursor) images: `rows` picture rows of colour
// pixels, followed by `mask_rows` rows of a 1-bit mask.
int parse_rows(std::span<const uint8_t> bytes, Dib& out, bool masked) {
    DibHeader header;
    // Success also means at least DIB_HEADER_SIZE bytes are there, which the subtraction in the
    // table check below depends on.
    if (int status = dib_read_header(bytes, header); status != DIB_OK) return status;
    if (header.header_size != DIB_HEADER_SIZE || header.planes != 1 || header.compression != DIB_UNCOMPRESSED)
        return DIB_UNSUPPORTED;
    if (header.bits_per_pixel != 8 && header.bits_per_pixel != 24 && header.bits_per_pixel != 32)
        return DIB_UNSUPPORTED;
    // Note: only bottom-up pictures exist among our resources; a negative (top-down) height is
    // refused rather than half supported.
    if (header.width <= 0 || header.height <= 0 || header.width > DIB_MAX_SIDE ||
        header.height > (masked ? 2 : 1) * DIB_MAX_SIDE)
        return DIB_UNSUPPORTED;
    // The stored height counts colour and mask rows together, so it must split evenly: 64 means 32
    // of each.
    if (masked && header.height % 2 != 0) return DIB_UNSUPPORTED;
    uint32_t colours = dib_colour_count(header);
    // The count may come straight from the header, so it is capped before it sizes the table.
    if (colours > DIB_MAX_COLOURS) return DIB_UNSUPPORTED;

    const int rows = masked ? header.height / 2 : header.height;
    const size_t stride = dib_row_stride(header.width, header.bits_per_pixel);
    const size_t table_bytes = size_t{colours} * 4;
    // Sizes are bounded by DIB_MAX_SIDE, so these products stay far below SIZE_MAX.
    const size_t pixel_bytes = stride * static_cast<size_t>(rows);
    // Mask rows have their own padding: 48 pixels take 6 bytes, stored as 8. They must be present,
    // though the result gives no view of them.
    const size_t mask_bytes = masked ? dib_row_stride(header.width, 1) * static_cast<size_t>(rows) : 0;
    if (bytes.size() - DIB_HEADER_SIZE < table_bytes) return DIB_TRUNCATED;
    const size_t pixel_start = DIB_HEADER_SIZE + table_bytes;
    // Comparing what is left avoids wrapping, since the check before has shown that pixel_start
    // lies within the bytes.
    if (bytes.size() - pixel_start < pixel_bytes + mask_bytes) return DIB_TRUNCATED;

    // Nothing is written to the result until every check has passed. For a masked image,
    // header.height keeps the doubled value while height holds the colour rows.
    out = Dib{};
    out.header = header;
    out.width = header.width;
    out.height = rows;
    out.bits_per_pixel = header.bits_per_pixel;
    out.colour_count = colours;
    out.colour_table = bytes.subspan(DIB_HEADER_SIZE, table_bytes);
    out.pixels = bytes.subspan(pixel_start, pixel_bytes);
    out.stride = stride;
    return DIB_OK;
}

// Start of the bytes of picture row y counted from the top (rows are stored bottom row first).
const uint8_t* row_from_top(const Dib& dib, int y) {
    // With 3 rows of 8 bytes, y = 0 starts at byte 16 and y = 2 at byte 0. The caller must have
    // checked y.
    return dib.pixels.data() + static_cast<size_t>(dib.height - 1 - y) * dib.stride;
}

bool inside(const Dib& dib, int x, int y) { return x >= 0 && y >= 0 && x < dib.width && y < dib.height; }

}   // namespace

size_t dib_row_stride(int width, int bits_per_pixel) {
    const size_t bits = static_cast<size_t>(width) * static_cast<size_t>(bits_per_pixel);
    // Rounds up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, so 4 words or 16 bytes.
    return (bits + 31) / 32 * 4;
}

int dib_read_header(std::span<const uint8_t> bytes, DibHeader& out) {
    if (bytes.size() < DIB_HEADER_SIZE) return DIB_TRUNCATED;
    const uint8_t* at = bytes.data();
    out.header_size = load_le32(at);
    // A stored FFFFFFFF becomes -1 here. Only the length is checked in this function; parse_rows
    // judges the values.
    out.width = static_cast<int32_t>(load_le32(at + 4));
    out.height = static_cast<int32_t>(load_le32(at + 8));
    out.planes = load_le16(at + 12);
    out.bits_per_pixel = load_le16(at + 14);
    out.compression = load_le32(at + 16);
    out.image_size = load_le32(at + 20);
    out.x_pixels_per_metre = static_cast<int32_t>(load_le32(at + 24));
    out.y_pixels_per_metre = static_cast<int32_t>(load_le32(at + 28));
    out.colours_used = load_le32(at + 32);
    out.colours_important = load_le32(at + 36);
    return DIB_OK;
}

uint32_t dib_colour_count(const DibHeader& header) {
    if (header.colours_used != 0) return header.colours_used;
    // A 24-bit picture normally has no table, but a non-zero colours_used still makes parse_rows
    // skip that many entries before the pixels.
    return header.bits_per_pixel <= 8 ? 1u << header.bits_per_pixel : 0;
}

int dib_parse(std::span<const uint8_t> bytes, Dib& out) { return parse_rows(bytes, out, false); }

int dib_parse_masked(std::span<const uint8_t> bytes, Dib& out) { return parse_rows(bytes, out, true); }

DibColour dib_table_colour(const Dib& dib, uint32_t index) {
    if (index >= dib.colour_count) return DibColour{0, 0, 0, 255};
    const uint8_t* entry = dib.colour_table.data() + size_t{index} * 4;
    return DibColour{entry[0], entry[1], entry[2], 255};
}

uint8_t dib_index(const Dib& dib, int x, int y) {
    // 0 is also a real index, so the result alone does not tell a miss from the first colour.
    if (dib.bits_per_pixel != 8 || !inside(dib, x, y)) return 0;
    return row_from_top(dib, y)[x];
}

DibColour dib_pixel(const Dib& dib, int x, int y) {
    const DibColour outside{0, 0, 0, 0};
    if (!inside(dib, x, y)) return outside;
    const uint8_t* row = row_from_top(dib, y);
    switch (dib.bits_per_pixel) {
    case 8: {
        const uint8_t index = row[x];
        // Tested here because dib_table_colour would answer opaque black for a missing entry,
        // where this function promises alpha 0.
        return index < dib.colour_count ? dib_table_colour(dib, index) : outside;
    }
    case 24: {
        const uint8_t* at = row + static_cast<size_t>(x) * 3;
        return DibColour{at[0], at[1], at[2], 255};
    }
    // Only 32 bits are left, as parse_rows admits no other depth and an unfilled Dib has no pixel
    // inside it.
    default: {
        const uint8_t* at = row + static_cast<size_t>(x) * 4;
        return DibColour{at[0], at[1], at[2], at[3]};
    }
    }
}
