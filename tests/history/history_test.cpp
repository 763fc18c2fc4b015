// The undo history against a plain list of saved byte strings: steps, undo, redo, what is shared
// between states and what the memory cap drops.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "model/animation_settings.h"
#include "model/document.h"
#include "model/history.h"
#include "model/hotlinks.h"
#include "model/media.h"
#include "model/project_file.h"
#include "sample_projects.h"

namespace {

// The bytes a save would write, taken from a copy so that the save's own bookkeeping never
// touches the Document under test.
std::vector<uint8_t> saved(const Document* doc) {
    auto copy = document_clone(doc);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(project_save_bytes(copy.get(), bytes), STATUS_OK);
    return bytes;
}

int frames(const Document* doc) { return frame_total(doc, MEDIA_ANIMATION); }

void add_frame(Document* doc, size_t bytes, uint8_t fill) {
    const std::vector<uint8_t> frame = fake_jpeg(bytes, fill);
    ASSERT_EQ(media_add_image(doc, MEDIA_JPEG_FRAMES, nullptr, frame.data(), frame.size(), MEDIA_ANIMATION, 0),
              STATUS_OK);
}

void set_interval(Document* doc, uint32_t ms) {
    AnimationSettings settings = settings_of(doc, MEDIA_ANIMATION);
    settings.interval_ms = ms;
    ASSERT_EQ(settings_store(doc, MEDIA_ANIMATION, settings), STATUS_OK);
}

TEST(History, UndoAndRedoPutTheCommittedStatesBackWithTheToolsMarks) {
    auto doc = sample_full_project();
    History history;
    history_start(&history, doc.get(), 0);
    const std::vector<uint8_t> start = saved(doc.get());
    info_set_applet_size(doc.get(), 500, 400);
    ASSERT_TRUE(history_commit(&history, doc.get(), "File Options", 1));
    const std::vector<uint8_t> sized = saved(doc.get());

    uint32_t marks = 3;   // the tool's marks moved since the commit
    ASSERT_EQ(history_undo(&history, doc.get(), &marks), STATUS_OK);
    EXPECT_EQ(saved(doc.get()), start);
    EXPECT_EQ(marks, 0u);
    EXPECT_EQ(history_redo_name(&history), "File Options");
    ASSERT_EQ(history_redo(&history, doc.get(), &marks), STATUS_OK);
    EXPECT_EQ(saved(doc.get()), sized);
    EXPECT_EQ(marks, 3u) << "the marks the tool had when the undo came";

    ASSERT_EQ(history_undo(&history, doc.get()), STATUS_OK);
    EXPECT_EQ(history_undo(&history, doc.get()), STATUS_MISSING) << "nothing before the start";
    EXPECT_EQ(saved(doc.get()), start);
    ASSERT_EQ(history_redo(&history, doc.get()), STATUS_OK);
    EXPECT_EQ(history_redo(&history, doc.get()), STATUS_MISSING) << "nothing after the last step";
    EXPECT_EQ(saved(doc.get()), sized);
}

TEST(History, NoStepWithoutAChangeAndASaveIsNoChange) {
    auto doc = sample_full_project();
    History history;
    history_start(&history, doc.get());
    // Patching a field to the value it has is how a dialog's OK without edits ends.
    info_set_applet_size(doc.get(), 400, 300);
    set_interval(doc.get(), settings_of(doc.get(), MEDIA_ANIMATION).interval_ms);
    EXPECT_FALSE(history_commit(&history, doc.get(), "Animation Options"));
    // A save numbers the records and links them; that is no step of the user's.
    std::vector<uint8_t> bytes;
    ASSERT_EQ(project_save_bytes(doc.get(), bytes), STATUS_OK);
    EXPECT_FALSE(history_commit(&history, doc.get(), "Publish"));
    EXPECT_EQ(history_undo(&history, doc.get()), STATUS_MISSING);

    // A frame dragged away and back copied the frames; the history lets the copy go.
    ASSERT_EQ(frame_move(doc.get(), MEDIA_ANIMATION, 0, 2), STATUS_OK);
    ASSERT_EQ(frame_move(doc.get(), MEDIA_ANIMATION, 2, 0), STATUS_OK);
    EXPECT_GT(history_unshared_bytes(&history, doc.get()), 0u);
    EXPECT_FALSE(history_commit(&history, doc.get(), "Move frame"));
    EXPECT_EQ(history_unshared_bytes(&history, doc.get()), 0u);

    // A new step after an undo drops the step that could have been redone.
    set_interval(doc.get(), 250);
    ASSERT_TRUE(history_commit(&history, doc.get(), "Animation Options"));
    ASSERT_EQ(history_undo(&history, doc.get()), STATUS_OK);
    EXPECT_EQ(history_redo_name(&history), "Animation Options");
    info_set_automatic_transition(doc.get(), false);
    ASSERT_TRUE(history_commit(&history, doc.get(), "Transition Options"));
    EXPECT_EQ(history_redo(&history, doc.get()), STATUS_MISSING);
    EXPECT_EQ(history_undo_name(&history), "Transition Options");
    EXPECT_EQ(settings_of(doc.get(), MEDIA_ANIMATION).interval_ms, 1000u);
}

// Options changes never copy the frames: every state holds the same frame-list block.
TEST(History, OptionsStepsOnAThousandFramesShareOneFrameList) {
    auto doc = document_new();
    const std::vector<uint8_t> picture = fake_jpeg(2000);
    const std::vector<FrameBytes> thousand(1000, FrameBytes{0, picture});
    ASSERT_EQ(media_add_images(doc.get(), MEDIA_JPEG_FRAMES, thousand, MEDIA_ANIMATION), STATUS_OK);
    History history;
    history_start(&history, doc.get());
    for (uint32_t step = 1; step <= 50; ++step) {
        set_interval(doc.get(), 100 + step);
        ASSERT_TRUE(history_commit(&history, doc.get(), "Animation Options"));
    }
    const MediaRecord* frames_now = media_find(doc.get(), SUBTYPE_DATA, MEDIA_ANIMATION);
    ASSERT_NE(frames_now, nullptr);
    for (const HistoryState& state : history.states) {
        const MediaRecord* held = media_find(state.project.get(), SUBTYPE_DATA, MEDIA_ANIMATION);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->frames.index_block(), frames_now->frames.index_block());
    }
    EXPECT_LT(history_unshared_bytes(&history, doc.get()), 50u * 64) << "only the settings items are held apart";
}

