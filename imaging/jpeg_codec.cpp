#include "imaging/jpeg_codec.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "imaging/exif_orientation.h"
#include "imaging/jpeg_memory.h"
#include "imaging/pixel_rows.h"
#include "imaging/raster_orient.h"

namespace {

// Rows handed to the library per call: enough for its largest row group (16 with 2 x 2
// subsampling), few enough to stay in cache until their fourth bytes are cleared.
constexpr uint32_t ROW_BATCH = 16;

// The EXIF orientation of the first APP1 marker that holds one.
int stream_orientation(const jpeg_decompress_struct& cinfo) {
    for (jpeg_saved_marker_ptr marker = cinfo.marker_list; marker; marker = marker->next)
        if (marker->marker == JPEG_APP0 + 1)
            if (const int orientation = exif_orientation({marker->data, marker->data_length}); orientation != 1)
                return orientation;
    return 1;
}

}   // namespace

int decode_jpeg(const uint8_t* data, size_t length, Raster* raster) {
    return decode_jpeg_within(data, length, raster, RASTER_MAX_BYTES);
}

int decode_jpeg_within(const uint8_t* data, size_t length, Raster* raster, uint64_t max_bytes) {
    if (length > std::numeric_limits<uint32_t>::max()) return 1;
    jpeg_decompress_struct cinfo;
    JpegErrorTrap trap;
    cinfo.err = jpeg_error_trap(&trap);
    if (setjmp(trap.recovery)) {
        jpeg_destroy_decompress(&cinfo);
        return 1;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_memory_source(&cinfo, data, static_cast<uint32_t>(length));
    jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xFFFF);   // EXIF, for the orientation
    jpeg_read_header(&cinfo, TRUE);
    const int orientation = stream_orientation(cinfo);
    // Refused before the library sets up its own buffers for a picture we would not take.
    const uint64_t bytes = raster_block_size(cinfo.image_width, cinfo.image_height, 4);
    if (bytes == 0 || bytes > max_bytes) {
        jpeg_destroy_decompress(&cinfo);
        return 1;
    }
#ifdef JCS_EXTENSIONS
    // libjpeg-turbo can put blue, green, red straight into the Raster's rows; only the fourth
    // byte, which it sets to 255, is cleared after each call.
    const bool direct =
        cinfo.num_components == 3 && (cinfo.jpeg_color_space == JCS_YCbCr || cinfo.jpeg_color_space == JCS_RGB);
    if (direct) cinfo.out_color_space = JCS_EXT_BGRX;
#else
    constexpr bool direct = false;
#endif
    // Four-component streams come out as CMYK (the library turns YCCK into it); their colours
    // are worked out below as browsers work them out.
    if (cinfo.num_components == 4 && (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK))
        cinfo.out_color_space = JCS_CMYK;
    jpeg_start_decompress(&cinfo);
    const int components = cinfo.output_components;
    if (!direct && components != 1 && components != 3 && cinfo.out_color_space != JCS_CMYK) {
        jpeg_destroy_decompress(&cinfo);
        return 1;
    }
    JSAMPARRAY line = direct ? nullptr
                             : (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                          cinfo.output_width * components, 1);
    // A block of exactly the needed size is kept: every byte is written below, and a fresh block
    // of many megabytes costs more in page faults than decoding into it.
    const bool reuse =
        raster->pixels && raster_block_size(raster->width, raster->height, raster->bytes_per_pixel) == bytes;
    if (!reuse) {
        raster_release(raster);
        raster->pixels.reset(raster_block_alloc(bytes));
    }
    raster->width = cinfo.output_width;
    raster->height = cinfo.output_height;
    raster->bytes_per_pixel = 4;
    if (!raster->pixels) {
        jpeg_destroy_decompress(&cinfo);
        return 1;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        const uint32_t first = cinfo.output_scanline;   // the first scanline is the top row
        if (direct) {
            // Rows go to the library in batches and each batch's fourth bytes are cleared while
            // the rows are still in cache.
            JSAMPROW targets[ROW_BATCH];
            const uint32_t count = std::min(ROW_BATCH, cinfo.output_height - first);
            for (uint32_t k = 0; k < count; ++k) targets[k] = raster_row(*raster, raster->height - 1 - first - k);
            const uint32_t read = jpeg_read_scanlines(&cinfo, targets, count);
            for (uint32_t k = 0; k < read; ++k) clear_fourth_bytes(targets[k], raster->width);
            continue;
        }
        uint8_t* pixels = raster_row(*raster, raster->height - 1 - first);
        jpeg_read_scanlines(&cinfo, line, 1);
        if (cinfo.out_color_space == JCS_CMYK)
            cmyk_to_raster_row(line[0], raster->width, pixels, cinfo.saw_Adobe_marker);
        else if (components == 3)
            rgb_to_raster_row(line[0], raster->width, pixels);
        else
            grey_to_raster_row(line[0], raster->width, pixels);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    // Note: the orientation is applied here, where every use of a JPEG's pixels decodes it, and
    // the stored bytes stay as they came: browsers, and so the player, turn them the same way.
    return raster_orient(raster, orientation) ? 0 : 1;
}

int encode_jpeg(const Raster* raster, uint8_t** out_bytes, uint32_t* out_length, int compression_level, bool optimize,
                bool force_baseline) {
    *out_bytes = nullptr;
    *out_length = 0;
    if (!raster || !raster->pixels || raster->bytes_per_pixel != 4) return 1;
    jpeg_compress_struct cinfo;
    JpegErrorTrap trap;
    cinfo.err = jpeg_error_trap(&trap);
    // Any library failure (in practice no memory for the output) comes back here, so the tool
    // and the user's work survive it.
    if (setjmp(trap.recovery)) {
        jpeg_destroy_compress(&cinfo);
        std::free(*out_bytes);
        *out_bytes = nullptr;
        *out_length = 0;
        return 1;
    }
    jpeg_create_compress(&cinfo);
#ifdef JCS_EXTENSIONS
    // libjpeg-turbo reads the Raster's blue, green, red, 0 rows as they are.
    cinfo.in_color_space = JCS_EXT_BGRX;
    cinfo.input_components = 4;
#else
    cinfo.in_color_space = JCS_RGB;
    cinfo.input_components = 3;
#endif
    jpeg_set_defaults(&cinfo);
    cinfo.optimize_coding = optimize ? TRUE : FALSE;
    cinfo.image_width = raster->width;
    cinfo.image_height = raster->height;
    cinfo.num_components = 3;
    // The level goes through the quality mapping twice, which makes higher levels compress more.
    jpeg_set_quality(&cinfo, jpeg_quality_scaling(compression_level), force_baseline ? TRUE : FALSE);
    jpeg_default_colorspace(&cinfo);
    jpeg_growing_destination(&cinfo, out_bytes, out_length);
    jpeg_start_compress(&cinfo, TRUE);
#ifndef JCS_EXTENSIONS
    JSAMPARRAY line =
        (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, raster->width * 3, 1);
#endif
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint32_t first = cinfo.next_scanline;   // the first scanline is the top row
#ifdef JCS_EXTENSIONS
        JSAMPROW sources[ROW_BATCH];
        const uint32_t count = std::min(ROW_BATCH, cinfo.image_height - first);
        for (uint32_t k = 0; k < count; ++k) sources[k] = raster_row(*raster, raster->height - 1 - first - k);
        jpeg_write_scanlines(&cinfo, sources, count);
#else
        raster_row_to_rgb(raster_row(*raster, raster->height - 1 - first), raster->width, line[0]);
        jpeg_write_scanlines(&cinfo, line, 1);
#endif
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return 0;
}
