/*
 * Turns the images of an icon resource into pixels of a wanted size, ready for a PNG.
 * icon_pictures reads the usable images into bottom-up rasters, icon_source_for picks one of them
 * by index, icon_scale resizes it, and icon_rgba_rows turns the result upright with red first.
 * Colours are premultiplied only inside icon_scale while it shrinks, so the rasters passed between
 * these calls keep straight alpha.
 */
#include "packaging/icon_export.h"

#include <cstring>

#include "imaging/dib.h"
#include "imaging/icon_group.h"
#include "imaging/raster_scale.h"

namespace {

constexpr uint32_t ALPHA = 3;

bool picture_from_dib(const Dib& dib, IconPicture* out) {
    // Note: only 32-bit images carry the alpha the desktop draws icons with; the 1-bit mask of
    // shallower ones would give hard edges, and the tool's icon has none of them.
    if (dib.bits_per_pixel != 32 || dib.width != dib.height) return false;
    const auto side = static_cast<uint32_t>(dib.width);
    const uint64_t bytes = raster_block_size(side, side, 4);
    out->raster.pixels.reset(raster_block_alloc(bytes));
    // Without memory for its pixels the image is left out, just like an unsuitable one.
    if (!out->raster.pixels) return false;
    out->raster.width = out->raster.height = side;
    out->raster.bytes_per_pixel = 4;
    for (uint32_t row = 0; row < side; ++row) {
        uint8_t* at = raster_row(out->raster, row);
        for (uint32_t x = 0; x < side; ++x, at += 4) {
            const DibColour c = dib_pixel(dib, int(x), int(side - 1 - row));
            at[0] = c.blue;
            at[1] = c.green;
            at[2] = c.red;
            at[ALPHA] = c.alpha;
        }
    }
    return true;
}

// Rounds to the nearest value: colour 200 at alpha 128 gives (25600 + 127) / 255 = 100. The alpha
// byte itself is not changed.
void premultiply(Raster& raster) {
    uint8_t* at = raster.pixels.get();
    const size_t pixels = size_t{raster.width} * raster.height;
    for (size_t i = 0; i < pixels; ++i, at += 4)
        for (uint32_t c = 0; c < ALPHA; ++c) at[c] = static_cast<uint8_t>((at[c] * at[ALPHA] + 127) / 255);
}

void unpremultiply(Raster& raster) {
    uint8_t* at = raster.pixels.get();
    const size_t pixels = size_t{raster.width} * raster.height;
    for (size_t i = 0; i < pixels; ++i, at += 4) {
        const uint32_t alpha = at[ALPHA];
        // Alpha 0 leaves no colour to recover and would divide by zero. The limit of 255 catches a
        // colour above its alpha: 3 at alpha 2 would give 383.
        for (uint32_t c = 0; c < ALPHA; ++c)
            at[c] = alpha == 0 ? 0 : static_cast<uint8_t>(std::min<uint32_t>(255, (at[c] * 255 + alpha / 2) / alpha));
    }
}

// The block is copied as it lies, so the source must hold 4 bytes per pixel.
bool copy_raster(const Raster& source, Raster* target) {
    const uint64_t bytes = raster_block_size(source.width, source.height, 4);
    target->pixels.reset(raster_block_alloc(bytes));
    if (!target->pixels) return false;
    std::memcpy(target->pixels.get(), source.pixels.get(), bytes);
    target->width = source.width;
    target->height = source.height;
    target->bytes_per_pixel = 4;
    return true;
}

}   // namespace

std::vector<IconPicture> icon_pictures(std::span<const uint8_t> icon_group) {
    std::vector<IconImage> images;
    std::vector<IconPicture> pictures;
    if (icon_group_parse(icon_group, images) != ICON_OK) return pictures;
    for (const IconImage& image : images) {
        Dib dib;
        IconPicture picture;
        if (dib_parse_masked(image.bytes, dib) == DIB_OK && picture_from_dib(dib, &picture))
            pictures.push_back(std::move(picture));
    }
    return pictures;
}

// With sides 16, 32 and 48, a size of 24 takes 32, a size of 64 takes 32 because it divides
// evenly, and 100, which none of them divides, takes 48.
int icon_source_for(const std::vector<IconPicture>& pictures, uint32_t size) {
    int same = -1, smallest_larger = -1, largest_divisor = -1, largest = -1;
    auto side = [&](int i) { return pictures[size_t(i)].raster.width; };
    for (int i = 0; i < int(pictures.size()); ++i) {
        const uint32_t s = side(i);
        if (s == size) same = i;
        if (s > size && (smallest_larger < 0 || s < side(smallest_larger))) smallest_larger = i;
        if (s < size && size % s == 0 && (largest_divisor < 0 || s > side(largest_divisor))) largest_divisor = i;
        if (largest < 0 || s > side(largest)) largest = i;
    }
    if (same >= 0) return same;
    if (smallest_larger >= 0) return smallest_larger;
    return largest_divisor >= 0 ? largest_divisor : largest;
}

int icon_scale(const Raster& source, Raster* target, uint32_t size) {
    if (size >= source.width) return raster_resize(&source, target, size, size);
    Raster premultiplied;
    // Premultiplying works in place and the source is const, so it needs a copy.
    if (!copy_raster(source, &premultiplied)) return 2;
    premultiply(premultiplied);
    const int status = raster_resize(&premultiplied, target, size, size);
    if (status == 0) unpremultiply(*target);
    return status;
}

std::vector<uint8_t> icon_rgba_rows(const Raster& raster) {
    std::vector<uint8_t> rows;
    rows.reserve(size_t{raster.width} * raster.height * 4);
    for (uint32_t y = 0; y < raster.height; ++y) {
        // The last stored row is the top of the picture, so it goes out first.
        const uint8_t* at = raster_row(raster, raster.height - 1 - y);
        for (uint32_t x = 0; x < raster.width; ++x, at += 4) rows.insert(rows.end(), {at[2], at[1], at[0], at[ALPHA]});
    }
    return rows;
}
