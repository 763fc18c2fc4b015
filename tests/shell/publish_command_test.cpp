// Publish through the toolbar button: the two save dialogs, the files written, and stopping.
#include <gtest/gtest.h>
#include "tests/support/fixture_files.h"

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/document.h"
#include "model/file_read.h"
#include "model/project_file.h"
#include "platform/common_dialogs.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/main_window_buttons.h"

namespace {

using PublishCommandTest = ShellTest;
namespace fs = std::filesystem;

TEST_F(PublishCommandTest, SavesTheProjectThenWritesThePageBesideIt) {
    start();
    info_set_texts(app()->document.get(), "Show", nullptr, nullptr, nullptr);
    const fs::path project = folder() / "demo.zpk", page = folder() / "demo.htm";
    // Both answers are queued before the click and are used in the order the dialogs appear: the
    // project first, the page second. Swapping them would write the project under the page's name.
    test_answer_save_file(project.string());
    test_answer_save_file(page.string());
    test_click(main_window(), PUBLISH_X, TOOLBAR_Y);

    const auto& prompts = test_prompts();
    // An ASSERT, because the checks below index into the list and would read past its end if a
    // dialog had not appeared.
    ASSERT_EQ(prompts.size(), 3u) << "the two dialogs and what was published";
    EXPECT_EQ(prompts[0].kind, TestPrompt::SaveFile);
    EXPECT_EQ(prompts[0].file.title, "Save Varnelio File");
    ASSERT_EQ(prompts[0].file.filters.size(), 1u);
    EXPECT_EQ(prompts[0].file.filters[0].description, "Varnelio File (.zpk)");
    EXPECT_EQ(prompts[0].file.filters[0].pattern, "*.zpk");
    EXPECT_EQ(prompts[0].file.default_extension, "zpk");
    EXPECT_TRUE(prompts[0].file.confirm_overwrite);
    EXPECT_EQ(prompts[0].file.owner, main_window());
    EXPECT_EQ(prompts[1].file.title, "Save HTM File");
    EXPECT_EQ(prompts[1].file.filters[0].description, "HTML File (.htm)");
    EXPECT_EQ(prompts[1].file.filters[0].pattern, "*.htm;*.html");
    EXPECT_EQ(prompts[1].file.default_extension, "htm");
    EXPECT_EQ(prompts[1].file.initial_name, page.string()) << "the project's name with .htm";
    EXPECT_EQ(prompts[1].file.initial_folder, folder().string() + "/");

    // Loading the file back shows that it is a complete project carrying the title, which a mere
    // check that the file exists would not.
    std::unique_ptr<Document> saved = project_load(project.c_str());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(document_title(saved.get()), "Show");
    const std::string html = read_fixture_text(page);
    EXPECT_NE(html.find("<TITLE>Show</TITLE>"), std::string::npos);
    EXPECT_NE(html.find("<PARAM NAME=\"zpkfile\""), std::string::npos);
    EXPECT_NE(html.find("demo.zpk"), std::string::npos);
}

// The page the user names embeds the applet; the message says which page plays, and Yes opens it.
TEST_F(PublishCommandTest, TheMessageNamesEveryFileWrittenAndYesOpensThePlayerPage) {
    start();
    const fs::path project = folder() / "demo.zpk", page = folder() / "demo.htm";
    // Both rounds use the same folder and names, so the Yes round also publishes over the files
    // which the No round left.
    for (const int answer : {ANSWER_NO, ANSWER_YES}) {
        SCOPED_TRACE(answer == ANSWER_YES ? "Yes" : "No");
        test_clear_prompts();
        // Clearing the prompts brings the message back to index 2 in each round, but the opened
        // pages are counted from here, so that pages from an earlier round are not taken for this
        // round's.
        const size_t opened_before = test_opened_pages().size();
        test_answer_save_file(project.string());
        test_answer_save_file(page.string());
        test_answer_message_box(answer);
        test_click(main_window(), PUBLISH_X, TOOLBAR_Y);
        ASSERT_EQ(test_prompts().size(), 3u);
        const TestPrompt& told = test_prompts()[2];
        EXPECT_EQ(told.box_kind, MESSAGE_BOX_YES_NO);
        // The names of the two extra files are derived from the chosen ones: demo.htm gives
        // demo-player.htm, and demo.zpk gives demo.zpk.js.
        const fs::path player = folder() / "demo-player.htm", data = folder() / "demo.zpk.js";
        // The newline belongs to the searched text, so a path must end where its line ends.
        // Without it, a message that named demo.zpk.js as the project would still match demo.zpk.
        for (const std::string& line : {"Project: " + project.string(), "Applet page: " + page.string(),
                                        "Player page: " + player.string(), "Data file: " + data.string()})
            EXPECT_NE(told.text.find(line + "\n"), std::string::npos) << line << " in\n" << told.text;
        for (const fs::path& file : {project, page, player, data}) EXPECT_TRUE(fs::exists(file)) << file;
        const std::vector<std::string> opened(test_opened_pages().begin() + long(opened_before),
                                              test_opened_pages().end());
        EXPECT_EQ(opened, answer == ANSWER_YES ? std::vector{player.string()} : std::vector<std::string>{});
    }
}

// Cancels at each of the two dialogs in turn. The project is written as soon as the first dialog
// is answered, so cancelling the second leaves it on disk with no page beside it.
TEST_F(PublishCommandTest, CancellingStopsAtOnceAndKeepsWhatWasWritten) {
    start();
    const fs::path project = folder() / "kept.zpk";
    test_answer_save_file("");   // first dialog cancelled
    test_click(main_window(), PUBLISH_X, TOOLBAR_Y);
    EXPECT_EQ(test_prompts().size(), 1u);
    EXPECT_TRUE(fs::is_empty(folder()));

    test_clear_prompts();
    test_answer_save_file(project.string());
    test_answer_save_file("");   // page dialog cancelled
    test_click(main_window(), PUBLISH_X, TOOLBAR_Y);
    EXPECT_EQ(test_prompts().size(), 2u);
    EXPECT_TRUE(fs::exists(project));
    EXPECT_FALSE(fs::exists(folder() / "kept.htm"));
}

TEST_F(PublishCommandTest, AProjectThatCannotBeWrittenIsToldAndNoPageFollows) {
    start();
    // The folder is never created, so the write itself must fail after the dialog was answered
    // normally.
    test_answer_save_file((folder() / "no such folder" / "p.zpk").string());
    test_click(main_window(), PUBLISH_X, TOOLBAR_Y);
    const auto& prompts = test_prompts();
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[1].kind, TestPrompt::MessageBox);
    EXPECT_EQ(prompts[1].caption, "Qor Varnelio");
    EXPECT_NE(prompts[1].text.find("could not be written"), std::string::npos);
    // Together with the prompt count this shows the order of events: the one answer went to the
    // project dialog, the message followed, and no page dialog was opened.
    EXPECT_EQ(test_unused_answers(), 0);
}

