// What the undo history costs on a 1,000-frame project (200 KB a frame, about 200 MB): the memory
// 50 Animation Options steps hold against one plain copy of the frames, the time a step and an undo
// take against one memcpy of the frames, and what the memory cap keeps of steps that each change
// the frames.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <unordered_set>
#include <vector>

#include <unistd.h>

#include "model/animation_settings.h"
#include "model/document.h"
#include "model/history.h"
#include "model/media.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int FRAMES = 1000;
constexpr size_t FRAME_BYTES = 200 * 1000;
constexpr int OPTION_STEPS = 50;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Resident memory of this process: what the steps really take, not what the history counts.
size_t resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * size_t(::sysconf(_SC_PAGESIZE));
}

double mb(size_t bytes) { return double(bytes) / 1e6; }

std::unique_ptr<Document> thousand_frames() {
    auto doc = document_new();
    std::vector<uint8_t> picture(FRAME_BYTES);
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = uint8_t(i * 31);
    std::vector<FrameBytes> frames(FRAMES, FrameBytes{0, picture});
    for (uint32_t i = 0; i < FRAMES; ++i) frames[i].tag = i;   // no two frames alike
    if (media_add_images(doc.get(), MEDIA_JPEG_FRAMES, frames, MEDIA_ANIMATION) != STATUS_OK) std::abort();
    layout_store(doc.get(), MEDIA_ANIMATION, {FRAMES, LAYOUT_SINGLE_TRACK, FRAMES, 1, 1});
    return doc;
}

size_t frame_list_copies(const History& history) {
    std::unordered_set<const void*> blocks;
    for (const HistoryState& state : history.states)
        if (const MediaRecord* list = media_find(state.project.get(), SUBTYPE_DATA, MEDIA_ANIMATION))
            blocks.insert(list->data.block());
    return blocks.size();
}

}   // namespace

int main() {
    auto doc = thousand_frames();
    const MediaRecord* list = media_find(doc.get(), SUBTYPE_DATA, MEDIA_ANIMATION);
    const size_t list_bytes = list->data.size();
    History history;
    history_start(&history, doc.get());

    const size_t resident_before = resident_bytes();
    double commit_ms = 0;
    for (int step = 0; step < OPTION_STEPS; ++step) {
        AnimationSettings settings = settings_of(doc.get(), MEDIA_ANIMATION);
        settings.interval_ms = 100 + uint32_t(step);
        settings_store(doc.get(), MEDIA_ANIMATION, settings);
        const auto start = Clock::now();
        if (!history_commit(&history, doc.get(), "Animation Options")) std::abort();
        commit_ms = std::max(commit_ms, ms_since(start));
    }
    const size_t resident_steps = resident_bytes() - resident_before;
    const auto undo_start = Clock::now();
    if (history_undo(&history, doc.get()) != STATUS_OK) std::abort();
    const double undo_ms = ms_since(undo_start);

    // The reference: one plain copy of the frames, as a history of deep copies would take per step.
    const size_t resident_copy_before = resident_bytes();
    const auto copy_start = Clock::now();
    std::vector<uint8_t> copy(list->data.size());
    std::memcpy(copy.data(), list->data.data(), copy.size());
    const double copy_ms = ms_since(copy_start);
    const size_t resident_copy = resident_bytes() - resident_copy_before;

    std::printf("history: %d frames, %.1f MB of frames, %d Animation Options steps\n", FRAMES, mb(list_bytes),
                OPTION_STEPS);
    std::printf("  frame-list copies held by the states   %zu\n", frame_list_copies(history));
    std::printf("  bytes held apart from the project      %zu (%.3f MB)\n", history_unshared_bytes(&history, doc.get()),
                mb(history_unshared_bytes(&history, doc.get())));
    std::printf("  resident memory taken by the 50 steps  %.2f MB   one plain copy of the frames %.2f MB\n",
                mb(resident_steps), mb(resident_copy));
    std::printf("  slowest step %.3f ms, undo %.3f ms      one memcpy of the frames %.3f ms\n", commit_ms, undo_ms,
                copy_ms);

    // Steps that change the frame list each hold a new one: the cap keeps what fits in 1 GiB.
    copy = {};
    for (int step = 0; step < 10; ++step) {
        if (frame_move(doc.get(), MEDIA_ANIMATION, 0, FRAMES - 1) != STATUS_OK ||
            !history_commit(&history, doc.get(), "Move frame"))
            std::abort();
    }
    std::printf("10 Move frame steps: %zu states kept, %.1f MB held apart (cap %.1f MB), %zu frame-list copies\n",
                history.states.size(), mb(history_unshared_bytes(&history, doc.get())), mb(history.memory_cap),
                frame_list_copies(history));
    return 0;
}
