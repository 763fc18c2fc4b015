/*
 * Decodes GIF and JPEG, encodes JPEG and shrinks pictures without the project's own imaging code,
 * to give the benchmarks something to compare with. The giflib and libjpeg functions each open a
 * library object, work through the picture row by row or in batches of up to 16 rows, and close it
 * again. The box filter uses no library: it works out the overlaps of each axis once and then sums
 * in whole numbers. Output goes to blocks the caller has already sized.
 */
#include "references.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <cstring>

#include <gif_lib.h>
#include <jpeglib.h>

namespace {

// The read position in a GIF held in memory. giflib keeps a pointer to it as UserData, so it must
// outlive the open file.
struct GifInput {
    const std::vector<uint8_t>* bytes;
    size_t position;
};

int read_gif_input(GifFileType* gif, GifByteType* out, int length) {
    auto* input = static_cast<GifInput*>(gif->UserData);
    // Near the end of the data fewer bytes than asked for are copied, and the smaller count tells
    // giflib that the input ran out.
    const size_t n = std::min<size_t>(static_cast<size_t>(length), input->bytes->size() - input->position);
    std::memcpy(out, input->bytes->data() + input->position, n);
    input->position += n;
    return static_cast<int>(n);
}

}   // namespace

bool giflib_decode_to_strip(const std::vector<uint8_t>& data, uint8_t* strip) {
    GifInput input{&data, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&input, read_gif_input, &error);
    if (!gif) return false;
    const size_t width = static_cast<size_t>(gif->SWidth);
    // One line as wide as the logical screen. The copy below also uses the screen's width, so
    // every image has to fill it.
    std::vector<GifByteType> row(width);
    size_t frame = 0;
    bool ok = true;
    GifRecordType record;
    do {
        if (DGifGetRecordType(gif, &record) != GIF_OK) {
            ok = false;
            break;
        }
        if (record == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif) != GIF_OK) {
                ok = false;
                break;
            }
            // An image's own colour table takes precedence over the global one. Entries beyond the
            // table stay zero, which is black.
            const ColorMapObject* map = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
            uint32_t palette[256] = {};
            for (int i = 0; map && i < map->ColorCount; ++i) {
                const uint8_t pixel[4] = {map->Colors[i].Blue, map->Colors[i].Green, map->Colors[i].Red, 0};
                std::memcpy(&palette[i], pixel, 4);
            }
            for (int y = 0; y < gif->Image.Height; ++y) {
                if (DGifGetLine(gif, row.data(), gif->Image.Width) != GIF_OK) {
                    // This leaves only the row loop; the cleared flag then ends the record loop,
                    // and the file is still closed.
                    ok = false;
                    break;
                }
                uint8_t* out = strip + (frame * static_cast<size_t>(gif->SHeight) + y) * width * 4;
                for (size_t x = 0; x < width; ++x) std::memcpy(out + 4 * x, &palette[row[x]], 4);
            }
            ++frame;
        } else if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            // The data is not used, but its sub-blocks must be read through to reach the next
            // record. A null block marks the end.
            for (int status = DGifGetExtension(gif, &code, &block); status == GIF_OK && block;
                 status = DGifGetExtensionNext(gif, &block)) {
            }
        }
    } while (ok && record != TERMINATE_RECORD_TYPE);
    DGifCloseFile(gif, &error);
    return ok;
}

