// Every modal prompt lets go of the mouse first: a button runs its command on the release while
// its window still holds the mouse, and under that grab a prompt gets no clicks. Built twice:
// offscreen, and on a real X server (Xvfb) through the xcb platform.
#include <gtest/gtest.h>

#include "platform/common_dialogs.h"
#include "platform/dialog.h"
#include "recording_window.h"

#ifdef VARNELIO_TEST_UNDER_XVFB
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/window.h"

#define SUITE ModalPromptsOnX
namespace {

// An X server of this process's own for the run, on the first free display it finds.
class XvfbDisplay : public ::testing::Environment {
public:
    void SetUp() override {
        int pipe_fds[2];
        if (pipe(pipe_fds) != 0) GTEST_SKIP() << "no pipe for Xvfb";
        server_ = fork();
        if (server_ == 0) {
            close(pipe_fds[0]);
            const std::string fd = std::to_string(pipe_fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipe_fds[1]);
        // The server writes its display number and a line end once it takes connections.
        std::string number;
        char c = 0;
        while (server_ > 0 && read(pipe_fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(pipe_fds[0]);
        if (c != '\n' || number.empty()) {
            stop_server();
            GTEST_SKIP() << "Xvfb is not installed or did not start: the X11 run is skipped";
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        started_ = true;
    }
    void TearDown() override {
        // The toolkit lets go of the display before the server goes.
        if (started_) platform_shutdown();
        stop_server();
    }

private:
    void stop_server() {
        if (server_ <= 0) return;
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
        server_ = -1;
    }
    pid_t server_ = -1;
    bool started_ = false;
};

const auto* const g_display = ::testing::AddGlobalTestEnvironment(new XvfbDisplay);

}   // namespace
#else
#define SUITE ModalPrompts
#endif

namespace {

// Ends with 1 on OK and 2 on Cancel; a modeless one only records.
int g_ok_clicks = 0;
intptr_t ok_cancel_dialog(WindowHandle dialog, unsigned message, uintptr_t wparam, intptr_t) {
    if (message != MSG_COMMAND) return 0;
    const int id = int(param_low(wparam));
    if (id == ID_OK) ++g_ok_clicks;
    if (id == ID_OK || id == ID_CANCEL) dialog_end(dialog, id == ID_OK ? 1 : 2);
    return 1;
}

TEST(SUITE, UnderAGrabADialogGetsNoClicks) {
    // What the release guards against, shown on a modeless dialog.
    WindowHandle w = RecordingWindow::open();
    WindowHandle dialog = dialog_create(126, w, &ok_cancel_dialog, 0);
    test_pump();
    g_ok_clicks = 0;
    set_capture(w);
    ASSERT_TRUE(test_mouse_grabbed());
    RecordingWindow::messages.clear();
    ASSERT_TRUE(test_pointer_click_item(dialog, ID_OK));
    EXPECT_EQ(g_ok_clicks, 0);
    EXPECT_EQ(RecordingWindow::count(w, MSG_LBUTTON_DOWN), 1) << "the grabbing window took it";
    release_capture();
    EXPECT_FALSE(test_mouse_grabbed());
    test_pointer_click_item(dialog, ID_OK);
    EXPECT_EQ(g_ok_clicks, 1);
    destroy_window(dialog);
    destroy_window(w);
}

TEST(SUITE, EveryModalPromptReleasesTheMouseFirst) {
    WindowHandle w = RecordingWindow::open();
    set_capture(w);
    ASSERT_TRUE(test_mouse_grabbed());
    test_answer_modal_dialog([](WindowHandle dialog) {
        EXPECT_EQ(capture_window(), nullptr);
        test_pointer_click_item(dialog, ID_OK);
    });
    EXPECT_EQ(dialog_run_modal(126, w, &ok_cancel_dialog, 0), 1) << "the click reached OK";

    set_capture(w);
    message_box(w, "Sure?", "Qor Varnelio", MESSAGE_BOX_YES_NO);
    FileDialogRequest request;
    request.owner = w;
    set_capture(w);
    open_file_dialog(request);
    set_capture(w);
    save_file_dialog(request);
    ASSERT_EQ(test_prompts().size(), 4u);
    for (const TestPrompt& prompt : test_prompts()) EXPECT_FALSE(prompt.mouse_grabbed) << prompt.kind;
    EXPECT_EQ(capture_window(), nullptr);
    destroy_window(w);
}

}   // namespace
