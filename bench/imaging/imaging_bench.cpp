// Throughput of the imaging core, each figure beside a reference measured in the same run.
// Build a Release tree and run build/bench/imaging/imaging_bench.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include <jpeglib.h>

#include "bench_pictures.h"
#include "giflib_support.h"
#include "imaging/gif_decoder.h"
#include "imaging/jpeg_codec.h"
#include "imaging/pixel_rows.h"
#include "imaging/raster_scale.h"

namespace {

// The machine is shared: time is this thread's CPU time (page faults included), so other
// processes waiting for the same cores do not count as ours. Best of `repeats`.
double thread_seconds() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <class Work>
double best_seconds(int repeats, Work&& work) {
    double best = 1e30;
    for (int i = 0; i < repeats; ++i) {
        const double start = thread_seconds();
        work();
        best = std::min(best, thread_seconds() - start);
    }
    return best;
}

void report(const char* what, double megapixels, double ours, const char* reference, double theirs) {
    std::printf("%-48s %8.1f MPix/s | %-34s %8.1f MPix/s | ratio %.2fx\n", what, megapixels / ours, reference,
                megapixels / theirs, theirs / ours);
}

void bench_gif(const char* what, const GifRecipe& recipe, int repeats) {
    const std::vector<uint8_t> data = giflib_encode(recipe);
    const double mpix = double(recipe.width) * recipe.height * recipe.frames.size() / 1e6;
    std::vector<uint8_t> strip(size_t{recipe.width} * recipe.height * recipe.frames.size() * 4);
    const double theirs = best_seconds(repeats, [&] {
        const GiflibFile file = giflib_slurp(data);
        giflib_to_strip(file, strip.data());
    });
    const double ours = best_seconds(repeats, [&] {
        Raster raster;
        int frames = 0;
        if (decode_gif(data.data(), data.size(), &raster, &frames) != 0) std::abort();
    });
    report(what, mpix, ours, "giflib DGifSlurp + colour map", theirs);
}

void bench_scaling() {
    const Raster big = photo_raster(4000, 3000, 1);
    const size_t big_bytes = size_t{4000} * 3000 * 4;
    std::vector<uint8_t> copy(big_bytes);
    Raster target;
    const double copy_time = best_seconds(25, [&] { std::memcpy(copy.data(), big.pixels.get(), big_bytes); });
    const double shrink = best_seconds(25, [&] { raster_shrink(&big, &target, 640, 480); });
    report("raster_shrink 4000x3000 -> 640x480 (input)", 12.0, shrink, "memcpy of the source", copy_time);

    const Raster small = photo_raster(640, 480, 2);
    const size_t small_bytes = size_t{640} * 480 * 4;
    const double small_copy = best_seconds(50, [&] { std::memcpy(copy.data(), small.pixels.get(), small_bytes); });
    const double resize = best_seconds(50, [&] { raster_resize(&small, &target, 1280, 960); });
    report("raster_resize 640x480 -> 1280x960 (input)", 0.3072, resize, "memcpy of the source", small_copy);
    std::printf("%-48s %8.1f MPix/s\n", "raster_resize 640x480 -> 1280x960 (output)", 1.2288 / resize);
}

// Plain library decode of the stream into one preallocated RGB buffer; with `raster`, into the
// preallocated Raster's rows with the same output decode_jpeg gives (blue, green, red, 0).
void plain_decode(const std::vector<uint8_t>& stream, std::vector<uint8_t>* rgb, Raster* raster) {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, stream.data(), stream.size());
    jpeg_read_header(&cinfo, TRUE);
#ifdef JCS_EXTENSIONS
    if (raster) cinfo.out_color_space = JCS_EXT_BGRX;
#endif
    jpeg_start_decompress(&cinfo);
    const size_t stride = size_t{cinfo.output_width} * 3;
    while (cinfo.output_scanline < cinfo.output_height) {
        const uint32_t y = cinfo.output_scanline;
        if (raster && cinfo.output_components == 4) {
            JSAMPROW row = raster_row(*raster, raster->height - 1 - y);
            jpeg_read_scanlines(&cinfo, &row, 1);
            clear_fourth_bytes(row, cinfo.output_width);
            continue;
        }
        JSAMPROW row = rgb->data() + y * stride;
        jpeg_read_scanlines(&cinfo, &row, 1);
        if (raster) rgb_to_raster_row(row, cinfo.output_width, raster_row(*raster, raster->height - 1 - y));
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

// Plain library encode at the same tables as level 75 (quality 50), optimised, into one
// preallocated output buffer, from RGB rows or, with `raster`, from the Raster through the same
// row conversion encode_jpeg does.
size_t plain_encode(const std::vector<uint8_t>& rgb, const Raster* raster, uint32_t width, uint32_t height,
                    std::vector<uint8_t>* out) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = out->data();
    unsigned long size = out->size();
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    cinfo.optimize_coding = TRUE;
    jpeg_set_quality(&cinfo, 50, FALSE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> line(size_t{width} * 3);
    while (cinfo.next_scanline < height) {
        JSAMPROW row = const_cast<uint8_t*>(rgb.data()) + size_t{cinfo.next_scanline} * width * 3;
        if (raster) {
            raster_row_to_rgb(raster_row(*raster, height - 1 - cinfo.next_scanline), width, line.data());
            row = line.data();
        }
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    if (buffer != out->data()) std::abort();   // outgrew the preallocated block
    return size;
}

void bench_jpeg() {
    const uint32_t w = 4000, h = 3000;
    const Raster picture = photo_raster(w, h, 3);
    const std::vector<uint8_t> rgb = photo_rgb(w, h, 3);
    uint8_t* bytes = nullptr;
    uint32_t length = 0;
    if (encode_jpeg(&picture, &bytes, &length, 75, true, false) != 0) std::abort();
    const std::vector<uint8_t> stream(bytes, bytes + length);
    std::free(bytes);

    std::vector<uint8_t> rgb_out(size_t{w} * h * 3);
    Raster preallocated = photo_raster(w, h, 4);
    const double plain = best_seconds(5, [&] { plain_decode(stream, &rgb_out, nullptr); });
    const double plain_raster = best_seconds(5, [&] { plain_decode(stream, &rgb_out, &preallocated); });
    const double ours = best_seconds(5, [&] {
        Raster r;
        if (decode_jpeg(stream.data(), stream.size(), &r) != 0) std::abort();
    });
    Raster reused = photo_raster(w, h, 5);
    const double ours_reused = best_seconds(5, [&] {
        if (decode_jpeg(stream.data(), stream.size(), &reused) != 0) std::abort();
    });
    report("decode_jpeg 12 MPix", 12.0, ours, "libjpeg into an RGB buffer", plain);
    report("decode_jpeg 12 MPix", 12.0, ours, "libjpeg, same output, warm block", plain_raster);
    report("decode_jpeg 12 MPix into a Raster of that size", 12.0, ours_reused, "libjpeg, same output, warm block",
           plain_raster);

    std::vector<uint8_t> out(size_t{w} * h * 3);
    const double plain_enc = best_seconds(5, [&] { plain_encode(rgb, nullptr, w, h, &out); });
    const double plain_enc_raster = best_seconds(5, [&] { plain_encode(rgb, &picture, w, h, &out); });
    const double ours_enc = best_seconds(5, [&] {
        uint8_t* b = nullptr;
        uint32_t n = 0;
        if (encode_jpeg(&picture, &b, &n, 75, true, false) != 0) std::abort();
        std::free(b);
    });
    report("encode_jpeg 12 MPix, level 75, optimised", 12.0, ours_enc, "libjpeg from an RGB buffer", plain_enc);
    report("encode_jpeg 12 MPix, level 75, optimised", 12.0, ours_enc, "libjpeg + same pixel conversion",
           plain_enc_raster);
}

}   // namespace

// imaging_bench [gif|scale|jpeg]: all three groups when none is named.
int main(int argc, char** argv) {
    const auto wanted = [&](const char* group) { return argc < 2 || std::strcmp(argv[1], group) == 0; };
    std::printf("thread CPU time, best of several runs; ratio = reference time / our time (above 1: we are faster)\n");
    if (wanted("gif")) {
        bench_gif("decode_gif 200 x 640x480 animation", photo_gif(640, 480, 200), 5);
        bench_gif("decode_gif 4000x3000 single image", photo_gif(4000, 3000, 1), 10);
    }
    if (wanted("scale")) bench_scaling();
    if (wanted("jpeg")) bench_jpeg();
    return 0;
}
