// The main window's place between runs: the stored text, and a quit and start that keep it.
#include <gtest/gtest.h>

#include "platform/common_dialogs.h"
#include "platform/settings.h"
#include "platform/window.h"
#include "shell/window_geometry.h"
#include "tests/shell/recording_operations.h"
#include "tests/shell/shell_fixture.h"

namespace {

using WindowGeometryTest = ShellTest;

TEST(WindowPlacementText, ReadsBackWhatItWritesAndRefusesDamage) {
    const WindowPlacement p{-20, 40, 800, 500, true};
    // 600 and 350 are the smallest width and height accepted, which is why 599 and 349 are refused
    // below.
    const auto back = placement_from_text(placement_text(p), 600, 350);
    ASSERT_TRUE(back);
    EXPECT_EQ(placement_text(*back), "-20,40,800,500,1");
    // Each text breaks the format in its own way: empty, a field missing or too many, a flag other
    // than 0 or 1, a letter, a size too small or far too large, a blank after a comma.
    for (const char* damaged : {"", "1,2,800,500", "1,2,800,500,1,9", "1,2,800,500,2", "a,2,800,500,0", "1,2,599,500,0",
                                "1,2,800,349,0", "1,2,800,500000000,0", "1, 2,800,500,0"})
        EXPECT_FALSE(placement_from_text(damaged, 600, 350)) << damaged;
}

TEST_F(WindowGeometryTest, TheWindowComesBackWhereItWasLeft) {
    start();
    move_window(main_window(), 150, 120, 700, 450);
    test_pump();
    send_message(main_window(), MSG_CLOSE, 0, 0);   // nothing unsaved: no question
    test_pump();
    // Read before stop, which shows that closing the window stored the place.
    EXPECT_EQ(settings_get(settings_load(), MAIN_WINDOW_KEY), "150,120,700,450,0");
    stop();
    // Takes the quit message the close left waiting, so the second run does not meet it.
    run_message_loop();

    test_start();
    start();
    const Rect client = client_rect(main_window());
    EXPECT_EQ(client.right, 700);
    EXPECT_EQ(client.bottom, 450);
    EXPECT_EQ(main_pane()->width, 700u) << "the pane follows the restored size";
}

// The zoom editor opens at the size last given to it, never below its own.
TEST_F(WindowGeometryTest, TheZoomEditorOpensAtItsRememberedSize) {
    start("", recording_operations());
    test_click(main_window(), tab_x(), tab_y(1));
    recorded().frame_source_choice = 3;   // "Create Zoom Sequence(s)"
    // The null case has to come first, since stored values stay for the later ones. A bad text is
    // refused whole: "300,480" is too narrow, so its height of 480 is dropped as well and 500 by
    // 400 is used.
    const struct {
        const char* stored;
        const char* opened;
    } cases[] = {{nullptr, "open_zoom_editor 500 400"},
                 {"640,480", "open_zoom_editor 640 480"},
                 {"300,480", "open_zoom_editor 500 400"},
                 {"640,480,1", "open_zoom_editor 500 400"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        if (c.stored) {
            ASSERT_EQ(settings_store(ZOOM_EDITOR_SIZE_KEY, c.stored), 0);
        }
        // Leaves just this click's calls, so an earlier opening cannot pass for the new one.
        recorded().calls.clear();
        test_click(main_window(), 200, 110);   // "Add Frame"
        ASSERT_FALSE(recorded().calls.empty());
        EXPECT_EQ(recorded().calls.back(), c.opened);
    }
    move_window(main_window(), 200, 100, 720, 500);
    // The window and the key are separate arguments, so the main window can supply the size stored
    // for the zoom editor.
    remember_window_size(main_window(), ZOOM_EDITOR_SIZE_KEY);
    EXPECT_EQ(settings_get(settings_load(), ZOOM_EDITOR_SIZE_KEY), "720,500");
}

}   // namespace
