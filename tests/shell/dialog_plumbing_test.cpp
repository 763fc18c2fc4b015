// The deferral queue with a real dialog typed into, and the message boxes.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/dialog.h"
#include "resources/dialogs/file_options_ids.h"
#include "resources/dialogs/image_effects_ids.h"
#include "shell/dialog_plumbing.h"
#include "tests/shell/recording_operations.h"
#include "tests/shell/shell_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// Numbers of the dialog templates handed to dialog_create.
constexpr int FILE_OPTIONS = 125, IMAGE_EFFECTS = 124;
using file_options_ids::AUTHOR;
using file_options_ids::TITLE;

// A dialog procedure as the tool's dialogs have it: edit changes go through the queue, OK
// flushes the queue before it is handled.
intptr_t queueing_dialog(WindowHandle dialog, unsigned message, uintptr_t wparam, intptr_t) {
    // Without an application object there is no queue to write to, so the message is left
    // unhandled.
    if (message != MSG_COMMAND || !g_app) return 0;
    const int id = int(param_low(wparam));
    // The low word of wparam holds the control's id and the high word the notification code, so
    // one command message serves both edit changes and button clicks.
    if (param_high(wparam) == NOTIFY_EDIT_CHANGE) {
        queue_dialog_notification(g_app, dialog, id);
    } else if (id == ID_OK) {
        // The flush must come before "ok" is recorded; otherwise text typed within the last half
        // second would reach its handler after OK had been dealt with.
        flush_notifications(g_app);
        recorded().calls.push_back("ok");
    }
    return 1;
}

// Starts the shell with recorded operations and one open file options dialog. Its handler writes
// down the id, the clock and the control's text at the moment of handling, so a test can tell when
// an entry was delivered and which text it saw.
class DialogPlumbingTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ToolOperations ops = recording_operations();
        ops.file_options_command = [](AppState* app, int id) {
            recorded().calls.push_back("file_options " + std::to_string(id) + " at " +
                                       std::to_string(clock_milliseconds()) + " " +
                                       dialog_item_text(app->dialogs.file_options_dialog, id));
        };
        start("", ops);
        // Created after start, because the main window is its owner.
        dialog = dialog_create(FILE_OPTIONS, main_window(), queueing_dialog, 0);
        ASSERT_NE(dialog, nullptr);
        // Notifications are routed by comparing dialog handles, so the handle has to be stored
        // here before the file options handler can receive any.
        app()->dialogs.file_options_dialog = dialog;
    }

    WindowHandle dialog = nullptr;
};

// The five keys fall at 0, 30, 60, 90 and 120 ms, and each restarts the wait. The clock then goes
// from 150 to 620, just 500 ms after the last key, and nothing is delivered; the tick at 700
// delivers once.
TEST_F(DialogPlumbingTest, QuickTypingReachesTheHandlerOnceHalfASecondAfterTheLastKey) {
    for (char c : std::string("abcde")) {
        test_type_into(dialog, TITLE, dialog_item_text(dialog, TITLE) + c);
        test_advance_clock(30);
    }
    // Five changes of the same control share one entry. The text is read only on delivery, which
    // is why the handler sees all of "abcde".
    EXPECT_EQ(app()->dialog_queue.pending_count, 1);
    const uint32_t last_key = app()->dialog_queue.last_change_time;
    EXPECT_EQ(last_key, 120u);
    test_advance_clock(470);   // ticks up to 500 ms after the last key leave it waiting
    EXPECT_TRUE(recorded().calls.empty());
    test_advance_clock(100);   // the first tick after that
    EXPECT_EQ(recorded().calls, Calls{"file_options 1011 at 700 abcde"});
    EXPECT_EQ(app()->dialog_queue.pending_count, 0);
    test_advance_clock(2000);
    EXPECT_EQ(recorded().calls.size(), 1u);
}

