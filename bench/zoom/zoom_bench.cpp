// The zoom anchor job: 20 frames of 640 x 480 at level 75 zooming linearly into the centred
// 1000 x 750 rectangle of a 4000 x 3000 JPEG. In-process: decode, resize and encode timed apart,
// and the whole run on one thread beside one per core. Whole process: `zpk zoom` beside ffmpeg's
// zoompan making the same 20 frames, when ffmpeg is installed. Build a Release tree and run
// build/bench/zoom/zoom_bench.
#include <sys/resource.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench_pictures.h"
#include "imaging/jpeg_codec.h"
#include "imaging/raster_scale.h"
#include "model/document.h"
#include "model/project_file.h"
#include "zoom/zoom_generate.h"

namespace {

constexpr uint32_t WIDTH = 4000, HEIGHT = 3000;
// The numbers are left, right, top, bottom: 2500 - 1500 = 1000 wide and 1875 - 1125 = 750 high,
// centred because (4000 - 1000) / 2 = 1500 and (3000 - 750) / 2 = 1125. The --rect text in
// whole_process says the same as left, top, width, height, so the two must change together.
constexpr ZoomRectangle ANCHOR{1500, 2500, 1125, 1875, 18, ZOOM_LINEAR, 75};   // 18 + 2 = 20 frames
constexpr ZoomImageSize FRAME_SIZE{true, 640, 480};
constexpr int REPEATS = 7;

double clock_seconds(clockid_t clock) {
    timespec now;
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Best of `repeats` on the given clock. The machine is shared: one thread's work is timed in that
// thread's CPU time, so other processes waiting for the same cores do not count as ours; work on
// several threads needs the wall clock, whose best run is the one least disturbed.
template <class Work>
double best_seconds(int repeats, clockid_t clock, Work&& work) {
    // Larger than any real run, so the first run always replaces it.
    double best = 1e30;
    for (int i = 0; i < repeats; ++i) {
        const double start = clock_seconds(clock);
        work();
        best = std::min(best, clock_seconds(clock) - start);
    }
    return best;
}

// The same picture encoded and decoded: the decode timing and the command line start from the
// bytes, the other stages from the pixels.
struct Source {
    std::vector<uint8_t> jpeg;
    Raster picture;
};

// Reproducible: the benchmarks' photo-like picture (seed 1), stored at level 60 as a camera would.
Source make_source() {
    Source s;
    s.jpeg = photo_jpeg(WIDTH, HEIGHT, 1);
    if (decode_jpeg(s.jpeg.data(), s.jpeg.size(), &s.picture) != 0) std::abort();
    return s;
}

// Each run fills a new document, so frames do not pile up from one repeat to the next. When saved
// is given, writing the project bytes falls inside the timed span, so only figures taken with the
// same choice compare directly. A thread CPU clock would miss work done on other threads, which is
// why in_process passes it only with one thread.
double generate_seconds(const Raster& picture, unsigned threads, clockid_t clock, std::vector<uint8_t>* saved) {
    return best_seconds(REPEATS, clock, [&] {
        auto doc = document_new();
        ZoomJob job;
        job.source = &picture;
        job.rectangles = {&ANCHOR, 1};
        job.size = FRAME_SIZE;
        job.threads = threads;
        if (zoom_generate(doc.get(), job) != ZOOM_OK) std::abort();
        if (saved) project_save_bytes(doc.get(), *saved);
    });
}

void in_process(const Source& source) {
    const clockid_t cpu = CLOCK_THREAD_CPUTIME_ID;
    const double decode = best_seconds(REPEATS, cpu, [&] {
        Raster r;
        if (decode_jpeg(source.jpeg.data(), source.jpeg.size(), &r) != 0) std::abort();
    });
    // The floor, resize and encode stages all take their crops from this one plan, so their
    // figures describe the same frames.
    ZoomPlan plan;
    if (zoom_plan(WIDTH, HEIGHT, {&ANCHOR, 1}, &plan) != ZOOM_OK) std::abort();
    std::vector<Raster> frames(plan.steps.size());
    Raster work;
    // Sized for the whole source at 4 bytes a pixel, 4000 * 3000 * 4 = 48,000,000 bytes, so a crop
    // within the picture fits whatever its size.
    std::vector<uint8_t> copy(size_t{WIDTH} * HEIGHT * 4);
    // The least a resize could cost: every source pixel of each crop read once. Rows are a stride
    // apart in the source but packed in the copy, so a crop 1000 pixels wide fills 4000 bytes a
    // row.
    const double floor = best_seconds(REPEATS, cpu, [&] {
        for (const ZoomStep& s : plan.steps) {
            const RasterRegion region = raster_region(source.picture, s.left, s.top, s.right, s.bottom);
            for (uint32_t y = 0; y < region.height; ++y)
                std::memcpy(&copy[size_t{y} * region.width * 4], region.bottom_row + y * region.stride,
                            size_t{region.width} * 4);
        }
    });
    const double resize = best_seconds(REPEATS, cpu, [&] {
        for (const ZoomStep& s : plan.steps)
            raster_resize_region(raster_region(source.picture, s.left, s.top, s.right, s.bottom), &work, 640, 480);
    });
    // The timed loop overwrote one raster again and again. Encoding needs all the frames at once,
    // so they are made here once more, outside any timing.
    for (size_t i = 0; i < plan.steps.size(); ++i) {
        const ZoomStep& s = plan.steps[i];
        raster_resize_region(raster_region(source.picture, s.left, s.top, s.right, s.bottom), &frames[i], 640, 480);
    }
    const double encode = best_seconds(REPEATS, cpu, [&] {
        for (const Raster& frame : frames) {
            uint8_t* bytes = nullptr;
            uint32_t length = 0;
            encode_jpeg(&frame, &bytes, &length, 75, true, false);
            std::free(bytes);
        }
    });
    // hardware_concurrency may return 0 when the count is unknown; at least one thread is asked
    // for.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<uint8_t> one_bytes, many_bytes;
    const double one_cpu = generate_seconds(source.picture, 1, cpu, nullptr);
    const double one = generate_seconds(source.picture, 1, CLOCK_MONOTONIC, &one_bytes);
    const double many = generate_seconds(source.picture, cores, CLOCK_MONOTONIC, &many_bytes);
    std::printf("anchor job: 20 frames 640x480, level 75, linear into 1000x750 of a %ux%u JPEG (%zu bytes)\n", WIDTH,
                HEIGHT, source.jpeg.size());
    std::printf("  decode source (CPU)                        %7.1f ms\n", decode * 1e3);
    // The ratio is the reference's time over ours, so higher is better: a 10 ms copy against a 20
    // ms resize prints 0.50x.
    std::printf(
        "  resize 20 crops (CPU)                      %7.1f ms   | memcpy of the crops %7.1f ms | ratio %.2fx\n",
        resize * 1e3, floor * 1e3, floor / resize);
    std::printf("  encode 20 frames (CPU)                     %7.1f ms\n", encode * 1e3);
    std::printf("  generate, 1 thread (CPU)                   %7.1f ms\n", one_cpu * 1e3);
    std::printf("  generate, 1 thread (wall)                  %7.1f ms\n", one * 1e3);
    std::printf("  generate, %u threads (wall)                 %7.1f ms   | 1-thread / %u-thread ratio %.2fx\n", cores,
                many * 1e3, cores, one / many);
    std::printf("  in-process: decode + generate on %u threads %7.1f ms\n", cores, (decode + many) * 1e3);
    // The number of threads must not change the result. A difference shows only in this line; the
    // exit status stays 0.
    std::printf("  project bytes equal on 1 and %u threads: %s\n", cores, one_bytes == many_bytes ? "yes" : "NO");
}

// The system's running total covers only children that have ended and been waited for, so a caller
// takes the difference between two readings around a finished command.
double children_cpu_seconds() {
    rusage usage;
    getrusage(RUSAGE_CHILDREN, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct CommandTime {
    double wall;
    double cpu;   // of the command's processes, all threads
};

// Runs the command five times through the shell and aborts if one fails. std::system waits for the
// shell, so its CPU time is already in the children's total at the second reading. The two
// minimums are kept apart and may come from different runs.
CommandTime command_seconds(const std::string& command) {
    CommandTime best{1e30, 1e30};
    for (int i = 0; i < 5; ++i) {
        const double cpu_start = children_cpu_seconds();
        const double wall = best_seconds(1, CLOCK_MONOTONIC, [&] {
            if (std::system(command.c_str()) != 0) std::abort();
        });
        best = {std::min(best.wall, wall), std::min(best.cpu, children_cpu_seconds() - cpu_start)};
    }
    return best;
}

void whole_process(const Source& source) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "varnelio_zoom_bench";
    fs::create_directories(dir);
    const std::string jpeg = (dir / "source.jpg").string();
    if (FILE* f = std::fopen(jpeg.c_str(), "wb")) {
        std::fwrite(source.jpeg.data(), 1, source.jpeg.size(), f);
        std::fclose(f);
    }
    const std::string zpk = VARNELIO_ZPK;
    const std::string project = (dir / "bench.zpk").string();
    // The command is repeated, so --force lets `new` replace the project left by the previous run.
    // Both processes count in the time, and && stops the chain if the first one fails.
    const CommandTime ours =
        command_seconds(zpk + " new --force " + project + " >/dev/null && " + zpk + " zoom " + project + " " + jpeg +
                        " --rect 1500,1125,1000,750:18:linear:75 --size 640x480 >/dev/null");
    std::printf("whole process: zpk new + zpk zoom            %7.1f ms wall, %7.1f ms CPU\n", ours.wall * 1e3,
                ours.cpu * 1e3);
    // Checked first because command_seconds aborts on a failing command, and a machine without
    // ffmpeg should still finish the run.
    if (std::system("command -v ffmpeg >/dev/null 2>&1") != 0) {
        std::printf("whole process: ffmpeg is not installed here; no zoompan reference in this run\n");
    } else {
        // Zoom 1 -> 4 over 20 frames, centred, the same 20 JPEG frames of 640 x 480.
        const std::string filter = "zoompan=z='1+3*on/19':x='iw/2-iw/zoom/2':y='ih/2-ih/zoom/2':d=20:s=640x480";
        // When on reaches 19 the zoom is 1 + 3 * 19 / 19 = 4, which leaves 4000 / 4 = 1000 by 3000
        // / 4 = 750 pixels, the anchor rectangle. The -y option overwrites the frames of the
        // previous run without asking.
        const CommandTime theirs = command_seconds("ffmpeg -loglevel error -y -i " + jpeg + " -vf \"" + filter +
                                                   "\" -frames:v 20 -q:v 3 " + (dir / "ff_%02d.jpg").string());
        std::printf("whole process: ffmpeg -vf zoompan             %7.1f ms wall, %7.1f ms CPU | ratio %.2fx\n",
                    theirs.wall * 1e3, theirs.cpu * 1e3, theirs.wall / ours.wall);
    }
    fs::remove_all(dir);
}

}   // namespace

int main() {
    const Source source = make_source();
    in_process(source);
    // The child processes may abort the run later, and abort need not flush stdio, so the finished
    // figures are written out first.
    std::fflush(stdout);
    whole_process(source);
    return 0;
}
