// What the undo history costs on a 1,000-frame project (200 KB a frame, about 200 MB): the memory
// 50 Animation Options steps hold against one plain copy of the frames, the time a step and an undo
// take against one memcpy of the frames; then 1,000 Move and Delete steps beside their goals (all
// kept, at most 50 MB held apart from the project, each undone in one display frame to its saved
// bytes) and the memory the project takes once loaded beside its file size.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <unistd.h>

#include "model/animation_settings.h"
#include "model/document.h"
#include "model/history.h"
#include "model/media.h"
#include "model/project_file.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int FRAMES = 1000;
constexpr size_t FRAME_BYTES = 200 * 1000;
constexpr int OPTION_STEPS = 50;
constexpr int FRAME_STEPS = 1000, DELETE_EVERY = 10, CHECK_EVERY = 100;
constexpr double DISPLAY_FRAME_MS = 16.67, HELD_GOAL_MB = 50, LOADED_GOAL = 1.3;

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

// Distinct frame blocks the states hold, in units of one frame list's entries.
double frame_list_copies(const History& history) {
    std::unordered_set<const void*> blocks;
    for (const HistoryState& state : history.states)
        if (const MediaRecord* list = media_find(state.project.get(), SUBTYPE_DATA, MEDIA_ANIMATION))
            list->frames.each_piece([&](const FrameBlock& entry) { blocks.insert(entry.block()); });
    return double(blocks.size()) / FRAMES;
}

std::vector<uint8_t> saved(const Document* doc) {
    auto copy = document_clone(doc);
    std::vector<uint8_t> bytes;
    if (project_save_bytes(copy.get(), bytes) != STATUS_OK) std::abort();
    return bytes;
}

void report(const char* what, double figure, const char* unit, const char* reference, double reference_figure) {
    std::printf("  %-44s %10.2f %-6s %-34s %10.2f %s\n", what, figure, unit, reference, reference_figure, unit);
}

// 1,000 steps, every tenth a delete and the others moves half the list away, each committed; then
// every step undone, the slowest undo timed, and every hundredth state's saved bytes checked.
void frame_steps(Document* doc, History& history) {
    history_start(&history, doc);
    std::vector<std::pair<size_t, std::vector<uint8_t>>> checked{{0, saved(doc)}};
    size_t deleted_bytes = 0;
    double commit_ms = 0;
    for (int step = 1; step <= FRAME_STEPS; ++step) {
        const int count = frame_total(doc, MEDIA_ANIMATION);
        if (step % DELETE_EVERY == 0) {
            deleted_bytes += frame_get(doc, MEDIA_ANIMATION, count / 2).size();
            if (frame_delete(doc, MEDIA_ANIMATION, count / 2) != STATUS_OK) std::abort();
        } else if (frame_move(doc, MEDIA_ANIMATION, step % count, (step % count + count / 2) % count) != STATUS_OK) {
            std::abort();
        }
        const auto start = Clock::now();
        if (!history_commit(&history, doc, step % DELETE_EVERY ? "Move frame" : "Delete frame")) std::abort();
        commit_ms = std::max(commit_ms, ms_since(start));
        if (step % CHECK_EVERY == 0) checked.emplace_back(history.current, saved(doc));
    }
    const size_t held = history_unshared_bytes(&history, doc);
    const size_t kept = history.states.size() - 1;
    double undo_ms = 0;
    bool exact = true;
    while (history.current > 0) {
        const auto start = Clock::now();
        if (history_undo(&history, doc) != STATUS_OK) std::abort();
        undo_ms = std::max(undo_ms, ms_since(start));
        for (const auto& [state, bytes] : checked)
            if (state == history.current) exact = exact && saved(doc) == bytes;
    }
    std::printf("%d Move and Delete frame steps (a delete every %d), each committed:\n", FRAME_STEPS, DELETE_EVERY);
    report("steps kept", double(kept), "", "goal: all", FRAME_STEPS);
    report("held apart from the project", mb(held), "MB", "goal", HELD_GOAL_MB);
    report("  of which the deleted frames", mb(deleted_bytes), "MB", "the frame list", mb(FRAMES * FRAME_BYTES));
    report("frame lists' worth of frames held", frame_list_copies(history), "", "one frame list", 1);
    report("slowest commit", commit_ms, "ms", "goal: one display frame", DISPLAY_FRAME_MS);
    report("slowest undo", undo_ms, "ms", "goal: one display frame", DISPLAY_FRAME_MS);
    std::printf("  every %dth state undone to its saved bytes: %s\n", CHECK_EVERY, exact ? "yes" : "NO");
}

// The project saved, loaded and given a history as the GUI opens it, before any picture is drawn.
void loaded_memory(Document* doc) {
    const std::string path = "/tmp/varnelio_history_bench.zpk";
    if (project_save(doc, path.c_str()) != STATUS_OK) std::abort();
    const size_t file_bytes = saved(doc).size();
    const size_t before = resident_bytes();
    std::unique_ptr<Document> loaded = project_load(path.c_str());
    if (!loaded) std::abort();
    History history;
    history_start(&history, loaded.get());
    const size_t taken = resident_bytes() - before;
    std::remove(path.c_str());
    std::printf("a %.1f MB project loaded with its history:\n", mb(file_bytes));
    report("resident memory taken", mb(taken), "MB", "goal: 1.3 x the file size", LOADED_GOAL * mb(file_bytes));
}

}   // namespace

int main() {
    auto doc = thousand_frames();
    const MediaRecord* list = media_find(doc.get(), SUBTYPE_DATA, MEDIA_ANIMATION);
    const size_t list_bytes = media_data_size(*list);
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
    std::vector<uint8_t> frames = list->frames.bytes();
    const size_t resident_copy_before = resident_bytes();
    const auto copy_start = Clock::now();
    std::vector<uint8_t> copy(frames.size());
    std::memcpy(copy.data(), frames.data(), copy.size());
    const double copy_ms = ms_since(copy_start);
    const size_t resident_copy = resident_bytes() - resident_copy_before;

    std::printf("history: %d frames, %.1f MB of frames, %d Animation Options steps\n", FRAMES, mb(list_bytes),
                OPTION_STEPS);
    std::printf("  frame lists' worth of frames held      %.2f\n", frame_list_copies(history));
    std::printf("  bytes held apart from the project      %zu (%.3f MB)\n", history_unshared_bytes(&history, doc.get()),
                mb(history_unshared_bytes(&history, doc.get())));
    std::printf("  resident memory taken by the 50 steps  %.2f MB   one plain copy of the frames %.2f MB\n",
                mb(resident_steps), mb(resident_copy));
    std::printf("  slowest step %.3f ms, undo %.3f ms      one memcpy of the frames %.3f ms\n", commit_ms, undo_ms,
                copy_ms);

    copy = {};
    frames = {};
    loaded_memory(doc.get());
    History frame_history;
    frame_steps(doc.get(), frame_history);
    return 0;
}