TEST(History, TheCapDropsTheOldestStepsAndTheRestStillUndoExactly) {
    auto doc = document_new();
    History history;
    history.memory_cap = 6000;
    history_start(&history, doc.get());
    std::vector<std::vector<uint8_t>> reference{saved(doc.get())};
    for (int step = 0; step < 20; ++step) {
        // Each step holds the thumbnail it replaced.
        const std::vector<uint8_t> thumb = fake_jpeg(500, uint8_t(step));
        ASSERT_EQ(thumbnail_set_data(doc.get(), thumb.data(), thumb.size(), THUMB_JPEG), STATUS_OK);
        ASSERT_TRUE(history_commit(&history, doc.get(), "Open Thumbnail"));
        reference.push_back(saved(doc.get()));
        EXPECT_LE(history_unshared_bytes(&history, doc.get()), history.memory_cap);
    }
    const size_t kept = history.states.size();
    ASSERT_GT(kept, 2u) << "the cap holds a few of these steps";
    ASSERT_LT(kept, reference.size()) << "but not all";
    EXPECT_EQ(history.current, kept - 1);
    for (size_t back = 1; back < kept; ++back) {
        ASSERT_EQ(history_undo(&history, doc.get()), STATUS_OK);
        EXPECT_EQ(saved(doc.get()), reference[reference.size() - 1 - back]) << back << " steps back";
    }
    EXPECT_EQ(history_undo(&history, doc.get()), STATUS_MISSING) << "the dropped steps are gone";
    for (size_t forward = kept - 1; forward-- > 0;) ASSERT_EQ(history_redo(&history, doc.get()), STATUS_OK);
    EXPECT_EQ(saved(doc.get()), reference.back());

    // With a cap below one step's bytes every state but the current one goes.
    history.memory_cap = 1;
    thumbnail_load_file(doc.get(), nullptr);
    ASSERT_TRUE(history_commit(&history, doc.get(), "Delete Thumbnail"));
    EXPECT_EQ(history.states.size(), 1u);
    EXPECT_EQ(saved(history.states[0].project.get()), saved(doc.get()));

    // However few bytes they hold, no more steps than max_steps are kept.
    history.memory_cap = HISTORY_MEMORY_CAP;
    history.max_steps = 3;
    for (uint32_t step = 0; step < 5; ++step) {
        info_set_applet_size(doc.get(), uint16_t(100 + step), 100);
        ASSERT_TRUE(history_commit(&history, doc.get(), "File Options"));
    }
    EXPECT_EQ(history.states.size(), 4u);
    EXPECT_EQ(history.current, 3u);
}

