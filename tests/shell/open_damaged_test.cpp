// Opening what a user should not have picked: every hostile project of the regression folder, a
// file that is no project at all, a folder, a FIFO and a file that is gone. Each is told; the work
// in hand is replaced only by a project of which something could be read, and whatever is open
// afterwards saves and loads again to the same bytes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/document.h"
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

enum class Outcome { Opened, OpenedDamaged, NotAProject, Unreadable };

struct Opening {
    std::string path;
    Outcome outcome;
};

// What opening the file must do, by the status its folder's expected.txt gives it: "ok ...",
// "damaged RECORD ..." (stopped at the first record: nothing of a project was read) or
// "no document".
Outcome expected_outcome(const std::string& status) {
    if (status.starts_with("ok ")) return Outcome::Opened;
    if (status.starts_with("damaged 0 ")) return Outcome::NotAProject;
    if (status.starts_with("damaged ")) return Outcome::OpenedDamaged;
    return Outcome::Unreadable;
}

TEST_F(OpenDamagedTest, EachIsToldAndOnlyAProjectWithSomethingReadReplacesTheWorkInHand) {
    std::vector<Opening> openings;
    const fs::path regressions = VARNELIO_TEST_DATA "/project_regressions";
    for (const auto& [name, status] : read_regression_manifest(regressions))
        openings.push_back({regressions / name, expected_outcome(status)});
    fs::copy_file(VARNELIO_TEST_DATA "/single_image.gif", folder() / "picture.zpk");
    ASSERT_EQ(::mkfifo((folder() / "pipe.zpk").c_str(), 0600), 0);
    fs::create_directory(folder() / "folder.zpk");
    openings.push_back({folder() / "picture.zpk", Outcome::NotAProject});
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
        switch (opening.outcome) {
        case Outcome::Opened: EXPECT_EQ(told, ""); break;
        case Outcome::OpenedDamaged: EXPECT_NE(told.find(" is damaged: "), std::string::npos) << told; break;
        case Outcome::NotAProject:
            EXPECT_NE(told.find(" is not a Varnelio project: "), std::string::npos) << told;
            break;
        case Outcome::Unreadable: EXPECT_NE(told.find(" could not be opened"), std::string::npos) << told; break;
        }
        const bool kept = opening.outcome == Outcome::NotAProject || opening.outcome == Outcome::Unreadable;
        EXPECT_EQ(app()->document.get() == in_hand, kept);
        EXPECT_EQ(document_title(app()->document.get()) == WORK_TITLE, kept);

        expect_save_load_save(app()->document.get());
    }
}

}   // namespace
