// Each image of a GIF is drawn over what the screen showed before it, after the previous image's
// disposal: the frames are the pictures a browser shows, not the images' bare rectangles.
#include <algorithm>
#include <cstring>

#include "imaging/gif_internal.h"

namespace {

constexpr size_t BYTES_PER_PIXEL = 4;
// Note: the screen before the first image, a transparent pixel and the background a disposal
// restores all show the page behind the picture in a browser (the background colour index is
// ignored there); pages are white unless told otherwise, so our opaque frames show white.
constexpr uint8_t SHOWN_THROUGH[BYTES_PER_PIXEL] = {255, 255, 255, 0};

void fill_shown_through(uint8_t* pixels, size_t count) {
    for (size_t i = 0; i < count; ++i) std::memcpy(pixels + i * BYTES_PER_PIXEL, SHOWN_THROUGH, BYTES_PER_PIXEL);
}

}   // namespace

void gif_prepare_row(GifDecoder* d, uint32_t frame_row) {
    if (!d->frame) return;
    uint8_t* row = gif_frame_row(d, frame_row);
    const size_t row_bytes = size_t{d->frame_width} * BYTES_PER_PIXEL;
    if (d->frame_index == 0)   // nothing shown yet
        fill_shown_through(row, d->frame_width);
    else if (d->strip)   // the frame before lies just left of this one
        std::memcpy(row, row - row_bytes, row_bytes);
    const GifPendingDisposal& p = d->disposal;
    if (p.method == GIF_DISPOSE_LEAVE || frame_row < p.top || frame_row - p.top >= p.height) return;
    uint8_t* area = row + size_t{p.left} * BYTES_PER_PIXEL;
    if (p.method == GIF_DISPOSE_BACKGROUND)
        fill_shown_through(area, p.width);
    else
        std::memcpy(area, p.saved.get() + size_t{frame_row - p.top} * p.width * BYTES_PER_PIXEL,
                    size_t{p.width} * BYTES_PER_PIXEL);
}

void gif_prepare_frame(GifDecoder* d) {
    for (uint32_t y = 0; y < d->frame_height; ++y) gif_prepare_row(d, y);
}

void gif_clear_frame(GifDecoder* d) {
    for (uint32_t y = 0; d->frame && y < d->frame_height; ++y) fill_shown_through(gif_frame_row(d, y), d->frame_width);
}

bool gif_take_disposal(GifDecoder* d, const GifImageDescriptor& image, GifDisposalMethod method,
                       GifPendingDisposal* next) {
    // Images reaching past the screen are clipped to it, one wholly off it leaves nothing to dispose of.
    next->left = std::min(image.left, d->frame_width);
    next->top = std::min(image.top, d->frame_height);
    next->width = std::min(image.width, d->frame_width - next->left);
    next->height = std::min(image.height, d->frame_height - next->top);
    next->method = next->width && next->height && d->frame ? method : GIF_DISPOSE_LEAVE;
    next->saved.reset();
    if (next->method != GIF_DISPOSE_PREVIOUS) return true;
    const size_t row_bytes = size_t{next->width} * BYTES_PER_PIXEL;
    // The area lies within the frame, whose block was had: its size passes no ceiling.
    next->saved.reset(raster_block_alloc(row_bytes * next->height));
    if (!next->saved) return false;
    for (uint32_t y = 0; y < next->height; ++y)
        std::memcpy(next->saved.get() + y * row_bytes,
                    gif_frame_row(d, next->top + y) + size_t{next->left} * BYTES_PER_PIXEL, row_bytes);
    return true;
}
