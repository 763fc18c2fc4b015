/*
 * Gives each test a real window behind a Pane and takes both down afterwards. SetUp opens it at
 * 300 by 200, a test draws through `pane` and reads pixels back with `at`, and TearDown releases
 * the pane's bitmaps while the window still exists.
 */
#pragma once
// A visible tool window wrapped in a Pane, painted white, for drawing into.
#include <gtest/gtest.h>

#include "imaging/display_bitmaps.h"
#include "imaging/pane.h"
#include "platform/dc.h"
#include "platform/test_driver.h"
#include "platform/window.h"

struct PaneFixture : ::testing::Test {
    Pane pane;

    static intptr_t procedure(WindowHandle w, unsigned m, uintptr_t wp, intptr_t lp) {
        // Claims the erase as done, so the default procedure does not paint the class background
        // over the test's pixels.
        if (m == MSG_ERASE_BACKGROUND) return 1;
        return default_window_proc(w, m, wp, lp);
    }

    void open(int width, int height) {
        test_start();
        static const bool registered = register_window_class({"TestPane", &procedure, 0, true});
        (void)registered;
        pane.window =
            create_window("TestPane", "pane", WINDOW_OVERLAPPED | WINDOW_VISIBLE, 0, 0, width, height, nullptr, 0);
        ASSERT_NE(pane.window, nullptr);
        test_pump();
        pane.width = uint32_t(width);
        pane.height = uint32_t(height);
        pane.bits_per_pixel = uint8_t(display_bits_per_pixel());
        // Comes last because fill takes its rectangle from the pane's width and height.
        fill(rgb(255, 255, 255));
    }

    void SetUp() override { open(300, 200); }

    void TearDown() override {
        release_pane_bitmaps(&pane);
        EXPECT_EQ(pane.bitmap_cache, nullptr);
        destroy_window(pane.window);
        // Ends any depth a test simulated, so the next one starts at 32.
        set_simulated_display_depth(32);
    }

    void fill(ColourRef colour) {
        DcHandle dc = get_dc(pane.window);
        fill_rect(dc, Rect{0, 0, int(pane.width), int(pane.height)}, colour);
        release_dc(pane.window, dc);
    }

    ColourRef at(int x, int y) const { return test_pixel(pane.window, x, y); }
};
