// Opening what a user should not have picked: every hostile project of the regression folder, an
// animation cut in its middle, a file that is no project at all, a folder, a FIFO and a file that
// is gone. Each is told in a user's words before the record and byte offset; the work in hand is
// replaced only by a project of which something could be read, and whatever is open afterwards
// saves and loads again to the same bytes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/animation_grid.h"
#include "model/animation_settings.h"
#include "model/document.h"
#include "model/media.h"
#include "model/project_file.h"
#include "platform/common_dialogs.h"
#include "shell/unsaved_work.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/main_window_buttons.h"
#include "tests/support/project_bytes.h"
#include "tests/support/regression_manifest.h"

namespace {

namespace fs = std::filesystem;
using OpenDamagedTest = ShellTest;

constexpr const char* WORK_TITLE = "Work in hand";

enum class Outcome { Opened, OpenedDamaged, NothingRead, NotAProject, Unreadable };

struct Opening {
    std::string path;
    Outcome outcome;
    std::string told = "";   // the user's words that follow "PATH: ", when known exactly
};

// What opening the file must do, by the status its folder's expected.txt gives it: "ok ...",
// "damaged RECORD ..." (stopped at the first record: nothing of a project was read) or
// "no document".
Outcome expected_outcome(const std::string& status) {
    if (status.starts_with("ok ")) return Outcome::Opened;
    if (status.starts_with("damaged 0 ")) return Outcome::NothingRead;
    if (status.starts_with("damaged ")) return Outcome::OpenedDamaged;
    return Outcome::Unreadable;
}

// 71 frames of 20 bytes with a layout block that counts them, cut in the middle of frame 26.
std::vector<uint8_t> animation_cut_in_frame_26() {
    auto doc = document_new();
    const std::vector<uint8_t> frame(20, 0x5A);
    for (int i = 0; i < 71; ++i)
        media_add_image(doc.get(), MEDIA_JPEG_FRAMES, nullptr, frame.data(), frame.size(), MEDIA_ANIMATION, 0);
    layout_store(doc.get(), MEDIA_ANIMATION, layout_for_frames({}, 71));
    std::vector<uint8_t> bytes = saved_bytes(doc.get());
    bytes.resize(bytes.size() - 46 * (8 + 20) + 10);
    return bytes;
}

TEST_F(OpenDamagedTest, EachIsToldAndOnlyAProjectWithSomethingReadReplacesTheWorkInHand) {
    std::vector<Opening> openings;
    const fs::path regressions = VARNELIO_TEST_DATA "/project_regressions";
    for (const auto& [name, status] : read_regression_manifest(regressions))
        openings.push_back({regressions / name, expected_outcome(status)});
    fs::copy_file(VARNELIO_TEST_DATA "/single_image.gif", folder() / "picture.zpk");
    ASSERT_EQ(::mkfifo((folder() / "pipe.zpk").c_str(), 0600), 0);
    fs::create_directory(folder() / "folder.zpk");
    openings.push_back({folder() / "picture.zpk", Outcome::NotAProject, "not a Varnelio project"});
    const std::vector<uint8_t> cut = animation_cut_in_frame_26();
    std::ofstream(folder() / "cut.zpk", std::ios::binary).write(reinterpret_cast<const char*>(cut.data()), cut.size());
    openings.push_back({folder() / "cut.zpk", Outcome::OpenedDamaged,
                        "the file ends early, after frame 25 of 71: the frames before were opened"});
    openings.push_back({folder() / "pipe.zpk", Outcome::Unreadable});
    openings.push_back({folder() / "folder.zpk", Outcome::Unreadable});
    openings.push_back({folder() / "gone.zpk", Outcome::Unreadable});

    start();
    for (const Opening& opening : openings) {
        SCOPED_TRACE(opening.path);
        info_set_texts(app()->document.get(), WORK_TITLE, nullptr, nullptr, nullptr);
        const Document* in_hand = app()->document.get();
        test_clear_prompts();
        // A damaged project opened before counts as unsaved work: Open asks about it first.
        const size_t asked = project_differs(app()) ? 1 : 0;
        if (asked) test_answer_message_box(ANSWER_DISCARD);
        test_answer_open_file({opening.path});
        test_click(main_window(), OPEN_X, TOOLBAR_Y);

        const auto& prompts = test_prompts();
        ASSERT_GE(prompts.size(), asked + 1);
        EXPECT_EQ(prompts[asked].kind, TestPrompt::OpenFile);
        const std::string told = prompts.size() > asked + 1 ? prompts[asked + 1].text : "";
        const bool kept = opening.outcome != Outcome::Opened && opening.outcome != Outcome::OpenedDamaged;
        // Users' words first, the record and offset after them, then what became of the work.
        const std::string words =
            opening.path + ": " + (opening.told.empty() ? "the file " : opening.told + " (record ");
        switch (opening.outcome) {
        case Outcome::Opened: EXPECT_EQ(told, ""); break;
        case Outcome::OpenedDamaged:
        case Outcome::NothingRead:
        case Outcome::NotAProject:
            EXPECT_TRUE(told.starts_with(words)) << told;
            EXPECT_NE(told.find(", byte offset "), std::string::npos) << told;
            EXPECT_TRUE(
                told.ends_with(kept ? "The project in hand stays as it was." : "Saving keeps only what was opened."))
                << told;
            break;
        case Outcome::Unreadable: EXPECT_NE(told.find(" could not be opened"), std::string::npos) << told; break;
        }
        EXPECT_EQ(app()->document.get() == in_hand, kept);
        EXPECT_EQ(document_title(app()->document.get()) == WORK_TITLE, kept);

        expect_save_load_save(app()->document.get());
    }
}

}   // namespace
