#include "imaging/gif_decoder.h"

#include <cstring>

#include "imaging/gif_internal.h"

namespace {

constexpr uint32_t kBytesPerPixel = 4;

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
        if (global->red[i] == 0 && global->green[i] == 0 && global->blue[i] == 0 &&
            static_cast<int>(i) != transparent)
            global->red[i] = global->green[i] = global->blue[i] = 1;
}

bool allocate_strip(Raster* raster, uint32_t width, uint32_t height, uint8_t background, uint64_t max_bytes) {
    raster_release(raster);
    raster->bytes_per_pixel = kBytesPerPixel;
    if (width == 0 || height == 0) {  // nothing can be drawn, but the block walk still decides the result
        raster->width = width;
        raster->height = height;
        return true;
    }
    const uint64_t bytes = raster_block_size(width, height, kBytesPerPixel);
    if (bytes == 0 || bytes > max_bytes) return false;
    uint8_t* block = raster_block_alloc(bytes);
    if (!block) return false;
    std::memset(block, background, bytes);  // the background index itself, not that entry's colour
    raster->pixels.reset(block);
    raster->width = width;
    raster->height = height;
    return true;
}

}  // namespace

int decode_gif(const uint8_t* data, size_t length, Raster* raster, int* frame_count) {
    return decode_gif_within(data, length, raster, frame_count, kRasterMaxBytes);
}

int decode_gif_within(const uint8_t* data, size_t length, Raster* raster, int* frame_count, uint64_t max_bytes,
                      uint32_t* strip_frames) {
    if (frame_count) *frame_count = 0;
    if (strip_frames) *strip_frames = 0;
    GifCursor cursor{data, data ? length : 0, 0};
    uint32_t screen_width = 0, screen_height = 0;
    uint8_t screen_flags = 0, background = 0;
    if (!gif_skip(&cursor, 6) || !gif_read_u16(&cursor, &screen_width) || !gif_read_u16(&cursor, &screen_height) ||
        !gif_read_byte(&cursor, &screen_flags) || !gif_read_byte(&cursor, &background) || !gif_skip(&cursor, 1))
        return 1;

    uint32_t frame_width = screen_width, frame_height = screen_height, frames = 0;
    gif_prescan(cursor, screen_flags, &frame_height, &frame_width, &frames);
    if (frames == 0) return 1;
    if (!allocate_strip(raster, frames * frame_width, frame_height, background, max_bytes)) return 2;
    if (strip_frames) *strip_frames = frames;

    ColourTable global;
    set_grey_ramp(&global);
    const uint32_t global_entries = gif_table_entries(screen_flags);
    if (!read_colour_table(&cursor, global_entries, &global)) return 1;

    GifDecoder decoder{cursor, raster->pixels.get(), size_t{raster->width} * kBytesPerPixel, frame_width,
                       frame_height, 0, {}, std::make_unique<LzwTables>(), {}};
    GifGraphicControl control;
    int decoded = 0;
    for (uint32_t blocks = 1;; ++blocks) {
        uint8_t introducer = 0;
        if (!gif_read_byte(&decoder.cursor, &introducer)) return 1;
        if (introducer == kGifTrailer) return 0;
        if (introducer == kGifExtension) {
            control.seen = false;
            if (!gif_read_extension(&decoder.cursor, &control)) return 1;
            // Note: a file without a global table has no entries to lift; its grey ramp stays.
            if (control.seen && decoded == 0) lift_global_black(&global, global_entries, control.transparent);
        } else if (introducer == kGifImage) {
            GifImageDescriptor image;
            if (!gif_read_image_descriptor(&decoder.cursor, &image) || decoder.frame_index >= frames) return 1;
            ColourTable working = global;
            if (!read_colour_table(&decoder.cursor, gif_table_entries(image.flags), &working)) return 1;
            for (int i = 0; i < 256; ++i)
                decoder.palette[i] = raster_pixel(working.red[i], working.green[i], working.blue[i]);
            const int complete = decode_lzw_image(&decoder, image);
            if (complete) {
                ++decoded;
                if (frame_count) ++*frame_count;
            }
            // Images never compose over each other: the next one always gets the next frame.
            ++decoder.frame_index;
            if (!complete) return 1;
        } else {
            return 1;
        }
        if (blocks > kGifMaxBlocks) return 1;
    }
}
