#pragma once
// Bounded reading of device-independent bitmaps as resources store them: the 40-byte header, the
// colour table and bottom-up rows padded to 4 bytes. Nothing here allocates or draws; the views
// point into the caller's bytes, which must outlive them.
#include <cstddef>
#include <cstdint>
#include <span>

constexpr size_t DIB_HEADER_SIZE = 40;
constexpr uint32_t DIB_MAX_COLOURS = 256;
// Larger pictures are refused before anything is sized by them (resources are small).
constexpr int32_t DIB_MAX_SIDE = 16384;

struct DibColour {
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;
    uint8_t alpha = 255;   // 255 except in 32-bit pictures, whose fourth byte it carries
};

// The fields of the 40-byte header, read little-endian.
struct DibHeader {
    uint32_t header_size = 0;
    int32_t width = 0;
    int32_t height = 0;   // as stored; bottom-up pictures have it positive
    uint16_t planes = 0;
    uint16_t bits_per_pixel = 0;
    uint32_t compression = 0;
    uint32_t image_size = 0;
    int32_t x_pixels_per_metre = 0;
    int32_t y_pixels_per_metre = 0;
    uint32_t colours_used = 0;
    uint32_t colours_important = 0;
};

// A checked picture: every pixel row and every colour table entry lies inside `bytes`.
struct Dib {
    DibHeader header;
    int width = 0;
    int height = 0;                          // rows of the picture (for icons and cursors: colour rows, mask excluded)
    int bits_per_pixel = 0;                  // 8, 24 or 32
    uint32_t colour_count = 0;               // entries in the colour table (dib_colour_count)
    std::span<const uint8_t> colour_table;   // colour_count entries of blue, green, red, 0
    std::span<const uint8_t> pixels;         // height rows of `stride` bytes, bottom row first
    size_t stride = 0;
};

enum DibStatus : int {
    DIB_OK = 0,
    DIB_TRUNCATED = 1,     // the bytes end before the header, the colour table or the rows
    DIB_UNSUPPORTED = 2,   // compressed, top-down, odd depth or header size, out-of-range sizes
};

// Reads the header fields; DIB_TRUNCATED when fewer than 40 bytes are given.
int dib_read_header(std::span<const uint8_t> bytes, DibHeader& out);

// The colour count rule of the palette: 2 to the bits per pixel for 8 bits or fewer, else 0;
// a non-zero colours-used field replaces it.
uint32_t dib_colour_count(const DibHeader& header);

// Checks a whole uncompressed bottom-up picture of 8, 24 or 32 bits per pixel with at most 256
// table entries, whose pixels follow the header and the colour table.
int dib_parse(std::span<const uint8_t> bytes, Dib& out);

// The same for an icon or cursor image: the header height counts the colour rows and the 1-bit
// mask rows below them; the result describes the colour rows only.
int dib_parse_masked(std::span<const uint8_t> bytes, Dib& out);

// Colour table entry `index` (blue, green, red from the table; alpha 255). Out of range: black.
DibColour dib_table_colour(const Dib& dib, uint32_t index);

// The pixel at (x, y), y counted from the top row. 8-bit pixels go through the colour table.
// Outside the picture, or an index past the table: black with alpha 0.
DibColour dib_pixel(const Dib& dib, int x, int y);

// The raw 8-bit index at (x, y) from the top; 0 outside the picture or for deeper pictures.
uint8_t dib_index(const Dib& dib, int x, int y);

// Bytes one row takes: bits per pixel times width, rounded up to a multiple of 4 bytes.
size_t dib_row_stride(int width, int bits_per_pixel);
