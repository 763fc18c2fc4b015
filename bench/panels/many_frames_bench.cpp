// An animation of 10,000 frames (100 tracks of 100 small JPEG frames): the grid's first drawing,
// a page of scrolling, selecting, carrying, moving and deleting a frame, undoing and redoing a
// move. Each drawing figure stands beside a reference measured in the same run that is none of our
// code: one plain memcpy of the window's pixels, the least any whole redraw costs whoever draws it;
// and beside its goal: one display frame (16.7 ms), or the 100 ms within which a step still feels
// immediate. Saving and loading stand beside writing and reading the same bytes with plain stdio.
// Build a Release tree and run build-bench/bench/panels/many_frames_bench.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_pictures.h"
#include "bench_timing.h"
#include "bench_tool.h"
#include "model/animation_settings.h"
#include "model/document.h"
#include "model/media.h"
#include "model/project_file.h"
#include "panels/frame_grid.h"
#include "platform/test_driver.h"
#include "platform/window.h"
#include "shell/command_ids.h"
#include "shell/history_steps.h"
#include "shell/main_window.h"

namespace {

constexpr int TRACKS = 100, COLUMNS = 100, FRAMES = TRACKS * COLUMNS, REPEATS = 5;
constexpr uint32_t FRAME_WIDTH = 80, FRAME_HEIGHT = 60;
constexpr double DISPLAY_FRAME_MS = 16.67, IMMEDIATE_MS = 100;

void report(const char* what, double ms, const char* reference, double reference_ms, double goal_ms = 0) {
    std::printf("%-40s %9.2f ms   %-30s %9.2f ms (%.2fx)", what, ms, reference, reference_ms, ms / reference_ms);
    if (goal_ms > 0) std::printf("   goal %6.2f ms: %s", goal_ms, ms <= goal_ms ? "met" : "missed");
    std::printf("\n");
}

// One plain memcpy of a width x height BGRA picture, the size of the window.
double window_copy_ms(uint32_t width, uint32_t height) {
    std::vector<uint8_t> from(size_t{width} * height * 4, 1), to(from.size());
    const double ms = best_ms(REPEATS, [&] { std::memcpy(to.data(), from.data(), from.size()); });
    volatile uint8_t kept = to[to.size() / 2];   // the copy is used, so it is not optimised away
    (void)kept;
    return ms;
}

void plain_write(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) std::abort();
    std::fclose(out);
}

std::vector<uint8_t> plain_read(const std::string& path, size_t size) {
    std::vector<uint8_t> bytes(size);
    FILE* in = std::fopen(path.c_str(), "rb");
    if (!in || std::fread(bytes.data(), 1, size, in) != size) std::abort();
    std::fclose(in);
    return bytes;
}

}   // namespace