void libjpeg_decode_bgrx(const std::vector<uint8_t>& stream, uint8_t* pixels, bool clear_fourth_byte) {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    // The standard handler ends the process on a fatal error, so the calls below need no checks of
    // their own.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, stream.data(), stream.size());
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&cinfo);
    const size_t stride = size_t{cinfo.output_width} * 4;
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rows[16];
        // Pointers past the bottom are held at the last row: with 3000 rows and scanline 2992,
        // entries 7 to 15 all point to row 2999. None leaves the buffer, even if fewer than 16
        // rows remain.
        for (int k = 0; k < 16; ++k)
            rows[k] = pixels + std::min<size_t>(cinfo.output_scanline + k, cinfo.output_height - 1) * stride;
        // The library may deliver fewer rows than asked for, so the clearing pass covers only the
        // count returned.
        const JDIMENSION read = jpeg_read_scanlines(&cinfo, rows, 16);
        // The library sets the fourth byte to 255; a pass over the fresh rows, a word at a time,
        // zeroes it.
        for (JDIMENSION k = 0; clear_fourth_byte && k < read; ++k) {
            for (size_t i = 0; i < stride; i += 4) {
                uint32_t word;
                std::memcpy(&word, rows[k] + i, 4);
                word &= 0x00FFFFFFu;   // little-endian: the fourth byte is the high one
                std::memcpy(rows[k] + i, &word, 4);
            }
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

size_t libjpeg_encode_bgrx(const uint8_t* pixels, uint32_t width, uint32_t height, int quality, bool bottom_up,
                           std::vector<uint8_t>* out) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = out->data();
    unsigned long size = out->size();
    // The library writes into this block while the stream fits and switches to a larger one of its
    // own if it does not. On finishing it puts the stream's length in size; the vector itself is
    // not resized.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_BGRX;
    // The defaults depend on the input colour space, so that is set first, and the choices below
    // come after so that they are not overwritten.
    jpeg_set_defaults(&cinfo);
    cinfo.optimize_coding = TRUE;
    jpeg_set_quality(&cinfo, quality, FALSE);
    jpeg_start_compress(&cinfo, TRUE);
    const size_t stride = size_t{width} * 4;
    while (cinfo.next_scanline < height) {
        JSAMPROW rows[16];
        const uint32_t count = std::min(16u, height - cinfo.next_scanline);
        for (uint32_t k = 0; k < count; ++k) {
            const uint32_t y = cinfo.next_scanline + k;
            // Bottom-up input is read from the end of the block: with height 3000, scanline 1
            // comes from row 2998.
            rows[k] = const_cast<uint8_t*>(pixels) + (bottom_up ? height - 1 - y : y) * stride;
        }
        jpeg_write_scanlines(&cinfo, rows, count);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    if (buffer != out->data()) std::abort();   // outgrew the preallocated block
    return size;
}

namespace {

// One side of n samples to m: source sample i spans [i m, (i + 1) m) and target sample j spans
// [j n, (j + 1) n) on a common scale, so each overlap is a whole number.
struct Overlap {
    uint32_t source;
    uint32_t weight;
};

// Lists, for each target sample, the source samples it touches. From 5 to 2, target 0 spans 0 to 5
// and takes sources 0, 1 and 2 with weights 2, 2 and 1; target 1 takes 2, 3 and 4 with 1, 2 and 2.
// The weights of each target add up to n.
std::vector<std::vector<Overlap>> overlaps(uint32_t n, uint32_t m) {
    std::vector<std::vector<Overlap>> out(m);
    for (uint32_t j = 0; j < m; ++j) {
        const uint64_t begin = uint64_t{j} * n, end = begin + n;
        for (uint64_t i = begin / m; i * m < end; ++i) {
            const uint64_t from = std::max(begin, i * m), to = std::min(end, (i + 1) * m);
            out[j].push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(to - from)});
        }
    }
    return out;
}

}   // namespace

void box_filter(const uint8_t* source, uint32_t sw, uint32_t sh, uint8_t* target, uint32_t tw, uint32_t th) {
    const auto across = overlaps(sw, tw), down = overlaps(sh, th);
    // Weights add up to sw across and sh down, so their products add up to this area, and dividing
    // by it leaves a flat colour unchanged.
    const uint64_t area = uint64_t{sw} * sh;
    std::vector<uint64_t> sums(size_t{tw} * 4);
    for (uint32_t y = 0; y < th; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        for (const Overlap& row : down[y]) {
            const uint8_t* line = source + size_t{row.source} * sw * 4;
            for (uint32_t x = 0; x < tw; ++x)
                for (uint32_t c = 0; c < 4; ++c) {
                    uint64_t sum = 0;
                    for (const Overlap& o : across[x]) sum += line[size_t{o.source} * 4 + c] * o.weight;
                    sums[size_t{x} * 4 + c] += sum * row.weight;
                }
        }
        // Dividing once, after all rows are added, means a single rounding, downwards.
        for (size_t i = 0; i < sums.size(); ++i) target[size_t{y} * tw * 4 + i] = static_cast<uint8_t>(sums[i] / area);
    }
}