// Moves and deletes on frames that together pass the cap: a step holds a new index and the frame it
// took out, so every state is kept and each still saves to its bytes.
TEST(History, FrameStepsHoldOnlyWhatTheyChangedSoTheCapKeepsThemAll) {
    constexpr int FRAMES = 40, STEPS = 60;
    constexpr size_t FRAME_BYTES = 20000;
    auto doc = document_new();
    for (int i = 0; i < FRAMES; ++i) add_frame(doc.get(), FRAME_BYTES, uint8_t(i));
    History history;
    history.memory_cap = FRAMES * FRAME_BYTES;   // not even one copy of the frame list beside the project
    history_start(&history, doc.get());
    std::vector<std::vector<uint8_t>> reference{saved(doc.get())};
    int deleted = 0;
    for (int step = 0; step < STEPS; ++step) {
        const int count = frames(doc.get());
        if (step % 3 == 2) {
            ASSERT_EQ(frame_delete(doc.get(), MEDIA_ANIMATION, step % count), STATUS_OK);
            ++deleted;
        } else {
            const int from = step % count;
            ASSERT_EQ(frame_move(doc.get(), MEDIA_ANIMATION, from, (from + count / 2) % count), STATUS_OK);
        }
        ASSERT_TRUE(history_commit(&history, doc.get(), "step"));
        reference.push_back(saved(doc.get()));
    }
    ASSERT_EQ(history.states.size(), reference.size()) << "no step was dropped";
    const size_t per_step = FRAMES * sizeof(FrameBlock);   // a new index
    EXPECT_LE(history_unshared_bytes(&history, doc.get()),
              size_t(deleted) * (FRAME_BYTES + FRAME_HEAD_BYTES) + STEPS * per_step);
    for (size_t back = reference.size() - 1; back-- > 0;) {
        ASSERT_EQ(history_undo(&history, doc.get()), STATUS_OK);
        ASSERT_EQ(saved(doc.get()), reference[back]) << back;
    }
    // Back at the start the project holds every frame again: the later states hold only indexes.
    EXPECT_LE(history_unshared_bytes(&history, doc.get()), STEPS * per_step);
}

