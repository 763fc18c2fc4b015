#include "imaging/png_decode.h"

#include <png.h>

#include "imaging/pixel_rows.h"

int decode_png_within(const uint8_t* data, size_t length, Raster* raster, uint64_t max_bytes) {
    raster_release(raster);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // libpng's simplified reader keeps its messages in `image` and recovers from its own errors.
    if (!data || !png_image_begin_read_from_memory(&image, data, length)) return 1;
    image.format = PNG_FORMAT_BGRA;
    const uint64_t bytes = raster_block_size(image.width, image.height, 4);
    PixelBlock pixels(bytes != 0 && bytes <= max_bytes ? raster_block_alloc(bytes) : nullptr);
    // A negative stride writes the rows bottom row first, as a Raster lies.
    const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (!pixels || !png_image_finish_read(&image, nullptr, pixels.get(), stride, nullptr)) {
        png_image_free(&image);
        return 1;
    }
    raster->pixels = std::move(pixels);
    raster->width = image.width;
    raster->height = image.height;
    raster->bytes_per_pixel = 4;
    for (uint32_t y = 0; y < raster->height; ++y) bgra_on_white_row(raster_row(*raster, y), raster->width);
    return 0;
}
