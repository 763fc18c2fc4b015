#pragma once
// Device-independent bitmaps as the tool hands them over (a 40-byte header, an optional colour
// table, the rows), device-dependent bitmaps made from them, and logical palettes.
#include <cstdint>

#include "imaging/dib.h"
#include "platform/handles.h"

// A bitmap to be drawn: header, the colour table (8 bits per pixel and fewer) and the rows, each
// padded to a multiple of 4 bytes. Supported depths: 32 (blue, green, red, unused), 24 and 8.
// The caller guarantees that `bits` holds every row the header describes.
struct DibView {
    const DibHeader* header = nullptr;   // uncompressed only; a positive height is bottom-up
    const DibColour* colours = nullptr;
    int colour_count = 0;
    const uint8_t* bits = nullptr;
};

// Bytes per stored row of a bitmap of that width and depth (rows are padded to 4 bytes); 0 for
// a negative width or a product that would not fit.
uint32_t dib_row_bytes(int32_t width, uint16_t bit_count);

// A device-dependent bitmap: a copy of the picture in the display's own form (32-bit, mapped to
// the realised palette on a simulated 8-bit display). Null when the view is unsupported or memory
// is short.
BitmapHandle create_device_bitmap(DcHandle dc, const DibView& dib);
void delete_bitmap(BitmapHandle bitmap);
int bitmap_width(BitmapHandle bitmap);
int bitmap_height(BitmapHandle bitmap);

struct PaletteEntry {
    uint8_t red, green, blue, flags;
};
// Null for a count outside 1..256.
PaletteHandle create_palette(const PaletteEntry* entries, int count);
void delete_palette(PaletteHandle palette);
int palette_size(PaletteHandle palette);
// False outside the palette.
bool palette_entry(PaletteHandle palette, int index, PaletteEntry* entry);
