// The Animation tab's frame grid at 1280 x 900 with 100 frames of 640 x 480 JPEG: the first drawing
// (every frame decoded and fitted) beside decoding alone, and a redraw from the cached pictures
// beside one display frame (16 ms). Runs offscreen: build a Release tree and run
// build-bench/bench/panels/grid_bench.
#include <cstdio>
#include <cstdlib>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>
#include <cstdio>
#include <vector>

#include "bench_pictures.h"
#include "bench_timing.h"
#include "bench_tool.h"
#include "model/animation_settings.h"
#include "model/document.h"
#include "model/media.h"
#include "panels/frame_grid.h"
#include "platform/test_driver.h"
#include "platform/window.h"
#include "shell/command_ids.h"

namespace {

constexpr int FRAMES = 100, REPEATS = 5;
constexpr uint32_t FRAME_WIDTH = 640, FRAME_HEIGHT = 480;

// The reference: the JPEG library's own decode into one RGB buffer, as its documentation shows it.
void library_decode(const std::vector<uint8_t>& jpeg, std::vector<uint8_t>* rgb) {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.data(), jpeg.size());
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    const size_t stride = size_t{cinfo.output_width} * cinfo.output_components;
    rgb->resize(stride * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = rgb->data() + cinfo.output_scanline * stride;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

}   // namespace

int main() {
    AppState* app = start_bench_tool();
    if (!app) return 1;

    std::vector<std::vector<uint8_t>> jpegs;
    for (int i = 0; i < 4; ++i) jpegs.push_back(photo_jpeg(FRAME_WIDTH, FRAME_HEIGHT, uint32_t(i + 1)));
    for (int i = 0; i < FRAMES; ++i) {
        const std::vector<uint8_t>& jpeg = jpegs[size_t(i) % jpegs.size()];
        media_add_image(app->document.get(), MEDIA_JPEG_FRAMES, nullptr, jpeg.data(), jpeg.size(), MEDIA_ANIMATION, 0);
    }
    // Ten tracks of ten: every frame has a visible cell, so the first drawing decodes all of them.
    layout_store(app->document.get(), MEDIA_ANIMATION, {FRAMES, LAYOUT_FIXED_TRACKS, 10, 10, 1});
    move_window(app->panes[PANE_MAIN]->window, 0, 0, 1280, 900);
    app->current_tab = ANIMATION_TAB;
    test_pump();

    std::vector<uint8_t> rgb;
    const double decode_ms = best_ms(REPEATS, [&] {
        for (int i = 0; i < FRAMES; ++i) library_decode(jpegs[size_t(i) % jpegs.size()], &rgb);
    });
    const double first_ms = best_ms(REPEATS, [&] {
        raster_cache_release_all(&app->raster_cache);
        redraw_frame_grid(app, true);
    });
    const double cached_ms = best_ms(REPEATS * 4, [&] { redraw_frame_grid(app, true); });

    std::printf("grid %ux%u, %d frames of %ux%u JPEG, %u x %u cells visible\n", app->panes[PANE_MAIN]->width,
                app->panes[PANE_MAIN]->height, FRAMES, FRAME_WIDTH, FRAME_HEIGHT, grid_state(app).visible_columns,
                grid_state(app).visible_tracks);
    std::printf(
        "first drawing (decode + fit + draw): %8.1f ms   reference: libjpeg decoding alone %8.1f ms (ours/theirs "
        "%.2fx)\n",
        first_ms, decode_ms, first_ms / decode_ms);
    std::printf("redraw from cached pictures:         %8.2f ms   reference: one display frame 16.67 ms (%.2fx)\n",
                cached_ms, cached_ms / 16.67);
    stop_bench_tool(app);
    return 0;
}
