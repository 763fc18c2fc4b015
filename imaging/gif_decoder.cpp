#include "imaging/gif_decoder.h"

#include <cstdint>
#include <cstring>
#include <limits>

#include "imaging/gif_internal.h"

namespace {

constexpr uint32_t BYTES_PER_PIXEL = 4;

struct ColourTable {
    uint8_t red[256], green[256], blue[256];
};

uint32_t raster_pixel(uint8_t red, uint8_t green, uint8_t blue) {
    const uint8_t bytes[4] = {blue, green, red, 0};
    uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Tables start as a grey ramp, so indices beyond a short (or missing) table show as grey.
void set_grey_ramp(ColourTable* table) {
    for (int i = 0; i < 256; ++i) table->red[i] = table->green[i] = table->blue[i] = static_cast<uint8_t>(i);
}

bool read_colour_table(GifCursor* cursor, uint32_t entries, ColourTable* table) {
    for (uint32_t i = 0; i < entries; ++i)
        if (!gif_read_byte(cursor, &table->red[i]) || !gif_read_byte(cursor, &table->green[i]) ||
            !gif_read_byte(cursor, &table->blue[i]))
            return false;
    return true;
}

// Black entries of the global table become (1, 1, 1), so that only the transparent entry, if
// any, stays pure black.
void lift_global_black(ColourTable* global, uint32_t entries, int transparent) {
    for (uint32_t i = 0; i < entries; ++i)
        if (global->red[i] == 0 && global->green[i] == 0 && global->blue[i] == 0 && static_cast<int>(i) != transparent)
            global->red[i] = global->green[i] = global->blue[i] = 1;
}

bool allocate_block(Raster* raster, uint32_t width, uint32_t height, uint64_t max_bytes) {
    const uint64_t bytes = raster_block_size(width, height, BYTES_PER_PIXEL);
    // A block of exactly this size is kept: decoding writes every byte of it, and a fresh block of
    // many megabytes costs more in page faults than decoding into it.
    const bool reuse = bytes != 0 && bytes <= max_bytes && raster->pixels &&
                       raster_block_size(raster->width, raster->height, raster->bytes_per_pixel) == bytes;
    if (!reuse) raster_release(raster);
    raster->bytes_per_pixel = BYTES_PER_PIXEL;
    if (width == 0 || height == 0) {   // nothing can be drawn, but the block walk still decides the result
        raster->width = width;
        raster->height = height;
        return true;
    }
    if (bytes == 0 || bytes > max_bytes) return false;
    // Not filled here: each frame is prepared only where no image row lands.
    if (!reuse) {
        raster->pixels.reset(raster_block_alloc(bytes));
        if (!raster->pixels) return false;
    }
    raster->width = width;
    raster->height = height;
    return true;
}

// Whether the image row y was written before the image ended.
bool row_written(const GifRowCursor& rows, uint32_t y, bool interlaced) {
    if (rows.done) return true;
    if (!interlaced) return y < rows.y;
    const uint32_t pass = y % 8 == 0 ? 0 : y % 8 == 4 ? 1 : y % 4 == 2 ? 2 : 3;
    return pass < rows.pass || (pass == rows.pass && y < rows.y);
}

// Decodes one image over what the screen showed before it, as `control` says.
int decode_image(GifDecoder* d, const GifImageDescriptor& image, const GifGraphicControl& control) {
    // An opaque image over the whole frame hides what was there: only rows it leaves undrawn
    // need the screen before it, so full-frame animations write each byte once.
    const bool hides = image.left == 0 && image.top == 0 && image.width == d->frame_width &&
                       image.height == d->frame_height && control.transparent < 0 &&
                       control.disposal != GIF_DISPOSE_PREVIOUS;
    if (!hides) gif_prepare_frame(d);
    GifPendingDisposal next;
    // Note: without memory to keep the area for its disposal the image ends like corrupt data.
    if (!gif_take_disposal(d, image, control.disposal, &next)) return 0;
    d->transparent = control.transparent;
    const int complete = decode_lzw_image(d, image);
    if (hides)
        for (uint32_t y = 0; y < d->frame_height; ++y)
            if (!row_written(d->rows, y, image.flags & 0x40)) gif_prepare_row(d, y);
    d->disposal = std::move(next);
    return complete;
}

// Where each image goes: the next frame of the strip, or the one canvas handed to a sink.
struct FrameTarget {
    uint8_t* pixels;   // the strip's or the canvas's block
    const GifFrameSink* sink;
};

// Points the decoder at the frame the next image goes to.
void enter_frame(GifDecoder* d, const FrameTarget& target) {
    if (!target.pixels) return;
    d->frame = target.pixels + (target.sink ? 0 : size_t{d->frame_index} * d->frame_width * BYTES_PER_PIXEL);
}

// The block loop after the global colour table; returns decode_gif's result.
int decode_blocks(GifDecoder* d, const FrameTarget& target, const Raster& canvas, ColourTable* global,
                  uint32_t global_entries, uint32_t frames, int* frame_count) {
    GifGraphicControl control;   // of the next image only
    int decoded = 0;
    for (uint32_t blocks = 1;; ++blocks) {
        uint8_t introducer = 0;
        // Note: many encoders leave out the trailer; data that ends where a block would start
        // ends the file as the trailer does, with nothing lost.
        if (!gif_read_byte(&d->cursor, &introducer) || introducer == GIF_TRAILER) return 0;
        if (introducer == GIF_EXTENSION) {
            control.seen = false;
            if (!gif_read_extension(&d->cursor, &control)) return 1;
            // Note: a file without a global table has no entries to lift; its grey ramp stays.
            if (control.seen && decoded == 0) lift_global_black(global, global_entries, control.transparent);
        } else if (introducer == GIF_IMAGE) {
            GifImageDescriptor image;
            if (!gif_read_image_descriptor(&d->cursor, &image) || d->frame_index >= frames) return 1;
            ColourTable working = *global;
            if (!read_colour_table(&d->cursor, gif_table_entries(image.flags), &working)) return 1;
            for (int i = 0; i < 256; ++i)
                d->palette[i] = raster_pixel(working.red[i], working.green[i], working.blue[i]);
            enter_frame(d, target);
            const int complete = decode_image(d, image, control);
            control = GifGraphicControl{};
            if (complete) {
                if (target.sink && !(*target.sink)(canvas, static_cast<uint32_t>(decoded))) return 1;
                ++decoded;
                if (frame_count) ++*frame_count;
            }
            // Each image gives the next frame, drawn over the one before.
            ++d->frame_index;
            if (!complete) return 1;
        } else {
            return 1;
        }
        if (blocks > GIF_MAX_BLOCKS) return 1;
    }
}

}   // namespace

int decode_gif(const uint8_t* data, size_t length, Raster* raster, int* frame_count) {
    return decode_gif_within(data, length, raster, frame_count, RASTER_MAX_BYTES);
}

namespace {

// The screen descriptor and the pre-scan: the frame size and the number of frames.
struct GifScreen {
    GifCursor cursor;   // on the global colour table
    uint32_t frame_width, frame_height, frames;
    uint8_t flags;
};

bool read_screen(const uint8_t* data, size_t length, GifScreen* screen) {
    screen->cursor = GifCursor{data, data ? length : 0, 0};
    GifCursor* cursor = &screen->cursor;
    uint32_t width = 0, height = 0;
    if (!gif_skip(cursor, 6) || !gif_read_u16(cursor, &width) || !gif_read_u16(cursor, &height) ||
        !gif_read_byte(cursor, &screen->flags) || !gif_skip(cursor, 2))
        return false;
    screen->frame_width = width;
    screen->frame_height = height;
    gif_prescan(*cursor, screen->flags, &screen->frame_height, &screen->frame_width, &screen->frames);
    return screen->frames != 0;
}

// Decodes every image into `block` (the strip, or the canvas with a sink); returns decode_gif's result.
int decode_screen(const GifScreen& screen, const Raster& block, const GifFrameSink* sink, int* frame_count) {
    GifDecoder decoder;
    decoder.cursor = screen.cursor;
    decoder.stride = size_t{block.width} * BYTES_PER_PIXEL;
    decoder.frame_width = screen.frame_width;
    decoder.frame_height = screen.frame_height;
    decoder.strip = sink == nullptr;
    const FrameTarget target{block.pixels.get(), sink};
    ColourTable global;
    set_grey_ramp(&global);
    const uint32_t global_entries = gif_table_entries(screen.flags);
    const int result = read_colour_table(&decoder.cursor, global_entries, &global)
                           ? decode_blocks(&decoder, target, block, &global, global_entries, screen.frames, frame_count)
                           : 1;
    // Frames of the strip that decoding did not get to stay empty.
    for (; !sink && decoder.frame_index < screen.frames; ++decoder.frame_index) {
        enter_frame(&decoder, target);
        gif_clear_frame(&decoder);
    }
    return result;
}

}   // namespace

int decode_gif_within(const uint8_t* data, size_t length, Raster* raster, int* frame_count, uint64_t max_bytes,
                      uint32_t* strip_frames) {
    if (frame_count) *frame_count = 0;
    if (strip_frames) *strip_frames = 0;
    GifScreen screen;
    if (!read_screen(data, length, &screen)) return 1;
    // The strip's width is this 32-bit product: were it to wrap, a small block would be allocated
    // and later frames written past its end. Frame widths are 16-bit fields.
    static_assert(uint64_t{GIF_MAX_FRAMES} * std::numeric_limits<uint16_t>::max() <= UINT32_MAX,
                  "the frame cap must keep frames x frame width within 32 bits");
    if (!allocate_block(raster, screen.frames * screen.frame_width, screen.frame_height, max_bytes)) return 2;
    if (strip_frames) *strip_frames = screen.frames;
    return decode_screen(screen, *raster, nullptr, frame_count);
}

int decode_gif_frames(const uint8_t* data, size_t length, Raster* canvas, int* frame_count, uint64_t max_bytes,
                      const GifFrameSink& sink) {
    if (frame_count) *frame_count = 0;
    GifScreen screen;
    if (!read_screen(data, length, &screen)) return 1;
    if (!allocate_block(canvas, screen.frame_width, screen.frame_height, max_bytes)) return 2;
    return decode_screen(screen, *canvas, &sink, frame_count);
}