int main() {
    AppState* app = start_bench_tool();
    if (!app) return 1;

    std::vector<std::vector<uint8_t>> jpegs;
    for (int i = 0; i < 8; ++i) jpegs.push_back(photo_jpeg(FRAME_WIDTH, FRAME_HEIGHT, uint32_t(i + 1)));
    Document* doc = app->document.get();
    for (int i = 0; i < FRAMES; ++i) {
        const std::vector<uint8_t>& jpeg = jpegs[size_t(i) % jpegs.size()];
        media_add_image(doc, MEDIA_JPEG_FRAMES, nullptr, jpeg.data(), jpeg.size(), MEDIA_ANIMATION, 0);
    }
    layout_store(doc, MEDIA_ANIMATION, {FRAMES, LAYOUT_FIXED_TRACKS, COLUMNS, TRACKS, 1});
    const WindowHandle main = app->panes[PANE_MAIN]->window;
    move_window(main, 0, 0, 1280, 900);
    app->current_tab = ANIMATION_TAB;
    test_pump();

    const double first_ms = best_ms(REPEATS, [&] {
        raster_cache_release_all(&app->raster_cache);
        redraw_frame_grid(app, true);
    });
    const double redraw_ms = best_ms(REPEATS, [&] { redraw_frame_grid(app, true); });
    const double copy_ms = window_copy_ms(app->panes[PANE_MAIN]->width, app->panes[PANE_MAIN]->height);
    const double window_ms = best_ms(REPEATS, [&] {
        invalidate_window(main, nullptr, true);
        redraw_main_window(app);
        test_pump();
    });
    const double page_ms = best_ms(REPEATS, [&] {
        test_wheel(main, 300, 300, -3 * WHEEL_NOTCH);
        test_pump();
    });
    grid_state(app).selected_frame = FRAMES / 2;
    const double select_ms = best_ms(REPEATS, [&] {
        test_key(main, KEY_RIGHT);
        test_pump();
    });
    const double carry_ms = best_ms(REPEATS, [&] {
        test_key(main, KEY_LEFT, MOUSE_CONTROL);
        test_pump();
    });
    const double delete_ms = best_ms(REPEATS, [&] {
        test_key(main, KEY_DELETE);
        test_pump();
    });
    // A drop far from where the frame was: the frame list, hotlinks and pictures follow, one step;
    // the cells between the two places are drawn again, as the drag does.
    uint32_t far = 100;
    const double move_ms = best_ms(REPEATS, [&] {
        const uint32_t from = FRAMES - 1000, to = far++;
        grid_state(app).selected_frame = from;
        move_selected_frame(app, to);
        history_record(app, "Move frame");
        redraw_frame_cells(app, frames_between(from, to));
        test_pump();
    });
    const double undo_ms = best_ms(REPEATS, [&] {
        undo_step(app);
        test_pump();
    });
    const double redo_ms = best_ms(REPEATS, [&] {
        redo_step(app);
        test_pump();
    });

    const std::string path = "/tmp/varnelio_many_frames_bench.zpk", plain = path + ".plain";
    std::vector<uint8_t> bytes;
    if (project_save_bytes(doc, bytes) != 0) return 1;
    const double save_ms = best_ms(REPEATS, [&] {
        if (project_save(doc, path.c_str()) != 0) std::abort();
    });
    const double plain_write_ms = best_ms(REPEATS, [&] { plain_write(plain, bytes); });
    const double load_ms = best_ms(REPEATS, [&] {
        if (!project_load(path.c_str())) std::abort();
    });
    const double plain_read_ms = best_ms(REPEATS, [&] { plain_read(plain, bytes.size()); });
    std::remove(path.c_str());
    std::remove(plain.c_str());

    std::printf("%d frames of %ux%u JPEG in %d tracks, project of %zu bytes, %u x %u cells visible\n", FRAMES,
                FRAME_WIDTH, FRAME_HEIGHT, TRACKS, bytes.size(), grid_state(app).visible_columns,
                grid_state(app).visible_tracks);
    const char* copy = "memcpy of the window's pixels";
    report("grid first drawing (decode + fit + draw)", first_ms, copy, copy_ms, IMMEDIATE_MS);
    report("grid redraw from cached pictures", redraw_ms, copy, copy_ms, DISPLAY_FRAME_MS);
    report("whole window drawn again", window_ms, copy, copy_ms, DISPLAY_FRAME_MS);
    report("wheel: three tracks down", page_ms, copy, copy_ms, DISPLAY_FRAME_MS);
    report("select the next frame", select_ms, copy, copy_ms, DISPLAY_FRAME_MS);
    report("carry a frame one cell back", carry_ms, copy, copy_ms, DISPLAY_FRAME_MS);
    report("delete a frame in the middle", delete_ms, copy, copy_ms, DISPLAY_FRAME_MS);
    report("move a frame 9,000 cells back", move_ms, copy, copy_ms, DISPLAY_FRAME_MS);
    report("undo a move", undo_ms, copy, copy_ms, DISPLAY_FRAME_MS);
    report("redo a move", redo_ms, copy, copy_ms, DISPLAY_FRAME_MS);
    report("save", save_ms, "plain fwrite of the bytes", plain_write_ms);
    report("load", load_ms, "plain fread of the bytes", plain_read_ms);
    stop_bench_tool(app);
    return 0;
}