TEST_F(PublishCommandTest, APageThatWouldReplaceTheProjectIsRefusedAndTold) {
    start();
    const fs::path project = folder() / "same.zpk";
    test_answer_save_file(project.string());
    // The page gets the path of the project that the first step has just written. Loading it
    // afterwards proves that the refusal came before the file was touched.
    test_answer_save_file(project.string());
    test_click(main_window(), PUBLISH_X, TOOLBAR_Y);
    ASSERT_EQ(test_prompts().size(), 3u);
    EXPECT_EQ(test_prompts()[2].kind, TestPrompt::MessageBox);
    EXPECT_NE(project_load(project.c_str()), nullptr) << "the project file is still a project";
}

// A disk that fills up while Publish writes: the file size limit makes writes fail with EFBIG (the
// signal it would raise is ignored), even for root, which permissions cannot stop. In force while
// the object lives.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored before the limit is lowered, since its default action would end the
    // process at the first write that is too long. Just the soft limit changes; the hard limit
    // stays, so the destructor may raise the soft one again without privileges.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_limit_);
        previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_limit_;
        limit.rlim_cur = bytes;
        applied_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    // Undone in reverse order: the limit goes first, so there is no moment when the low limit is
    // in force with the signal's old handler.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_limit_);
        std::signal(SIGXFSZ, previous_handler_);
    }
    // A constructor cannot hold a gtest ASSERT, which returns from the function, so the outcome is
    // kept here for the test to check. Without that check a limit that was refused would look like
    // a publish that failed to fail.
    bool applied() const { return applied_; }

private:
    rlimit saved_limit_{};
    void (*previous_handler_)(int) = SIG_DFL;
    bool applied_ = false;
};

using DiskFullDuringPublish = ShellTest;

TEST_F(DiskFullDuringPublish, TheFailedFileIsToldAndKeptAsItWasWithNothingLeftBehind) {
    struct Case {
        const char* kept;   // the file whose write fails
        rlim_t limit;       // bytes the disk still takes per file
        const char* told;   // the message's first line
        bool page_asked;    // a failed project ends the run before the page is asked for
    };
    // A long description makes the project pass the first limit; the player page, with the player
    // inside, passes the second while the project and the applet page stay under it.
    const Case cases[] = {{"demo.zpk", 1024, "The project file could not be written:", false},
                          {"demo-player.htm", 16 * 1024, "The page could not be written:", true}};
    start();
    // The string built here lives until the end of the full expression, so its c_str() stays valid
    // throughout the call.
    info_set_texts(app()->document.get(), "Show", nullptr, nullptr, std::string(3000, 'd').c_str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept);
        // All four targets are put back to known contents in each round, because a round that gets
        // as far as the page replaces the project. Each temporary stream is closed at the end of
        // its statement, before the limit applies.
        for (const char* name : {"demo.zpk", "demo.htm", "demo-player.htm", "demo.zpk.js"})
            std::ofstream(folder() / name) << "previous";
        test_clear_prompts();
        test_answer_save_file((folder() / "demo.zpk").string());
        // Queued just for the case that reaches the page dialog; otherwise it would be left over
        // and fail the count of unused answers.
        if (c.page_asked) test_answer_save_file((folder() / "demo.htm").string());
        {
            // The inner block ends the limit right after the click, so that the checks below, and
            // whatever the test program writes, are not cut short by it.
            FileSizeLimit full_disk(c.limit);
            ASSERT_TRUE(full_disk.applied());
            test_click(main_window(), PUBLISH_X, TOOLBAR_Y);
        }

        EXPECT_EQ(test_unused_answers(), 0);
        const auto& prompts = test_prompts();
        ASSERT_FALSE(prompts.empty());
        EXPECT_EQ(prompts.back().kind, TestPrompt::MessageBox);
        // rfind with position 0 looks at the start of the text alone, so a result of 0 means that
        // the message begins with this line followed by the path of the failed file.
        EXPECT_EQ(prompts.back().text.rfind(std::string(c.told) + "\n" + (folder() / c.kept).string(), 0), 0u)
            << prompts.back().text;
        EXPECT_EQ(read_fixture_text(folder() / c.kept), "previous");
        // The four files written at the top of the round are the whole expected content; a fifth
        // entry would be something the failed write left behind.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 4)
            << "no temporary file stays beside the targets";
    }
}

}   // namespace