// The second change of AUTHOR finds its entry already waiting and keeps its place, so AUTHOR
// (1012) is handled before TITLE (1011).
TEST_F(DialogPlumbingTest, TwoFieldsAreHandledInTheOrderTheyWereFirstChanged) {
    test_type_into(dialog, AUTHOR, "me");
    test_type_into(dialog, TITLE, "t");
    test_type_into(dialog, AUTHOR, "me2");
    EXPECT_EQ(app()->dialog_queue.pending_count, 2);
    test_advance_clock(700);
    ASSERT_EQ(recorded().calls.size(), 2u);
    // The first 17 characters cover the name and the four-digit id, leaving time and text out of
    // the comparison.
    EXPECT_EQ(recorded().calls[0].substr(0, 17), "file_options 1012");
    EXPECT_EQ(recorded().calls[1].substr(0, 17), "file_options 1011");
}

// The clock does not move here: "at 0" shows that OK delivered the entry itself without waiting
// for the timer.
TEST_F(DialogPlumbingTest, OkRightAfterTypingTakesTheTypedText) {
    test_type_into(dialog, TITLE, "quick");
    test_click_item(dialog, ID_OK);
    EXPECT_EQ(recorded().calls, (Calls{"file_options 1011 at 0 quick", "ok"}));
    EXPECT_EQ(app()->dialog_queue.pending_count, 0);
}

// Text set by the program goes straight to the handler and bypasses the queue. The flag that marks
// such an update must be off again afterwards, or later typing would be taken for the program's
// own.
TEST_F(DialogPlumbingTest, TheToolsOwnSettingIsHandledAtOnceAndQueuesNothing) {
    set_dialog_text(app(), dialog, TITLE, "set");
    EXPECT_EQ(recorded().calls, Calls{"file_options 1011 at 0 set"});
    set_dialog_int(app(), dialog, AUTHOR, -12, true);
    EXPECT_EQ(dialog_item_text(dialog, AUTHOR), "-12");
    // The last argument selects signed or unsigned text: with false, the highest 32-bit value is
    // written in full and not as -1.
    set_dialog_int(app(), dialog, TITLE, 4294967295u, false);
    EXPECT_EQ(dialog_item_text(dialog, TITLE), "4294967295");
    EXPECT_EQ(recorded().calls.size(), 3u);
    EXPECT_EQ(app()->dialog_queue.pending_count, 0);
    EXPECT_FALSE(app()->dialog_queue.programmatic_update);
}

// The entry outlives its dialog, so the flush meets a handle that belongs to no open dialog. It
// must drop the entry without calling a handler and still empty the queue.
TEST_F(DialogPlumbingTest, ADialogClosedBeforeTheFlushLosesItsEntriesQuietly) {
    test_type_into(dialog, TITLE, "gone");
    destroy_window(dialog);
    app()->dialogs.file_options_dialog = nullptr;
    test_advance_clock(700);
    EXPECT_TRUE(recorded().calls.empty());
    EXPECT_EQ(app()->dialog_queue.pending_count, 0);
}

// The queue holds 149 different pairs of dialog and id. A new pair is then refused with 1, while a
// pair already waiting returns 0 because it needs no room. After a flush the refused pair fits.
TEST_F(DialogPlumbingTest, AFullQueueDropsFurtherPairs) {
    for (int id = 0; id < 149; ++id) ASSERT_EQ(queue_dialog_notification(app(), dialog, id), 0) << id;
    EXPECT_EQ(queue_dialog_notification(app(), dialog, 149), 1);
    EXPECT_EQ(queue_dialog_notification(app(), dialog, 5), 0) << "already waiting";
    EXPECT_EQ(app()->dialog_queue.pending_count, 149);
    EXPECT_EQ(flush_notifications(app()), 1);
    EXPECT_EQ(recorded().calls.size(), 149u);
    EXPECT_EQ(queue_dialog_notification(app(), dialog, 149), 0);
}

TEST_F(DialogPlumbingTest, TimerFlushReportsWhetherItFlushed) {
    queue_dialog_notification(app(), dialog, TITLE);
    // Nothing is due while the clock stands at the time of the change; at 501 ms the wait of 500
    // has been exceeded and the result turns to 1.
    EXPECT_EQ(flush_due_notifications(app()), 0);
    test_use_manual_clock(501);
    EXPECT_EQ(flush_due_notifications(app()), 1);
    EXPECT_EQ(recorded().calls.size(), 1u);
}

