#pragma once
// Shared by the GIF block walk and the LZW image decoder.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "imaging/raster.h"

// A read position that never passes the end of the data; every read reports whether it fitted.
struct GifCursor {
    const uint8_t* data;
    size_t length;
    size_t pos;
};

bool gif_read_byte(GifCursor* cursor, uint8_t* value);
bool gif_read_u16(GifCursor* cursor, uint32_t* value);
bool gif_skip(GifCursor* cursor, size_t count);
// Skips data sub-blocks up to and including the zero length byte that ends them.
bool gif_skip_sub_blocks(GifCursor* cursor);

inline constexpr uint32_t GIF_MAX_BLOCKS = 1000;   // blocks handled beyond this one end the walk
// Blocks 1 to GIF_MAX_BLOCKS + 1 are handled and each can be an image: the most frames a strip holds.
inline constexpr uint32_t GIF_MAX_FRAMES = GIF_MAX_BLOCKS + 1;
inline constexpr uint8_t GIF_EXTENSION = 0x21;
inline constexpr uint8_t GIF_IMAGE = 0x2C;
inline constexpr uint8_t GIF_TRAILER = 0x3B;

// Size in entries of a colour table whose flags byte has `flags` (bit 7 = present).
inline uint32_t gif_table_entries(uint8_t flags) { return (flags & 0x80) ? 2u << (flags & 7) : 0; }

struct GifImageDescriptor {
    uint32_t left, top, width, height;
    uint8_t flags;   // bit 7 local colour table, bit 6 interlaced, bits 0-2 table size code
};
bool gif_read_image_descriptor(GifCursor* cursor, GifImageDescriptor* image);

// What a graphic control extension says about the image after it.
enum GifDisposalMethod : uint8_t {
    GIF_DISPOSE_LEAVE = 0,        // 0 (none) and 1 (leave in place) alike
    GIF_DISPOSE_BACKGROUND = 2,   // the image's area goes back to the background
    GIF_DISPOSE_PREVIOUS = 3,     // the image's area goes back to what it was before the image
};
struct GifGraphicControl {
    bool seen = false;   // the extension just read was a graphic control
    int transparent = -1;
    GifDisposalMethod disposal = GIF_DISPOSE_LEAVE;
};
// Handles the extension after its introducer; false when data runs out. Extensions of labels we
// do not use are skipped by their sub-blocks, as every extension is built.
bool gif_read_extension(GifCursor* cursor, GifGraphicControl* control);

// Walks the blocks after the screen descriptor as decoding does, without pixels: enlarges the
// frame to every image's size and counts the images.
void gif_prescan(GifCursor cursor, uint8_t screen_flags, uint32_t* frame_height, uint32_t* frame_width,
                 uint32_t* frame_count);

// Each code's string lies whole in the image's indices already decoded, so it is copied from
// there instead of being rebuilt along a chain of prefixes.
struct LzwTables {
    std::array<uint32_t, 4096> position;   // where the code's string starts in the indices
    std::array<uint16_t, 4096> length;     // length of each code's string
    std::array<uint8_t, 4096> first;       // its first index
};

// The previous image's disposal, done on the next frame before its image is drawn.
struct GifPendingDisposal {
    GifDisposalMethod method = GIF_DISPOSE_LEAVE;
    uint32_t left = 0, top = 0, width = 0, height = 0;   // the image's area within the frame
    PixelBlock saved;   // GIF_DISPOSE_PREVIOUS: the area's pixels before the image, top row first
};

// Which image row the next complete row of indices goes to.
struct GifRowCursor {
    uint32_t y = 0;
    uint32_t pass = 0;   // interlace pass, 0 to 3
    bool done = false;   // past the last row: further pixels are dropped
};

struct GifDecoder {
    GifCursor cursor{};
    uint8_t* frame = nullptr;   // bottom-left pixel of the frame being decoded; null for a frame of zero size
    size_t stride = 0;          // bytes from one memory row of the frame to the next
    uint32_t frame_width = 0;
    uint32_t frame_height = 0;
    uint32_t frame_index = 0;   // images started so far
    bool strip = false;         // frames side by side, each starting from the one before; else one canvas
    int transparent = -1;       // index the image being decoded leaves the frame unchanged at
    GifPendingDisposal disposal;
    std::array<uint32_t, 256> palette{};   // working colour table as ready Raster pixels
    std::unique_ptr<LzwTables> tables = std::make_unique<LzwTables>();
    PixelBlock indices;            // the image's indices in the order they arrive, plus copy slack
    size_t indices_capacity = 0;   // indices the block holds, slack not counted
    GifRowCursor rows;             // progress of the image being decoded
};

// Start of the current frame's row `frame_row`, counted from the top.
inline uint8_t* gif_frame_row(const GifDecoder* d, uint32_t frame_row) {
    return d->frame + (d->frame_height - 1 - frame_row) * d->stride;
}

// Decodes one image's data into the current frame at the image's position; returns 1 when the
// end-of-information code or the block terminator ended it, 0 on corrupt data or when the input
// runs out. `rows` tells how far it got.
int decode_lzw_image(GifDecoder* decoder, const GifImageDescriptor& image);

// Compositing onto the logical screen, as browsers show an animation.
// Makes frame row `frame_row` what the screen shows before the current image is drawn: the row
// of the frame before (white for the first) with the previous image's disposal done.
void gif_prepare_row(GifDecoder* d, uint32_t frame_row);
void gif_prepare_frame(GifDecoder* d);
// The frame as the screen shows before any image.
void gif_clear_frame(GifDecoder* d);
// Remembers what to do with `image`'s area once it has been shown, saving the area for
// GIF_DISPOSE_PREVIOUS; called on the prepared frame before the image is drawn. False when there
// is no memory to save the area.
bool gif_take_disposal(GifDecoder* d, const GifImageDescriptor& image, GifDisposalMethod method,
                       GifPendingDisposal* next);
