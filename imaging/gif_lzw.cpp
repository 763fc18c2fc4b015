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
void flush_row(GifDecoder* d, const GifImageDescriptor& im, const uint8_t* in, GifRowCursor* rows) {
    const uint32_t frame_row = im.top + rows->y;
    if (frame_row < d->frame_height && im.left < d->frame_width) {
        const uint32_t count = std::min(im.width, d->frame_width - im.left);
        uint8_t* out = gif_frame_row(d, frame_row) + size_t{im.left} * 4;
        if (d->transparent < 0) {
            for (uint32_t i = 0; i < count; ++i) std::memcpy(out + 4 * size_t{i}, &d->palette[in[i]], 4);
        } else {   // the screen shows through the transparent index
            for (uint32_t i = 0; i < count; ++i)
                if (in[i] != d->transparent) std::memcpy(out + 4 * size_t{i}, &d->palette[in[i]], 4);
        }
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
    size_t block_left = 0;     // bytes of the current sub-block not yet taken
    bool terminated = false;   // the block terminator came before the end-of-information code
};

// Makes at least `needed` bits available; false when the data ends first (the end of the input,
// or the block terminator, which sets `terminated`).
bool fill_bits(BitReader* r, uint32_t needed) {
    GifCursor* c = r->cursor;
    while (r->count < needed) {
        if (r->block_left == 0) {
            uint8_t size = 0;
            if (!gif_read_byte(c, &size)) return false;
            if (size == 0) {
                r->terminated = true;
                return false;
            }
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

// Bytes past the image's indices that a copy may overwrite: strings move 8 bytes at a time.
constexpr size_t COPY_SLACK = 8;

// The earlier string at `from` (`count` indices) again at `to`, as far as it fits before
// `capacity`. The string ends at or before `to`, so a copy from at least 8 bytes back can move
// whole words: what a word takes from past the string's end lands past its copy's end, where
// the next strings overwrite it.
inline void copy_string(uint8_t* out, size_t from, size_t to, size_t count, size_t capacity) {
    if (to + count <= capacity) {
        if (to - from >= 8) {
            for (size_t i = 0; i < count; i += 8) std::memcpy(out + to + i, out + from + i, 8);
        } else {
            std::memcpy(out + to, out + from, count);
        }
    } else if (to < capacity) {
        std::memcpy(out + to, out + from, capacity - to);
    }
}

// Gives the decoder room for `count` indices; a block of the right size is kept between images.
bool reserve_indices(GifDecoder* d, size_t count) {
    if (d->indices && d->indices_capacity >= count) return true;
    d->indices.reset(raster_block_alloc(count + COPY_SLACK));
    d->indices_capacity = d->indices ? count : 0;
    return d->indices != nullptr;
}

}   // namespace

int decode_lzw_image(GifDecoder* decoder, const GifImageDescriptor& image) {
    GifCursor* cursor = &decoder->cursor;
    GifRowCursor& rows = decoder->rows;
    rows = GifRowCursor{};
    uint8_t min_size = 0;
    if (!gif_read_byte(cursor, &min_size) || min_size < 2 || min_size > 8) return 0;
    // Note: an image is never larger than the frame whose block was had, so its indices can be
    // held too; if they cannot, the image ends there as if its data had.
    const size_t width = image.width;
    const size_t capacity = width * image.height;
    if (!reserve_indices(decoder, capacity)) return 0;
    LzwTables& t = *decoder->tables;
    const uint32_t clear = 1u << min_size;
    const uint32_t end = clear + 1;
    for (uint32_t i = 0; i < clear; ++i) {
        t.length[i] = 1;
        t.first[i] = static_cast<uint8_t>(i);
    }
    uint32_t next = clear + 2;
    uint32_t size = min_size + 1u;
    constexpr uint32_t NONE = UINT32_MAX;
    uint32_t previous = NONE;
    size_t previous_at = 0;   // where the previous code's string starts

    uint8_t* const out = decoder->indices.get();
    size_t at = 0;   // indices decoded so far; those past `capacity` are dropped
    size_t row_end = width;
    rows.done = capacity == 0;
    BitReader reader{cursor};
    for (;;) {
        // Note: data that ends with its block terminator but no end code is common in real files
        // (all their pixels are there); browsers end the image there and go on, and so do we.
        if (reader.count < size && !fill_bits(&reader, size)) return reader.terminated ? 1 : 0;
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
            previous = NONE;
            continue;
        }
        uint32_t length;
        if (code < clear) {
            if (at < capacity) out[at] = static_cast<uint8_t>(code);
            length = 1;
        } else if (code < next) {
            length = t.length[code];
            copy_string(out, t.position[code], at, length, capacity);
        } else {   // not yet in the table: the previous string plus its own first index
            if (previous == NONE) return 0;
            length = t.length[previous] + 1u;
            copy_string(out, previous_at, at, length - 1, capacity);
            if (at + length - 1 < capacity) out[at + length - 1] = t.first[previous];
        }
        if (previous != NONE && next < MAX_CODES) {
            // The new string is the previous one and the first index of this one, which follows
            // it in the indices.
            t.position[next] = static_cast<uint32_t>(std::min(previous_at, capacity));
            t.length[next] = static_cast<uint16_t>(t.length[previous] + 1);
            t.first[next] = t.first[previous];
            if (++next == (1u << size) && size < MAX_CODE_SIZE) ++size;
        }
        previous = code;
        previous_at = at;
        at += length;
        for (; at >= row_end && !rows.done; row_end += width) flush_row(decoder, image, out + row_end - width, &rows);
    }
}
