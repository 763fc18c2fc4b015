#pragma once
// The tool's icon at the sizes a desktop icon theme asks for, made from the images of the icon
// group by our own scaling. Work Rasters here carry alpha in their fourth byte (the tool's own
// Rasters keep it 0); it stays straight, not premultiplied, between calls.
#include <cstdint>
#include <span>
#include <vector>

#include "imaging/raster.h"

struct IconPicture {
    Raster raster;   // square, bottom row first, blue, green, red, alpha
};

// The square 32-bit images of an icon group, as pictures; images of other depths or shapes are
// left out. Empty when the group cannot be read.
std::vector<IconPicture> icon_pictures(std::span<const uint8_t> icon_group);

// Which picture a side of `size` is made from: the same size; else the smallest larger one
// (shrunk); else the largest whose side divides `size` (enlarged by whole pixel repeats, which
// keeps pixel art crisp); else the largest. -1 when there is none.
int icon_source_for(const std::vector<IconPicture>& pictures, uint32_t size);

// `source` scaled to size x size into `target`: area-averaged on premultiplied colours when
// shrinking (so that transparent pixels do not darken the edges), pixel repetition when growing.
// 0, or the raster_resize status.
int icon_scale(const Raster& source, Raster* target, uint32_t size);

// The picture as top-down red, green, blue, alpha rows for png_encode_rgba.
std::vector<uint8_t> icon_rgba_rows(const Raster& raster);
