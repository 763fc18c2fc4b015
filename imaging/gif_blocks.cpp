// The block structure of a GIF file: bounded reads, extensions, image descriptors, the pre-scan.
#include <algorithm>

#include "imaging/gif_internal.h"

bool gif_read_byte(GifCursor* cursor, uint8_t* value) {
    if (cursor->pos >= cursor->length) return false;
    *value = cursor->data[cursor->pos++];
    return true;
}

bool gif_read_u16(GifCursor* cursor, uint32_t* value) {
    if (cursor->length - cursor->pos < 2) return false;
    *value = cursor->data[cursor->pos] | (uint32_t{cursor->data[cursor->pos + 1]} << 8);
    cursor->pos += 2;
    return true;
}

bool gif_skip(GifCursor* cursor, size_t count) {
    if (cursor->length - cursor->pos < count) return false;
    cursor->pos += count;
    return true;
}

bool gif_skip_sub_blocks(GifCursor* cursor) {
    uint8_t size = 0;
    do {
        if (!gif_read_byte(cursor, &size) || !gif_skip(cursor, size)) return false;
    } while (size != 0);
    return true;
}

bool gif_read_image_descriptor(GifCursor* cursor, GifImageDescriptor* image) {
    return gif_read_u16(cursor, &image->left) && gif_read_u16(cursor, &image->top) &&
           gif_read_u16(cursor, &image->width) && gif_read_u16(cursor, &image->height) &&
           gif_read_byte(cursor, &image->flags);
}

bool gif_read_extension(GifCursor* cursor, GifGraphicControl* control) {
    uint8_t label = 0;
    if (!gif_read_byte(cursor, &label)) return false;
    switch (label) {
    case 0xF9: {   // graphic control
        // Note: the header block is read by its own size byte (4 in every standard file), so a
        // non-standard size cannot misalign the walk.
        uint8_t size = 0, flags = 0, index = 0;
        uint32_t delay = 0;
        if (!gif_read_byte(cursor, &size)) return false;
        if (size >= 4) {
            if (!gif_read_byte(cursor, &flags) || !gif_read_u16(cursor, &delay) || !gif_read_byte(cursor, &index) ||
                !gif_skip(cursor, size - 4u))
                return false;
        } else if (!gif_skip(cursor, size)) {
            return false;
        }
        control->seen = true;
        control->transparent = (flags & 1) ? index : -1;
        // Note: method 4 is read as 3, as browsers do: some encoders set that bit for it. The
        // undefined 5-7 leave the image in place.
        const uint8_t method = (flags >> 2) & 7;
        control->disposal = method == 2                  ? GIF_DISPOSE_BACKGROUND
                            : method == 3 || method == 4 ? GIF_DISPOSE_PREVIOUS
                                                         : GIF_DISPOSE_LEAVE;
        return gif_skip_sub_blocks(cursor);
    }
    // Comment, plain text (its 12-byte header is the first sub-block; nothing is drawn),
    // application (identifier and authentication code form the first sub-block) and any label
    // we do not know: every extension is a label and sub-blocks, so each is skipped whole.
    default: return gif_skip_sub_blocks(cursor);
    }
}

void gif_prescan(GifCursor cursor, uint8_t screen_flags, uint32_t* frame_height, uint32_t* frame_width,
                 uint32_t* frame_count) {
    *frame_count = 0;
    if (!gif_skip(&cursor, 3 * size_t{gif_table_entries(screen_flags)})) return;
    GifGraphicControl ignored;
    for (uint32_t blocks = 1;; ++blocks) {
        uint8_t introducer = 0;
        if (!gif_read_byte(&cursor, &introducer) || introducer == GIF_TRAILER) return;
        if (introducer == GIF_EXTENSION) {
            if (!gif_read_extension(&cursor, &ignored)) return;
        } else if (introducer == GIF_IMAGE) {
            GifImageDescriptor image;
            if (!gif_read_image_descriptor(&cursor, &image)) return;
            *frame_width = std::max(*frame_width, image.width);
            *frame_height = std::max(*frame_height, image.height);
            ++*frame_count;
            if (!gif_skip(&cursor, 3 * size_t{gif_table_entries(image.flags)}) || !gif_skip(&cursor, 1) ||
                !gif_skip_sub_blocks(&cursor))
                return;
        } else {
            return;
        }
        if (blocks > GIF_MAX_BLOCKS) return;
    }
}
