// Save and load of a 1,000-frame project (200 KB a frame, about 200 MB) against the floor: the
// same bytes written with one fwrite and read back with one fread, in the same run.
// usage: project_file_bench [FOLDER]   (default: the current folder; use a real disk, not tmpfs)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "model/document.h"
#include "model/media.h"
#include "model/project_file.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Best of a few runs: the least disturbed one says most about the code.
template <typename Work>
double best_seconds(int runs, Work work) {
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        auto start = Clock::now();
        work();
        best = std::min(best, seconds_since(start));
    }
    return best;
}

bool write_floor(const std::string& path, const std::vector<uint8_t>& bytes, bool sync) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    if (sync) ok = ok && ::fsync(::fileno(file)) == 0;
    return std::fclose(file) == 0 && ok;
}

// A loader must put the bytes into new memory, so the fair floor reads into a fresh buffer;
// reading into one already touched shows the copy alone.
bool read_floor(const std::string& path, size_t size, uint8_t* warm_buffer) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::unique_ptr<uint8_t[]> fresh;
    if (!warm_buffer) fresh.reset(new uint8_t[size]);
    bool ok = std::fread(warm_buffer ? warm_buffer : fresh.get(), 1, size, file) == size;
    std::fclose(file);
    return ok;
}

}   // namespace

int main(int argc, char** argv) {
    std::string folder = argc > 1 ? argv[1] : ".";
    std::string project = folder + "/bench_project.zpk", plain = folder + "/bench_plain.bin";
    constexpr int frames = 1000;
    constexpr size_t frame_bytes = 200 * 1024;
    constexpr int runs = 3;

    auto doc = document_new();
    std::vector<uint8_t> frame(frame_bytes);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>(i * 31 + 7);
    for (int i = 0; i < frames; ++i)
        media_add_image(doc.get(), MEDIA_JPEG_FRAMES, nullptr, frame.data(), frame.size(), MEDIA_ANIMATION, 0);

    bool ok = true;
    double save = best_seconds(runs, [&] { ok = ok && project_save(doc.get(), project.c_str()) == 0; });
    double load = best_seconds(runs, [&] { ok = ok && project_load(project.c_str()) != nullptr; });
    std::vector<uint8_t> bytes;
    project_save_bytes(doc.get(), bytes);
    double mb = static_cast<double>(bytes.size()) / 1e6;

    double write_plain = best_seconds(runs, [&] { ok = ok && write_floor(plain, bytes, false); });
    double write_synced = best_seconds(runs, [&] { ok = ok && write_floor(plain, bytes, true); });
    double read_fresh = best_seconds(runs, [&] { ok = ok && read_floor(plain, bytes.size(), nullptr); });
    std::vector<uint8_t> warm(bytes.size());
    double read_warm = best_seconds(runs, [&] { ok = ok && read_floor(plain, bytes.size(), warm.data()); });
    std::remove(project.c_str());
    std::remove(plain.c_str());
    if (!ok) {
        std::fprintf(stderr, "a save, load or plain write failed\n");
        return 1;
    }

    std::printf("project: %d frames, %.1f MB, best of %d runs\n", frames, mb, runs);
    std::printf("%-34s %8.0f MB/s\n", "project_save (temp file + fsync)", mb / save);
    std::printf("%-34s %8.0f MB/s\n", "floor: one fwrite + fsync", mb / write_synced);
    std::printf("%-34s %8.0f MB/s\n", "floor: one fwrite, no fsync", mb / write_plain);
    std::printf("%-34s %8.0f MB/s\n", "project_load", mb / load);
    std::printf("%-34s %8.0f MB/s\n", "floor: one fread, fresh buffer", mb / read_fresh);
    std::printf("%-34s %8.0f MB/s\n", "floor: one fread, warm buffer", mb / read_warm);
    std::printf("save / floor with fsync: %.2f   load / fresh-buffer floor: %.2f\n", write_synced / save,
                read_fresh / load);
    return 0;
}
