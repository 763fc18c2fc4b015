// Every operation of the tool that changes the project, undone and redone through the history as
// the windows do it: the same window-free calls, then one commit named for the step.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "hotlink/hotlink_edit.h"
#include "model/animation_grid.h"
#include "model/animation_settings.h"
#include "model/document.h"
#include "model/history.h"
#include "model/hotlinks.h"
#include "model/media.h"
#include "model/project_file.h"
#include "panels/frame_edit.h"
#include "panels/frame_import.h"
#include "sample_projects.h"
#include "tests/panels/test_images.h"
#include "tests/zoom/zoom_fixtures.h"
#include "zoom/zoom_generate.h"

namespace {

namespace fs = std::filesystem;

// Saves a clone, because a save numbers and links the records it writes and those marks must not
// reach the project being compared.
std::vector<uint8_t> saved(const Document* doc) {
    auto copy = document_clone(doc);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(project_save_bytes(copy.get(), bytes), STATUS_OK);
    return bytes;
}

// Frames of a real shoot's size after the imported ones: a step that copied the frame list would
// hold far more than the bounds below.
constexpr int BIG_FRAMES = 3;
// 64 << 10 is 65,536 bytes, so the three big frames together come to 196,608.
constexpr size_t BIG_FRAME_BYTES = 64 << 10;

// What a state may hold apart from the project after one step: the records that are not frames,
// a pointer per frame of the index, and the frames the step took out.
size_t step_bound(const Document& before, int frames_taken_out) {
    size_t bound = before.thumbnail ? before.thumbnail->data.size() : 0;
    for (const auto& record : before.media) bound += record->data.size() + record->frames.index_bytes();
    for (const auto& table : before.hotlink_tables) bound += table->data.size();
    for (const auto& table : before.action_tables) bound += table->data.size();
    return bound + size_t(frames_taken_out) * (BIG_FRAME_BYTES + FRAME_HEAD_BYTES);
}

// The project a user has after a while, and what the windows keep beside it.
struct Project {
    std::unique_ptr<Document> doc;
    uint32_t selected = 0;
    RasterCache cache;
};

class HistoryOperations : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = fs::path(::testing::TempDir()) / "history_operations";
        fs::create_directories(folder_);
        // Seven files: started() imports f0 to f3 and the import operation takes f4 to f6, so the
        // two sets do not overlap.
        for (int i = 0; i < 7; ++i)
            frames_.push_back(write_jpeg(file("f" + std::to_string(i) + ".jpg"), 30 + 10 * i, 20, uint8_t(30 * i)));
        thumbnail_ = write_jpeg(file("thumb.jpg"), 120, 40, 200, 10, 10);
        other_thumbnail_ = write_jpeg(file("other.jpg"), 160, 40, 10, 200, 10);
    }
    static void TearDownTestSuite() { fs::remove_all(folder_); }
    static std::string file(const std::string& name) { return (folder_ / name).string(); }

    // Builds seven frames: 0 to 3 come from files, 4 to 6 are big ones with different fill bytes.
    // The thumbnail and the hotlink are there so that the operations that replace or delete them
    // have something to work on.
    static Project started() {
        Project p;
        p.doc = document_new();
        EXPECT_EQ(import_frame_files(p.doc.get(), {frames_.begin(), frames_.begin() + 4}, &p.selected, &p.cache).status,
                  STATUS_OK);
        for (int i = 0; i < BIG_FRAMES; ++i) {
            const std::vector<uint8_t> big = fake_jpeg(BIG_FRAME_BYTES, uint8_t(i));
            EXPECT_EQ(
                media_add_image(p.doc.get(), MEDIA_JPEG_FRAMES, nullptr, big.data(), big.size(), MEDIA_ANIMATION, 0),
                STATUS_OK);
        }
        layout_follow_frames(p.doc.get(), MEDIA_ANIMATION);
        EXPECT_EQ(import_thumbnail_file(p.doc.get(), thumbnail_.c_str()), STATUS_OK);
        info_set_texts(p.doc.get(), "Spring", "Ann", nullptr, nullptr);
        // The link covers frame 1, which "Delete frame" and "Move frame" act on and where the
        // Hotlinks operation looks it up.
        EXPECT_NE(hotlink_create(p.doc.get(), MEDIA_ANIMATION, ACTION_LINK_HTML, 1, 1, 100, 100, 2000, 2000,
                                 "https://www.example.com/", "_blank"),
                  0u);
        // Overrides whatever the import put in `selected`, so that "Delete frame" takes out the
        // linked frame.
        p.selected = 1;
        return p;
    }

    static inline fs::path folder_;
    static inline std::vector<std::string> frames_;
    static inline std::string thumbnail_, other_thumbnail_;
};

// One row of the table: `step` names the commit and the failure trace, `run` makes the change
// without committing it, and `frames_taken_out` widens the byte bound by that many frames.
struct Operation {
    const char* step;
    std::function<void(Project&)> run;
    int frames_taken_out = 0;
};

