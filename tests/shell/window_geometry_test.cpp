// The main window's place between runs: the stored text, and a quit and start that keep it.
#include <gtest/gtest.h>

#include "platform/common_dialogs.h"
#include "platform/settings.h"
#include "platform/window.h"
#include "shell/window_geometry.h"
#include "tests/shell/shell_fixture.h"

namespace {

using WindowGeometryTest = ShellTest;

TEST(WindowPlacementText, ReadsBackWhatItWritesAndRefusesDamage) {
    const WindowPlacement p{-20, 40, 800, 500, true};
    const auto back = placement_from_text(placement_text(p), 600, 350);
    ASSERT_TRUE(back);
    EXPECT_EQ(placement_text(*back), "-20,40,800,500,1");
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
    EXPECT_EQ(settings_get(settings_load(), MAIN_WINDOW_KEY), "150,120,700,450,0");
    stop();
    run_message_loop();

    test_start();
    start();
    const Rect client = client_rect(main_window());
    EXPECT_EQ(client.right, 700);
    EXPECT_EQ(client.bottom, 450);
    EXPECT_EQ(main_pane()->width, 700u) << "the pane follows the restored size";
}

}   // namespace
