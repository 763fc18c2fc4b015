// The question before unsaved work goes: New, Open, a dropped project and Quit, each with Save,
// Discard and Cancel, and a Save that fails.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/document.h"
#include "model/media.h"
#include "model/project_file.h"
#include "platform/common_dialogs.h"
#include "platform/window.h"
#include "shell/history_steps.h"
#include "shell/unsaved_work.h"
#include "tests/shell/shell_fixture.h"

namespace {

using UnsavedWorkTest = ShellTest;
namespace fs = std::filesystem;

constexpr const char* NEW_QUESTION = "Are you sure you want to lose any current changes?";
constexpr const char* QUIT_QUESTION = "Are you sure you want to quit (and lose any current changes?)";

enum class Caller { New, Open, Drop, Quit };
const char* name_of(Caller c) {
    switch (c) {
    case Caller::New: return "New";
    case Caller::Open: return "Open";
    case Caller::Drop: return "drop";
    case Caller::Quit: return "Quit";
    }
    return "";
}

std::string title_in(const fs::path& path) {
    std::unique_ptr<Document> doc = project_load(path.c_str());
    return document_title(doc.get());
}

class Questions : public UnsavedWorkTest {
protected:
    fs::path current() { return folder() / "current.zpk"; }
    fs::path other() { return folder() / "other.zpk"; }

    // The tool on current.zpk with its title changed and not saved.
    void start_with_changes() {
        write_project(current(), "Current", true);
        write_project(other(), "Other");
        start(current().string());
        ASSERT_EQ(info_set_texts(app()->document.get(), "Changed", nullptr, nullptr, nullptr), 0);
        history_record(app(), "File Options");
    }

    // Runs the caller by keys, drop or close box; the Open dialog (when it comes) chooses other.zpk.
    void run(Caller caller) {
        WindowHandle w = main_window();
        switch (caller) {
        case Caller::New: test_key(w, 'N', MOUSE_CONTROL); break;
        case Caller::Open:
            test_answer_open_file({other().string()});
            test_key(w, 'O', MOUSE_CONTROL);
            break;
        case Caller::Drop: test_drop_files(w, 300, 300, {other().string()}); break;
        case Caller::Quit: send_message(w, MSG_CLOSE, 0, 0); break;
        }
        test_pump();
    }

    // Stops the tool for the next case; a quit that went on left its quit message waiting.
    void finish(Caller caller) {
        const bool quitted = caller == Caller::Quit && app()->document == nullptr;
        stop();
        if (quitted) run_message_loop();
        test_start();
    }

    // Whether the caller went on past the question.
    bool went_on(Caller caller) {
        if (caller == Caller::Quit) return app()->document == nullptr;
        const std::string title = document_title(app()->document.get());
        return caller == Caller::New ? title == "untitled" : title == "Other";
    }
};

TEST_F(Questions, EachCallerAsksAndTakesEachAnswer) {
    struct Answer {
        int answer;
        bool goes_on;
        const char* file_title;   // what current.zpk holds afterwards
    } answers[] = {
        {ANSWER_SAVE, true, "Changed"},
        {ANSWER_DISCARD, true, "Current"},
        {ANSWER_CANCEL, false, "Current"},
    };
    for (Caller caller : {Caller::New, Caller::Open, Caller::Drop, Caller::Quit})
        for (const Answer& a : answers) {
            SCOPED_TRACE(std::string(name_of(caller)) + " answered " + std::to_string(a.answer));
            start_with_changes();
            test_clear_prompts();
            test_answer_message_box(a.answer);
            run(caller);
            ASSERT_FALSE(test_prompts().empty());
            const TestPrompt& q = test_prompts()[0];
            EXPECT_EQ(q.text, caller == Caller::Quit ? QUIT_QUESTION : NEW_QUESTION);
            EXPECT_EQ(q.box_kind, MESSAGE_BOX_SAVE_DISCARD_CANCEL);
            EXPECT_EQ(went_on(caller), a.goes_on);
            if (!a.goes_on) {
                EXPECT_EQ(document_title(app()->document.get()), "Changed");
            }
            EXPECT_EQ(title_in(current()), a.file_title);
            EXPECT_EQ(test_unused_answers(), caller == Caller::Open && !a.goes_on ? 1 : 0)
                << "Cancel ends Open before its file dialog";
            finish(caller);
        }
}

TEST_F(Questions, NothingUnsavedAsksNothing) {
    for (Caller caller : {Caller::New, Caller::Open, Caller::Drop, Caller::Quit}) {
        SCOPED_TRACE(name_of(caller));
        start_with_changes();
        undo_step(app());   // back to what the file holds
        test_clear_prompts();
        run(caller);
        for (const TestPrompt& p : test_prompts()) EXPECT_NE(p.kind, TestPrompt::MessageBox) << p.text;
        EXPECT_TRUE(went_on(caller));
        finish(caller);
    }
}

// Save with no file to save to is Save As; when that fails or is cancelled, nothing goes.
TEST_F(Questions, SaveThatFailsKeepsTheProjectAndStopsTheCaller) {
    fs::create_directory(folder() / "taken.zpk");
    const std::string failing[] = {
        "",                                            // the Save As dialog cancelled
        (folder() / "taken.zpk").string(),             // a folder in the way
        (folder() / "missing" / "new.zpk").string(),   // a folder that does not exist
    };
    for (Caller caller : {Caller::New, Caller::Open, Caller::Drop, Caller::Quit})
        for (const std::string& target : failing) {
            SCOPED_TRACE(std::string(name_of(caller)) + " saving to '" + target + "'");
            write_project(other(), "Other");
            start();
            ASSERT_EQ(info_set_texts(app()->document.get(), "Unsaved", nullptr, nullptr, nullptr), 0);
            const uint8_t bytes[] = {'G', 'I', 'F', '8', '9', 'a'};
            ASSERT_EQ(thumbnail_set_data(app()->document.get(), bytes, sizeof bytes, THUMB_GIF), 0);
            test_answer_message_box(ANSWER_SAVE);
            test_answer_save_file(target);
            run(caller);
            EXPECT_FALSE(went_on(caller));
            EXPECT_EQ(document_title(app()->document.get()), "Unsaved");
            EXPECT_TRUE(project_differs(app()));
            EXPECT_TRUE(app()->saved.path.empty());
            finish(caller);
        }
}

}   // namespace