TEST_F(HistoryOperations, EachUndoesToTheBytesBeforeAndRedoesToTheBytesAfter) {
    // The zoom job points at these two, so they must outlive the loop that runs the operations.
    const Raster zoom_source = pattern_picture(80, 60);
    const ZoomRectangle zoom_rectangle{10, 50, 10, 40, 2, ZOOM_LINEAR, 75};
    const Operation operations[] = {
        {"Import 3 frames",
         [&](Project& p) {
             import_frame_files(p.doc.get(), {frames_.begin() + 4, frames_.end()}, &p.selected, &p.cache);
         }},
        {"Delete frame", [](Project& p) { delete_selected_frame_of(p.doc.get(), &p.selected, &p.cache); }, 1},
        {"Delete a big frame",
         [](Project& p) {
             // Seven frames give index 5, the middle one of the three big frames at 4 to 6.
             p.selected = uint32_t(frame_total(p.doc.get(), MEDIA_ANIMATION) - 2);
             delete_selected_frame_of(p.doc.get(), &p.selected, &p.cache);
         },
         1},
        {"Move frame",
         [](Project& p) {
             ASSERT_EQ(frame_move(p.doc.get(), MEDIA_ANIMATION, 1, 3), STATUS_OK);
             // Moving 1 to 3 shifts frames 2 and 3 down to 1 and 2, so the links are renumbered
             // within the same step and one undo has to bring both back.
             hotlinks_follow_frame_move(p.doc.get(), MEDIA_ANIMATION, 1, 3);
         }},
        {"Move a big frame first",
         [](Project& p) {
             // Frame 6 goes to 0 and frames 0 to 5 move up by one, which takes the linked frame
             // from 1 to 2.
             const int last = frame_total(p.doc.get(), MEDIA_ANIMATION) - 1;
             ASSERT_EQ(frame_move(p.doc.get(), MEDIA_ANIMATION, last, 0), STATUS_OK);
             hotlinks_follow_frame_move(p.doc.get(), MEDIA_ANIMATION, uint32_t(last), 0);
         }},
        {"Animation Options",
         [](Project& p) {
             // Reads what is stored, changes two fields and writes it back, so the other fields
             // keep their values. The settings get the same treatment, and one commit covers both.
             AnimationLayout layout = layout_of(p.doc.get(), MEDIA_ANIMATION);
             layout.tracks = 2;
             layout.mode = LAYOUT_FIXED_TRACKS;
             layout_store(p.doc.get(), MEDIA_ANIMATION, layout);
             AnimationSettings settings = settings_of(p.doc.get(), MEDIA_ANIMATION);
             settings.interval_ms = 250;
             settings_store(p.doc.get(), MEDIA_ANIMATION, settings);
         }},
        {"Image Effects",
         [](Project& p) { thumbnail_set_effects(p.doc.get(), EFFECT_AUTO_SCROLL | EFFECT_SNAP, 3, 256); }},
        {"Transition Options", [](Project& p) { info_set_automatic_transition(p.doc.get(), true); }},
        {"File Options",
         [](Project& p) {
             info_set_texts(p.doc.get(), "Summer", "Bo", "(c) us", nullptr);
             info_set_applet_size(p.doc.get(), 640, 480);
         }},
        {"Open Thumbnail", [](Project& p) { import_thumbnail_file(p.doc.get(), other_thumbnail_.c_str()); }},
        {"Delete Thumbnail", [](Project& p) { thumbnail_load_file(p.doc.get(), nullptr); }},
        {"Hotlinks",
         [](Project& p) {
             // The editor works on a copy and its OK puts the copy in place.
             auto copy = document_clone(p.doc.get());
             // This is the link started() put on frame 1, found in the copy; p.doc keeps its own
             // links until the copy is moved into it.
             const uint32_t first = hotlink_next_at_frame(hotlink_table_find(copy.get(), MEDIA_ANIMATION), 1, 0);
             ASSERT_EQ(hotlink_delete_by_id(copy.get(), first), STATUS_OK);
             ASSERT_NE(hotlink_create(copy.get(), MEDIA_ANIMATION, ACTION_REPLACE_FILE, 2, 2, 0, 0, 5000, 5000,
                                      "next.zpk", nullptr),
                       0u);
             *p.doc = std::move(*copy);
         }},
        {"Zoom sequences",
         [&](Project& p) {
             ZoomJob job;
             job.source = &zoom_source;
             job.rectangles = {&zoom_rectangle, 1};
             job.size = {true, 40, 30};
             job.threads = 1;
             ASSERT_EQ(zoom_generate(p.doc.get(), job), ZOOM_OK);
         }},
    };
    const Project base = started();
    // Taken before the loop so that the last check can tell whether a step wrote into a block that
    // `base` shares with its clones.
    const std::vector<uint8_t> base_bytes = saved(base.doc.get());
    for (const Operation& operation : operations) {
        SCOPED_TRACE(operation.step);
        // Each operation gets its own clone and an empty cache, so the rows do not depend on their
        // order.
        Project p{document_clone(base.doc.get()), base.selected, {}};
        History history;
        // Must come before `run`: the state recorded here is the one the undo returns to, as
        // states[0].
        history_start(&history, p.doc.get());
        const std::vector<uint8_t> before = saved(p.doc.get());
        operation.run(p);
        ASSERT_TRUE(history_commit(&history, p.doc.get(), operation.step));
        // Measured while the project is at the new state, so what counts is what the earlier state
        // alone still holds, such as a deleted frame's bytes.
        EXPECT_LE(history_unshared_bytes(&history, p.doc.get()),
                  step_bound(*history.states[0].project, operation.frames_taken_out))
            << "the step holds what it changed, not a copy of the frames";
        const std::vector<uint8_t> after = saved(p.doc.get());
        // Without a real difference the undo and redo checks below would prove nothing about the
        // operation.
        ASSERT_NE(after, before);
        EXPECT_EQ(saved(history.states[0].project.get()), before) << "the state before kept its bytes";

        ASSERT_EQ(history_undo(&history, p.doc.get()), STATUS_OK);
        EXPECT_EQ(saved(p.doc.get()), before);
        EXPECT_EQ(history_redo_name(&history), operation.step);
        ASSERT_EQ(history_redo(&history, p.doc.get()), STATUS_OK);
        EXPECT_EQ(saved(p.doc.get()), after);
    }
    EXPECT_EQ(saved(base.doc.get()), base_bytes) << "no operation reached the project its copies share bytes with";
}

}   // namespace
