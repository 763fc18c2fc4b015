// Device-independent bitmap output, device-dependent bitmaps and stretching, all on the surface.
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/core/surface.h"

namespace {

// Reads picture pixels (rows from the top) of a DIB or a device bitmap as 0x00RRGGBB. What the
// header says about the layout is settled once here rather than for every pixel read.
struct PixelSource {
    int width = 0;
    int height = 0;
    const PlatformBitmap* bitmap = nullptr;   // a device bitmap; else the picture rows below
    const uint8_t* bits = nullptr;
    size_t row_bytes = 0;
    int bytes_per_pixel = 0;   // 1: an index into the colour table
    const DibColour* colours = nullptr;
    int colour_count = 0;   // 0 without a table: every index reads black
    bool bottom_up = true;

    // Row y from column x on, when its pixels can be read straight: device bitmaps and 24- or
    // 32-bit pictures. Null for palette pictures, which go through at().
    const uint32_t* bitmap_row(int x, int y) const {
        return bitmap ? bitmap->pixels.data() + size_t(y) * size_t(width) + size_t(x) : nullptr;
    }
    const uint8_t* picture_row(int x, int y) const {
        if (bitmap || bytes_per_pixel < 3) return nullptr;
        const int row = bottom_up ? height - 1 - y : y;
        return bits + size_t(row) * row_bytes + size_t(x) * size_t(bytes_per_pixel);
    }

    uint32_t at(int x, int y) const {
        if (bitmap) return bitmap->pixels[size_t(y) * size_t(width) + size_t(x)];
        const int row = bottom_up ? height - 1 - y : y;
        const uint8_t* p = bits + size_t(row) * row_bytes + size_t(x) * size_t(bytes_per_pixel);
        if (bytes_per_pixel > 1) return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
        if (*p >= colour_count) return 0;
        const DibColour& c = colours[*p];
        return (uint32_t(c.red) << 16) | (uint32_t(c.green) << 8) | c.blue;
    }
};

bool source_from_dib(const DibView& dib, PixelSource* source) {
    const DibHeader* h = dib.header;
    if (!h || !dib.bits || h->compression != 0 || h->width <= 0 || h->height == 0 ||
        h->height == std::numeric_limits<int32_t>::min())
        return false;
    if (h->bits_per_pixel != 8 && h->bits_per_pixel != 24 && h->bits_per_pixel != 32) return false;
    source->width = h->width;
    source->height = std::abs(h->height);
    source->bits = dib.bits;
    source->row_bytes = dib_row_bytes(h->width, h->bits_per_pixel);
    source->bytes_per_pixel = h->bits_per_pixel / 8;
    source->colours = dib.colours;
    source->colour_count = dib.colours ? dib.colour_count : 0;
    source->bottom_up = h->height > 0;
    return source->row_bytes != 0;
}

PixelSource source_from_bitmap(const PlatformBitmap& bitmap) {
    PixelSource source;
    source.width = bitmap.width;
    source.height = bitmap.height;
    source.bitmap = &bitmap;
    return source;
}

// Copies a block of the source unscaled; parts outside the source or the clip are skipped.
void copy_block(PlatformDc& dc, int x, int y, int width, int height, const PixelSource& src, int src_x, int src_y) {
    if (!dc.surface) return;
    // Rows and columns that lie inside the block, the source and the clip at once.
    Surface& s = *dc.surface;
    // Rows and columns that lie inside the block, the source, the clip and the surface at once.
    const int row0 = std::max({0, -src_y, dc.clip.top - y, -y});
    const int row1 = std::min({height, src.height - src_y, dc.clip.bottom - y, s.height - y});
    const int col0 = std::max({0, -src_x, dc.clip.left - x, -x});
    const int col1 = std::min({width, src.width - src_x, dc.clip.right - x, s.width - x});
    if (row0 >= row1 || col0 >= col1) return;
    // Pictures are drawn by the thousand in a grid: rows are written straight into the surface,
    // mapped to the palette only while an 8-bit display is simulated.
    const bool mapped = simulating_8bit();
    const int count = col1 - col0, step = src.bytes_per_pixel;
    for (int row = row0; row < row1; ++row) {
        uint32_t* out = s.pixels.data() + size_t(y + row) * size_t(s.width) + size_t(x + col0);
        const int from_x = src_x + col0, from_y = src_y + row;
        if (const uint32_t* in = src.bitmap_row(from_x, from_y)) {
            for (int i = 0; i < count; ++i) out[i] = in[i] & 0x00FFFFFFu;
        } else if (const uint8_t* p = src.picture_row(from_x, from_y)) {
            for (int i = 0; i < count; ++i, p += step) out[i] = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
        } else {
            for (int i = 0; i < count; ++i) out[i] = src.at(from_x + i, from_y);
        }
        if (mapped)
            for (int i = 0; i < count; ++i) out[i] = surface_map(s, out[i]);
    }
    surface_damage(s, x + col0, y + row0, x + col1, y + row1);
}

// Source pixels [first, last) along one axis.
struct Span {
    int first = 0;
    int last = 0;
};

// The source pixels that destination pixel d of n covers out of m: all of them when scans are
// ANDed, only the first when eliminated ones are dropped.
Span covered(int d, int n, int m, bool and_scans) {
    const int first = int(int64_t(d) * m / n);
    if (!and_scans) return {first, first + 1};
    return {first, std::max(first + 1, int(int64_t(d + 1) * m / n))};
}

// ANDs the source pixels of the block, offset by (src_x, src_y); false when none lies inside
// the source.
bool and_of_block(const PixelSource& src, int src_x, int src_y, Span xs, Span ys, uint32_t* value) {
    const int x0 = std::max(src_x + xs.first, 0), x1 = std::min(src_x + xs.last, src.width);
    const int y0 = std::max(src_y + ys.first, 0), y1 = std::min(src_y + ys.last, src.height);
    if (x0 >= x1 || y0 >= y1) return false;
    uint32_t result = 0x00FFFFFFu;
    for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) result &= src.at(sx, sy);
    *value = result;
    return true;
}

