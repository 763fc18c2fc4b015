// GIF's variable-length LZW: codes packed least-significant bit first across data sub-blocks.
#include <algorithm>
#include <cstring>

#include "imaging/gif_internal.h"

namespace {

constexpr uint32_t MAX_CODES = 4096;
constexpr uint32_t MAX_CODE_SIZE = 12;
// Interlaced images arrive in four passes: every 8th row from 0, every 8th from 4, every 4th
// from 2, every 2nd from 1.
constexpr uint32_t PASS_START[4] = {0, 4, 2, 1};
constexpr uint32_t PASS_STEP[4] = {8, 8, 4, 2};

// Writes a complete row of indices into the frame, dropping whatever lies outside it, then picks
// the next image row.
void flush_row(GifDecoder* d, const GifImageDescriptor& im, GifRowCursor* rows) {
    const uint32_t frame_row = im.top + rows->y;
    if (frame_row < d->frame_height && im.left < d->frame_width) {
        const uint32_t count = std::min(im.width, d->frame_width - im.left);
        uint8_t* out = d->strip + (d->frame_height - 1 - frame_row) * d->strip_stride +
                       (size_t{d->frame_index} * d->frame_width + im.left) * 4;
        const uint8_t* in = d->row.data();
        for (uint32_t i = 0; i < count; ++i) std::memcpy(out + 4 * size_t{i}, &d->palette[in[i]], 4);
    }
    if (!(im.flags & 0x40)) {
        rows->done = ++rows->y >= im.height;
        return;
    }
    rows->y += PASS_STEP[rows->pass];
    while (rows->y >= im.height) {
        if (++rows->pass == 4) {
            rows->done = true;
            return;
        }
        rows->y = PASS_START[rows->pass];
    }
}

// Bit reader over the data sub-blocks; bounds are checked once per sub-block.
struct BitReader {
    GifCursor* cursor;
    uint64_t bits = 0;
    uint32_t count = 0;
    size_t block_left = 0;   // bytes of the current sub-block not yet taken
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

// Writes the string of `code` (`length` indices) back to front along the prefix chain so that
// it ends just before `end`; returns its first index.
inline uint8_t write_string(const LzwTables& t, uint32_t code, uint32_t length, uint8_t* end) {
    for (uint32_t i = 0; i < length; ++i, code = t.prefix[code]) *--end = t.suffix[code];
    return *end;
}

}   // namespace

int decode_lzw_image(GifDecoder* decoder, const GifImageDescriptor& image) {
    GifCursor* cursor = &decoder->cursor;
    GifRowCursor& rows = decoder->rows;
    rows = GifRowCursor{};
    uint8_t min_size = 0;
    if (!gif_read_byte(cursor, &min_size) || min_size < 2 || min_size > 8) return 0;
    LzwTables& t = *decoder->tables;
    const uint32_t clear = 1u << min_size;
    const uint32_t end = clear + 1;
    for (uint32_t i = 0; i < clear; ++i) {
        t.suffix[i] = static_cast<uint8_t>(i);
        t.length[i] = 1;
    }
    uint32_t next = clear + 2;
    uint32_t size = min_size + 1u;
    int previous = -1;
    uint8_t previous_first = 0;   // first index of the previous code's string

    decoder->row.resize(image.width);
    uint8_t* const row = decoder->row.data();
    const uint32_t width = image.width;
    uint32_t x = 0;
    rows.done = width == 0 || image.height == 0;
    BitReader reader{cursor};
    for (;;) {
        if (reader.count < size && !fill_bits(&reader, size)) return 0;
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
        // The code not yet in the table stands for the previous string plus its own first index.
        const bool pending = code == next;
        if (pending && previous < 0) return 0;
        const uint32_t length = pending ? t.length[previous] + 1u : t.length[code];
        uint8_t first;
        if (!rows.done && length <= width - x) {   // the usual case: straight into the row
            uint8_t* stop = row + x + length;
            if (pending) {
                stop[-1] = previous_first;
                first = write_string(t, static_cast<uint32_t>(previous), length - 1, stop - 1);
            } else {
                first = write_string(t, code, length, stop);
            }
            x += length;
            if (x == width) {
                flush_row(decoder, image, &rows);
                x = 0;
            }
        } else {   // spans rows, or only its first index is still needed
            uint8_t* stack = t.stack.data();
            if (pending) {
                stack[length - 1] = previous_first;
                first = write_string(t, static_cast<uint32_t>(previous), length - 1, stack + length - 1);
            } else {
                first = write_string(t, code, length, stack + length);
            }
            for (uint32_t at = 0; at < length && !rows.done;) {
                const uint32_t take = std::min(length - at, width - x);
                std::memcpy(row + x, stack + at, take);
                at += take;
                x += take;
                if (x == width) {
                    flush_row(decoder, image, &rows);
                    x = 0;
                }
            }
        }
        if (previous >= 0 && next < MAX_CODES) {
            t.prefix[next] = static_cast<uint16_t>(previous);
            t.suffix[next] = first;
            t.length[next] = static_cast<uint16_t>(t.length[previous] + 1);
            if (++next == (1u << size) && size < MAX_CODE_SIZE) ++size;
        }
        previous = static_cast<int>(code);
        previous_first = first;
    }
}