// Where each frame went, by its entry block, or by its bytes where a load made new blocks.
TEST(History, FramesRenumberedFollowsEachFrame) {
    auto doc = document_new();
    for (uint8_t fill = 0; fill < 4; ++fill) add_frame(doc.get(), 50, fill);
    struct Case {
        const char* what;
        std::function<std::unique_ptr<Document>(const Document*)> after;
        std::vector<int64_t> now_at;
    };
    auto edited = [](void (*change)(Document*)) {
        return [change](const Document* d) {
            auto copy = document_clone(d);
            change(copy.get());
            return copy;
        };
    };
    const Case cases[] = {
        {"nothing", edited([](Document*) {}), {0, 1, 2, 3}},
        {"move 0 to 2", edited([](Document* d) { frame_move(d, MEDIA_ANIMATION, 0, 2); }), {2, 0, 1, 3}},
        {"move 3 to 0", edited([](Document* d) { frame_move(d, MEDIA_ANIMATION, 3, 0); }), {1, 2, 3, 0}},
        {"delete 1", edited([](Document* d) { frame_delete(d, MEDIA_ANIMATION, 1); }), {0, -1, 1, 2}},
        {"append", edited([](Document* d) { add_frame(d, 50, 9); }), {0, 1, 2, 3}},
        {"delete all", edited([](Document* d) { media_delete(d, MEDIA_ANIMATION); }), {-1, -1, -1, -1}},
        {"saved and loaded", [](const Document* d) { return project_load_bytes(saved(d)); }, {0, 1, 2, 3}},
        {"loaded, then 0 moved to 1",
         [](const Document* d) {
             auto loaded = project_load_bytes(saved(d));
             frame_move(loaded.get(), MEDIA_ANIMATION, 0, 1);
             return loaded;
         },
         {-1, -1, 2, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frames_renumbered(doc.get(), c.after(doc.get()).get(), MEDIA_ANIMATION), c.now_at) << c.what;
    auto empty = document_new();
    EXPECT_TRUE(frames_renumbered(empty.get(), doc.get(), MEDIA_ANIMATION).empty());
}

// A fixed-seed series of operations, undos and redos against the reference model: a list of the
// saved bytes of every state and the index of the current one. Every state the history holds must
// still save to its bytes at the end, whatever came after it.
TEST(History, ARandomSeriesMatchesAListOfSavedStates) {
    auto doc = sample_full_project();
    History history;
    history_start(&history, doc.get());
    std::vector<std::vector<uint8_t>> reference{saved(doc.get())};
    size_t at = 0;
    std::mt19937 random(17);
    auto below = [&](int n) { return n > 0 ? int(random() % uint32_t(n)) : 0; };
    for (int action = 0; action < 400; ++action) {
        const int choice = below(12);
        const std::string context = "action " + std::to_string(action) + " choice " + std::to_string(choice);
        if (choice == 0) {
            const bool undone = history_undo(&history, doc.get()) == STATUS_OK;
            ASSERT_EQ(undone, at > 0) << context;
            at -= undone;
        } else if (choice == 1) {
            const bool redone = history_redo(&history, doc.get()) == STATUS_OK;
            ASSERT_EQ(redone, at + 1 < reference.size()) << context;
            at += redone;
        } else {
            const int count = frames(doc.get());
            switch (choice) {
            case 2: add_frame(doc.get(), 20 + size_t(below(200)), uint8_t(action)); break;
            case 3:
                if (count > 0) {
                    const int index = below(count);
                    hotlinks_follow_frame_delete(doc.get(), MEDIA_ANIMATION, uint32_t(index), uint32_t(count));
                    frame_delete(doc.get(), MEDIA_ANIMATION, index);
                }
                break;
            case 4: {
                const int from = below(count), to = below(count);
                if (frame_move(doc.get(), MEDIA_ANIMATION, from, to) == STATUS_OK)
                    hotlinks_follow_frame_move(doc.get(), MEDIA_ANIMATION, uint32_t(from), uint32_t(to));
                break;
            }
            case 5: set_interval(doc.get(), 100 * uint32_t(below(4))); break;
            case 6: thumbnail_set_effects(doc.get(), uint8_t(below(8)), uint16_t(below(3)), 512); break;
            case 7: info_set_texts(doc.get(), below(2) ? "Spring" : "Autumn", "Ann", nullptr, nullptr); break;
            case 8: {
                const std::vector<uint8_t> thumb = fake_jpeg(40 + size_t(below(3)));
                thumbnail_set_data(doc.get(), thumb.data(), thumb.size(), THUMB_JPEG);
                break;
            }
            case 9: thumbnail_load_file(doc.get(), nullptr); break;
            // Hotlinks are drawn only on frames that exist: without frames the file leaves the
            // hotlink table out, and the saved bytes could not tell the change.
            case 10: {
                if (count == 0) break;
                const uint32_t frame = uint32_t(below(count));
                hotlink_create(doc.get(), MEDIA_ANIMATION, ACTION_LINK_HTML, frame, frame, below(5000), 100, 500, 500,
                               "https://www.example.com/", "_top");
                break;
            }
            default:
                if (HotlinkTable* table = hotlink_table_find(doc.get(), MEDIA_ANIMATION); table && count > 0)
                    hotlink_delete_at(doc.get(), table, below(table_count(table->image)));
                break;
            }
            const std::vector<uint8_t> now = saved(doc.get());
            const bool changed = now != reference[at];
            ASSERT_EQ(history_commit(&history, doc.get(), "step"), changed) << context;
            if (changed) {
                reference.resize(++at);
                reference.push_back(now);
            }
        }
        ASSERT_EQ(saved(doc.get()), reference[at]) << context;
    }
    ASSERT_EQ(history.states.size(), reference.size());
    EXPECT_EQ(history.current, at);
    for (size_t i = 0; i < reference.size(); ++i)
        EXPECT_EQ(saved(history.states[i].project.get()), reference[i]) << "state " << i;
}

}   // namespace