void stretch_block(PlatformDc& dc, int x, int y, int width, int height, const PixelSource& src, int src_x, int src_y,
                   int src_width, int src_height) {
    if (!dc.surface || width <= 0 || height <= 0 || src_width <= 0 || src_height <= 0) return;
    const bool and_scans = dc.stretch_mode == STRETCH_AND_SCANS;
    // Only the destination pixels inside the clip are worked out.
    const int row0 = std::max(0, dc.clip.top - y), row1 = std::min(height, dc.clip.bottom - y);
    const int col0 = std::max(0, dc.clip.left - x), col1 = std::min(width, dc.clip.right - x);
    // Every row covers the same source columns: work them out once.
    std::vector<Span> columns;
    for (int col = col0; col < col1; ++col) columns.push_back(covered(col, width, src_width, and_scans));
    for (int row = row0; row < row1; ++row) {
        const Span rows = covered(row, height, src_height, and_scans);
        for (int col = col0; col < col1; ++col) {
            uint32_t value = 0;
            if (and_of_block(src, src_x, src_y, columns[size_t(col - col0)], rows, &value))
                dc_put(dc, x + col, y + row, value);
        }
    }
}

}   // namespace

uint32_t dib_row_bytes(int32_t width, uint16_t bit_count) {
    // The padding rule is the bounded reader's; this only adds the checks a caller's header needs.
    if (width < 0 || bit_count == 0 || bit_count > 32) return 0;
    const size_t bytes = dib_row_stride(width, bit_count);
    return bytes > std::numeric_limits<uint32_t>::max() ? 0 : uint32_t(bytes);
}

void dib_to_device(DcHandle dc, int x, int y, int width, int height, const DibView& dib, int src_x, int src_y) {
    PixelSource src;
    if (!dc || !source_from_dib(dib, &src)) return;
    copy_block(*dc, x, y, width, height, src, src_x, src_y);
}

void stretch_dib(DcHandle dc, int x, int y, int width, int height, const DibView& dib, int src_x, int src_y,
                 int src_width, int src_height) {
    PixelSource src;
    if (!dc || !source_from_dib(dib, &src)) return;
    stretch_block(*dc, x, y, width, height, src, src_x, src_y, src_width, src_height);
}

BitmapHandle create_device_bitmap(DcHandle, const DibView& dib) {
    PixelSource src;
    if (!source_from_dib(dib, &src)) return nullptr;
    auto* bitmap = new PlatformBitmap;
    bitmap->width = src.width;
    bitmap->height = src.height;
    bitmap->pixels.resize(size_t(src.width) * size_t(src.height));
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) bitmap->pixels[size_t(y) * size_t(src.width) + size_t(x)] = src.at(x, y);
    return bitmap;
}

void delete_bitmap(BitmapHandle bitmap) { delete bitmap; }
int bitmap_width(BitmapHandle bitmap) { return bitmap ? bitmap->width : 0; }
int bitmap_height(BitmapHandle bitmap) { return bitmap ? bitmap->height : 0; }

void draw_bitmap(DcHandle dc, int x, int y, BitmapHandle bitmap) {
    if (!dc || !bitmap) return;
    copy_block(*dc, x, y, bitmap->width, bitmap->height, source_from_bitmap(*bitmap), 0, 0);
}

void stretch_bitmap(DcHandle dc, int x, int y, int width, int height, BitmapHandle bitmap) {
    if (!dc || !bitmap) return;
    stretch_block(*dc, x, y, width, height, source_from_bitmap(*bitmap), 0, 0, bitmap->width, bitmap->height);
}

void draw_bitmap_keyed(DcHandle dc, int x, int y, BitmapHandle bitmap, ColourRef key) {
    if (!dc || !bitmap) return;
    const uint32_t key_pixel = pixel_from_colour(key);
    for (int row = 0; row < bitmap->height; ++row)
        for (int col = 0; col < bitmap->width; ++col) {
            const uint32_t p = bitmap->pixels[size_t(row) * size_t(bitmap->width) + size_t(col)];
            if (p != key_pixel) dc_put(*dc, x + col, y + row, p);
        }
}
