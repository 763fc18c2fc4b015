// GIF's variable-length LZW: codes packed least-significant bit first across data sub-blocks.
#include <algorithm>
#include <cstring>

#include "imaging/gif_internal.h"

namespace {

constexpr uint32_t kMaxCodes = 4096;
constexpr uint32_t kMaxCodeSize = 12;
// Interlaced images arrive in four passes: every 8th row from 0, every 8th from 4, every 4th
// from 2, every 2nd from 1.
constexpr uint32_t kPassStart[4] = {0, 4, 2, 1};
constexpr uint32_t kPassStep[4] = {8, 8, 4, 2};

// Where the next index bytes of the image go.
struct RowWriter {
    GifDecoder* decoder;
    const GifImageDescriptor* image;
    uint8_t* row;
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t pass = 0;
    bool done = false;  // past the last row: further pixels are dropped
};

// Writes the assembled row into the frame, dropping whatever lies outside it, then picks the
// next image row.
void flush_row(RowWriter* w) {
    GifDecoder* d = w->decoder;
    const GifImageDescriptor& im = *w->image;
    const uint32_t frame_row = im.top + w->y;
    if (frame_row < d->frame_height && im.left < d->frame_width) {
        const uint32_t count = std::min(im.width, d->frame_width - im.left);
        uint8_t* out = d->strip + (d->frame_height - 1 - frame_row) * d->strip_stride +
                       (size_t{d->frame_index} * d->frame_width + im.left) * 4;
        for (uint32_t i = 0; i < count; ++i) std::memcpy(out + 4 * size_t{i}, &d->palette[w->row[i]], 4);
    }
    w->x = 0;
    if (!(im.flags & 0x40)) {
        w->done = ++w->y >= im.height;
        return;
    }
    w->y += kPassStep[w->pass];
    while (w->y >= im.height) {
        if (++w->pass == 4) {
            w->done = true;
            return;
        }
        w->y = kPassStart[w->pass];
    }
}

// Emits the string of `code`. Strings that fit the rest of the row are written straight into
// it, back to front along the prefix chain; longer ones go through the stack.
void emit(RowWriter* w, LzwTables& t, uint32_t code) {
    if (w->done) return;
    const uint32_t length = t.length[code];
    const uint32_t width = w->image->width;
    if (length <= width - w->x) {
        uint8_t* p = w->row + w->x + length;
        for (uint32_t i = 0; i < length; ++i, code = t.prefix[code]) *--p = t.suffix[code];
        w->x += length;
        if (w->x == width) flush_row(w);
        return;
    }
    uint8_t* stack = t.stack.data();
    for (uint32_t i = length; i > 0; --i, code = t.prefix[code]) stack[i - 1] = t.suffix[code];
    for (uint32_t at = 0; at < length && !w->done;) {
        const uint32_t take = std::min(length - at, width - w->x);
        std::memcpy(w->row + w->x, stack + at, take);
        at += take;
        w->x += take;
        if (w->x == width) flush_row(w);
    }
}

// Bit reader over the data sub-blocks; bounds are checked once per sub-block.
struct BitReader {
    GifCursor* cursor;
    uint64_t bits = 0;
    uint32_t count = 0;
    size_t block_left = 0;  // bytes of the current sub-block not yet taken
};

// Makes at least `needed` bits available; false when the data ends first (the end of the input
// or a zero-length sub-block before the end-of-information code).
bool fill_bits(BitReader* r, uint32_t needed) {
    GifCursor* c = r->cursor;
    while (r->count < needed) {
        if (r->block_left == 0) {
            uint8_t size = 0;
            if (!gif_read_byte(c, &size) || size == 0) return false;
            r->block_left = std::min<size_t>(size, c->length - c->pos);
            if (r->block_left == 0) return false;
        }
        while (r->block_left != 0 && r->count <= 56) {
            r->bits |= uint64_t{c->data[c->pos++]} << r->count;
            r->count += 8;
            --r->block_left;
        }
    }
    return true;
}

}  // namespace

int decode_lzw_image(GifDecoder* decoder, const GifImageDescriptor& image) {
    GifCursor* cursor = &decoder->cursor;
    uint8_t min_size = 0;
    if (!gif_read_byte(cursor, &min_size) || min_size < 2 || min_size > 8) return 0;
    LzwTables& t = *decoder->tables;
    const uint32_t clear = 1u << min_size;
    const uint32_t end = clear + 1;
    for (uint32_t i = 0; i < clear; ++i) {
        t.suffix[i] = t.first[i] = static_cast<uint8_t>(i);
        t.length[i] = 1;
    }
    uint32_t next = clear + 2;
    uint32_t size = min_size + 1u;
    int previous = -1;

    decoder->row.resize(image.width);
    RowWriter writer{decoder, &image, decoder->row.data()};
    writer.done = image.width == 0 || image.height == 0;
    BitReader reader{cursor};
    for (;;) {
        if (!fill_bits(&reader, size)) return 0;
        const uint32_t code = static_cast<uint32_t>(reader.bits) & ((1u << size) - 1);
        reader.bits >>= size;
        reader.count -= size;

        if (code == end) {
            // Padding sub-blocks after the end code are skipped, as the pre-scan skips them.
            cursor->pos += reader.block_left;
            gif_skip_sub_blocks(cursor);
            return 1;
        }
        if (code > next) return 0;
        if (code == clear) {
            next = clear + 2;
            size = min_size + 1u;
            previous = -1;
            continue;
        }
        if (code == next && previous < 0) return 0;
        if (previous >= 0 && next < kMaxCodes) {
            // The new entry is the previous string plus the first index of this one; for the code
            // not yet in the table that first index is the previous string's own.
            t.prefix[next] = static_cast<uint16_t>(previous);
            t.suffix[next] = code == next ? t.first[previous] : t.first[code];
            t.first[next] = t.first[previous];
            t.length[next] = static_cast<uint16_t>(t.length[previous] + 1);
            if (++next == (1u << size) && size < kMaxCodeSize) ++size;
        }
        emit(&writer, t, code);
        previous = static_cast<int>(code);
    }
}
