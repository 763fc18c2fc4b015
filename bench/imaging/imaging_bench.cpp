// Throughput of the imaging core, each figure beside an independent reference measured in the
// same run and the goal for the ratio. Build a Release tree and run
// build/bench/imaging/imaging_bench [gif|scale|jpeg].
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench_pictures.h"
#include "bench_timing.h"
#include "giflib_support.h"
#include "imaging/gif_decoder.h"
#include "imaging/jpeg_codec.h"
#include "imaging/raster_scale.h"
#include "references.h"
#ifdef VARNELIO_BENCH_QT
#include "qt_reference.h"
#endif

namespace {

// The strip (reused between runs, as giflib's is) and, for animations, the frames one at a time
// in one canvas as the frame import takes them.
void bench_gif(const char* what, const GifRecipe& recipe, int repeats) {
    const std::vector<uint8_t> data = giflib_encode(recipe);
    const double mpix = double(recipe.width) * recipe.height * recipe.frames.size() / 1e6;
    std::vector<uint8_t> strip(size_t{recipe.width} * recipe.height * recipe.frames.size() * 4);
    Raster raster, canvas;
    const std::vector<Timing> t = interleaved(
        repeats, {{[&] {
                      int frames = 0;
                      if (decode_gif(data.data(), data.size(), &raster, &frames) != 0) std::abort();
                  }},
                  {[&] {
                      if (!giflib_decode_to_strip(data, strip.data())) std::abort();
                  }},
                  {[&] {
                      int frames = 0;
                      const auto take = [](const Raster&, uint32_t) { return true; };
                      if (decode_gif_frames(data.data(), data.size(), &canvas, &frames, RASTER_MAX_BYTES, take) != 0)
                          std::abort();
                  }}});
    report(what, mpix, t[0], "giflib line by line + colour map", t[1], 2.0);
    if (recipe.frames.size() > 1)
        report("  the same frame by frame", mpix, t[2], "giflib line by line + colour map", t[1], 2.0);
}

// Top-down blue, green, red, 0 pixels of a Raster, as the references take them.
std::vector<uint8_t> top_down(const Raster& r) {
    std::vector<uint8_t> out(size_t{r.width} * r.height * 4);
    for (uint32_t y = 0; y < r.height; ++y)
        std::memcpy(&out[size_t{y} * r.width * 4], raster_row(r, r.height - 1 - y), size_t{r.width} * 4);
    return out;
}

void bench_scaling() {
    const Raster big = photo_raster(4000, 3000, 1);
    const std::vector<uint8_t> pixels = top_down(big);
    std::vector<uint8_t> boxed(size_t{640} * 480 * 4);
    Raster target;
    const TimedWork ours{[&] { raster_shrink(&big, &target, 640, 480); }};
    const std::vector<Timing> box =
        interleaved(3, {ours, {[&] { box_filter(pixels.data(), 4000, 3000, boxed.data(), 640, 480); }}});
    report("raster_shrink 4000x3000 -> 640x480 (input)", 12.0, box[0], "plain exact box filter", box[1], 1.0);
#ifdef VARNELIO_BENCH_QT
    qt_scaling_on_one_thread();
    // Qt may hand the work to its pool's thread: the process's CPU time counts it wherever it runs.
    const std::vector<Timing> qt = interleaved(
        15, {ours, {[&] { qt_smooth_scale(pixels.data(), 4000, 3000, 640, 480); }, CLOCK_PROCESS_CPUTIME_ID}});
    report("raster_shrink 4000x3000 -> 640x480 (input)", 12.0, qt[0], "Qt smooth scaling, one thread", qt[1], 1.0);
#else
    std::printf("raster_shrink: Qt 6 Gui was not found at configure time; no Qt reference in this run\n");
#endif
}

void bench_jpeg() {
    const uint32_t w = 4000, h = 3000;
    const Raster picture = photo_raster(w, h, 3);
    const std::vector<uint8_t> pixels = top_down(picture);
    uint8_t* bytes = nullptr;
    uint32_t length = 0;
    if (encode_jpeg(&picture, &bytes, &length, 75, true, false) != 0) std::abort();
    const std::vector<uint8_t> stream(bytes, bytes + length);
    std::free(bytes);

    std::vector<uint8_t> decoded(size_t{w} * h * 4);
    Raster reused = photo_raster(w, h, 5);
    const std::vector<Timing> dec = interleaved(7, {{[&] {
                                                        if (decode_jpeg(stream.data(), stream.size(), &reused) != 0)
                                                            std::abort();
                                                    }},
                                                    {[&] { libjpeg_decode_bgrx(stream, decoded.data(), false); }},
                                                    {[&] {
                                                        Raster fresh;
                                                        if (decode_jpeg(stream.data(), stream.size(), &fresh) != 0)
                                                            std::abort();
                                                    }},
                                                    {[&] { libjpeg_decode_bgrx(stream, decoded.data(), true); }}});
    report("decode_jpeg 12 MPix into a Raster of that size", 12.0, dec[0], "libjpeg-turbo into BGRX, warm block",
           dec[1], 0.97);
    // The Raster's fourth byte is 0 where the library writes 255: what that pass alone costs.
    report("decode_jpeg 12 MPix into a Raster of that size", 12.0, dec[0], "the same, fourth byte cleared", dec[3],
           0.97);
    // What a fresh block costs: the first touch of 48 MB, which the warm reference never pays.
    report("decode_jpeg 12 MPix into a fresh Raster", 12.0, dec[2], "libjpeg-turbo into BGRX, warm block", dec[1], 0);

    // Level 75 is quality 50 after the level's own mapping.
    std::vector<uint8_t> out(size_t{w} * h * 3);
    const std::vector<Timing> enc =
        interleaved(7, {{[&] {
                            uint8_t* b = nullptr;
                            uint32_t n = 0;
                            if (encode_jpeg(&picture, &b, &n, 75, true, false) != 0) std::abort();
                            std::free(b);
                        }},
                        {[&] { libjpeg_encode_bgrx(pixels.data(), w, h, 50, false, &out); }},
                        {[&] { libjpeg_encode_bgrx(picture.pixels.get(), w, h, 50, true, &out); }}});
    report("encode_jpeg 12 MPix, level 75, optimised", 12.0, enc[0], "libjpeg-turbo from BGRX, same tables", enc[1],
           0.97);
    // A Raster's rows lie bottom-up, which the library reads more slowly than a top-down buffer.
    report("encode_jpeg 12 MPix, level 75, optimised", 12.0, enc[0], "the same, from bottom-up rows", enc[2], 0.97);
}

}   // namespace

// imaging_bench [gif|scale|jpeg]: all three groups when none is named.
int main(int argc, char** argv) {
    const auto wanted = [&](const char* group) { return argc < 2 || std::strcmp(argv[1], group) == 0; };
    std::printf(
        "CPU time; median MPix/s (slowest-fastest run) | reference the same | ratio of the medians = reference "
        "time / ours (above 1: we are faster)\n");
    if (wanted("gif")) {
        bench_gif("decode_gif 200 x 640x480 animation", photo_gif(640, 480, 200), 7);
        bench_gif("decode_gif 4000x3000 single image", photo_gif(4000, 3000, 1), 11);
    }
    if (wanted("scale")) bench_scaling();
    if (wanted("jpeg")) bench_jpeg();
    return 0;
}