TEST_F(DialogPlumbingTest, EachOpenDialogRoutesToItsOwnHandler) {
    // A reference to the application's own table, so handlers and routes added after start take
    // effect at once.
    ToolOperations& ops = app()->ops;
    ops.add_frames_command = [](AppState*, int id) { recorded().calls.push_back("add_frames " + std::to_string(id)); };
    // A feature's own route, added by its connect_*, takes only its own dialog's notifications.
    static WindowHandle feature_dialog = nullptr;
    // Routes return true to claim a notification and false to pass it on. The lambda can read
    // feature_dialog without a capture because that variable is static.
    ops.dialog_routes.push_back([](AppState*, WindowHandle dialog, int id) {
        if (dialog != feature_dialog) return false;
        recorded().calls.push_back("feature " + std::to_string(id));
        return true;
    });
    WindowHandle other = dialog_create(FILE_OPTIONS, main_window(), queueing_dialog, 0);
    app()->dialogs.add_frames_dialog = other;
    route_dialog_notification(app(), other, 7);
    // Cleared so that the same window no longer counts as the add-frames dialog and the next
    // notification can reach the feature's route.
    app()->dialogs.add_frames_dialog = nullptr;
    feature_dialog = other;
    route_dialog_notification(app(), other, 8);
    // The add-frames handle is null at this point too, so a null dialog must not be matched to it
    // just because the two are equal.
    route_dialog_notification(app(), nullptr, 9);
    feature_dialog = nullptr;
    route_dialog_notification(app(), other, 10);   // closed meanwhile: dropped
    EXPECT_EQ(recorded().calls, (Calls{"add_frames 7", "feature 8"}));
}

TEST_F(DialogPlumbingTest, CheckMarksAndEnabling) {
    WindowHandle effects = dialog_create(IMAGE_EFFECTS, main_window(), queueing_dialog, 0);
    ASSERT_NE(effects, nullptr);
    using image_effects_ids::AUTOMATIC_SCROLLING;
    using image_effects_ids::PING_PONG;
    // Set and cleared in turn, so both directions are seen; PING_PONG below starts out disabled,
    // which makes enabling it a visible change.
    set_check(effects, AUTOMATIC_SCROLLING, 1);
    EXPECT_EQ(is_checked(effects, AUTOMATIC_SCROLLING), 1);
    set_check(effects, AUTOMATIC_SCROLLING, 0);
    EXPECT_EQ(is_checked(effects, AUTOMATIC_SCROLLING), 0);
    EXPECT_FALSE(dialog_item_enabled(effects, PING_PONG));
    enable_item(effects, PING_PONG);
    EXPECT_TRUE(dialog_item_enabled(effects, PING_PONG));
    disable_item(effects, PING_PONG);
    EXPECT_FALSE(dialog_item_enabled(effects, PING_PONG));
    EXPECT_TRUE(recorded().calls.empty()) << "setting a check mark sends nothing";
}

TEST_F(DialogPlumbingTest, MessageBoxesCarryTheProductCaption) {
    // Only one answer is queued, for the first question. The second finds none and comes back as
    // ANSWER_NO.
    test_answer_message_box(ANSWER_YES);
    EXPECT_EQ(ask_yes_no(main_pane(), "Question?"), ANSWER_YES);
    EXPECT_EQ(ask_yes_no(nullptr, "Unanswered?"), ANSWER_NO);
    show_message(main_pane(), "Out of Memory! Aborting Zoom operation. Use a smaller source image.");
    const auto& p = test_prompts();
    ASSERT_EQ(p.size(), 3u);
    for (const TestPrompt& prompt : p) EXPECT_EQ(prompt.caption, "Qor Varnelio");
    EXPECT_EQ(p[0].box_kind, MESSAGE_BOX_YES_NO);
    EXPECT_EQ(p[2].box_kind, MESSAGE_BOX_OK);
    EXPECT_EQ(p[2].text, "Out of Memory! Aborting Zoom operation. Use a smaller source image.");
}

}   // namespace
