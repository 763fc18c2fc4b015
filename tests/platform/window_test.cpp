// Windows, messages, mouse input, capture, timers on the manual clock, scroll bars.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/clock.h"
#include "platform/scroll_bar.h"
#include "recording_window.h"

namespace {

// Each search starts just after the previous match, so other messages may lie between the wanted
// ones, and an id wanted twice must occur twice. With ids 1, 5, 2 the list 1, 2 is found, but 2, 1
// is not: after the 2 nothing is left to search.
bool contains_in_order(const std::vector<unsigned>& ids, const std::vector<unsigned>& wanted) {
    auto it = ids.begin();
    for (unsigned w : wanted) {
        it = std::find(it, ids.end(), w);
        if (it == ids.end()) return false;
        ++it;
    }
    return true;
}

TEST(Window, CreationSizesPaintsAndErases) {
    // The filled square is larger than the 90 by 60 client area, so its last pixel must carry the
    // colour too. The hook is a static member, so it is set before the window exists and can
    // paint.
    RecordingWindow::paint = [](DcHandle dc) { fill_rect(dc, Rect{0, 0, 200, 200}, rgb(1, 2, 3)); };
    test_start();
    RecordingWindow::messages.clear();
    // The static runs the registration once per process, even when the test is repeated, because a
    // class name that is already taken is refused. The other tests with their own class do the
    // same.
    static bool registered = register_window_class({"TestPaint", &RecordingWindow::procedure, 0, true});
    (void)registered;
    WindowHandle w = create_window("TestPaint", "title", WINDOW_OVERLAPPED | WINDOW_VISIBLE, 5, 5, 90, 60, nullptr, 77);
    ASSERT_NE(w, nullptr);
    test_pump();
    const auto ids = RecordingWindow::message_ids(w);
    // The erase message comes from begin_paint, inside the paint.
    EXPECT_TRUE(contains_in_order(ids, {MSG_CREATE, MSG_SIZE, MSG_PAINT, MSG_ERASE_BACKGROUND}));
    EXPECT_EQ(RecordingWindow::messages.front().lparam, 77);   // the create value
    const Rect client = client_rect(w);
    EXPECT_EQ(client.right, 90);
    EXPECT_EQ(client.bottom, 60);
    // The client area is 90 by 60, so (89, 59) is its last pixel at the bottom right.
    EXPECT_EQ(test_pixel(w, 89, 59), rgb(1, 2, 3));
    EXPECT_EQ(window_title(w), "title");

    // Invalidating without erase repaints without the erase message.
    RecordingWindow::messages.clear();
    invalidate_window(w, nullptr, false);
    test_pump();
    EXPECT_EQ(RecordingWindow::count(w, MSG_PAINT), 1);
    EXPECT_EQ(RecordingWindow::count(w, MSG_ERASE_BACKGROUND), 0);
    // update_window paints at once, and only when something is invalid.
    RecordingWindow::messages.clear();
    // The pump above left nothing invalid, so this call must not paint.
    update_window(w);
    EXPECT_EQ(RecordingWindow::count(w, MSG_PAINT), 0);
    invalidate_window(w, nullptr, true);
    // No pump follows: the paint has to happen inside this call for the count below to be 1.
    update_window(w);
    EXPECT_EQ(RecordingWindow::count(w, MSG_PAINT), 1);
    destroy_window(w);
    EXPECT_FALSE(is_window(w));
}

TEST(Window, HiddenWindowsPaintWhenShown) {
    test_start();
    RecordingWindow::messages.clear();
    static bool registered = register_window_class({"TestHidden", &RecordingWindow::procedure, 0, true});
    (void)registered;
    // Created without WINDOW_VISIBLE, so the pump has nothing to paint until show_window.
    WindowHandle w = create_window("TestHidden", "", WINDOW_POPUP, 0, 0, 30, 20, nullptr, 0);
    test_pump();
    EXPECT_EQ(RecordingWindow::count(w, MSG_PAINT), 0);
    show_window(w, true);
    test_pump();
    EXPECT_EQ(RecordingWindow::count(w, MSG_PAINT), 1);
    destroy_window(w);
}

TEST(Window, ResizingSendsTheClientSizeAndGrowsTheSurface) {
    WindowHandle w = RecordingWindow::open(50, 40);
    RecordingWindow::messages.clear();
    move_window(w, 0, 0, 70, 45);
    test_pump();
    const auto it = std::find_if(RecordingWindow::messages.begin(), RecordingWindow::messages.end(),
                                 [](const RecordedMessage& r) { return r.message == MSG_SIZE; });
    ASSERT_NE(it, RecordingWindow::messages.end());
    // The size arrives packed in lparam, with the width in the low half and the height in the high
    // half.
    EXPECT_EQ(param_low(uintptr_t(it->lparam)), 70u);
    EXPECT_EQ(param_high(uintptr_t(it->lparam)), 45u);
    int width = 0, height = 0;
    const auto pixels = test_pixels(w, &width, &height);
    EXPECT_EQ(width, 70);
    EXPECT_EQ(height, 45);
    // Four bytes for each pixel: 70 * 45 * 4 = 12600.
    EXPECT_EQ(pixels.size(), size_t(70 * 45 * 4));
    destroy_window(w);
}

TEST(Window, UserSizingIsBracketedBySizeMoveMessages) {
    WindowHandle w = RecordingWindow::open(50, 40);
    RecordingWindow::messages.clear();
    test_resize_by_user(w, 80, 60);
    std::vector<unsigned> ids;
    // Other messages, such as paints, may come during the resize and are left out. The comparison
    // then wants each of the three exactly once and in this order.
    for (unsigned id : RecordingWindow::message_ids(w))
        if (id == MSG_ENTER_SIZE_MOVE || id == MSG_SIZE || id == MSG_EXIT_SIZE_MOVE) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<unsigned>{MSG_ENTER_SIZE_MOVE, MSG_SIZE, MSG_EXIT_SIZE_MOVE}));
    EXPECT_EQ(client_rect(w).right, 80);
    destroy_window(w);
}

TEST(Window, MinimumTrackingSizeIsAskedAtCreation) {
    test_start();
    // The minimum is static and is asked for during creation, so it must be set before
    // create_window. The end of the test sets it back to 0, or windows of later tests would be
    // held to it.
    RecordingWindow::min_width = 300;
    RecordingWindow::min_height = 200;
    static bool registered = register_window_class({"TestMin", &RecordingWindow::procedure, 0, true});
    (void)registered;
    WindowHandle w = create_window("TestMin", "", WINDOW_OVERLAPPED | WINDOW_VISIBLE, 0, 0, 100, 100, nullptr, 0);
    test_pump();
    // Both the 100 by 100 asked for at creation and this 120 by 120 are below the minimum of 300
    // by 200, so neither may be taken as given.
    move_window(w, 0, 0, 120, 120);
    test_pump();
    const Rect client = client_rect(w);
    EXPECT_GE(client.right, 300);
    EXPECT_GE(client.bottom, 200);
    destroy_window(w);
    RecordingWindow::min_width = RecordingWindow::min_height = 0;
}

TEST(Window, MouseMessagesCarryClientPointAndButtons) {
    WindowHandle w = RecordingWindow::open();
    RecordingWindow::messages.clear();
    test_mouse_move(w, 3, 4);
    test_mouse_down(w, 10, 20);
    test_mouse_up(w, 11, 21);
    test_click(w, 5, 6, TestButton::Right);
    test_click(w, 5, 6, TestButton::Middle);
    test_double_click(w, 7, 8);
    // A double click comes as down, up, double, up: its second press is the double message instead
    // of another down. That accounts for the last four entries.
    const std::vector<unsigned> expected = {MSG_MOUSE_MOVE, MSG_LBUTTON_DOWN,   MSG_LBUTTON_UP, MSG_RBUTTON_DOWN,
                                            MSG_RBUTTON_UP, MSG_MBUTTON_DOWN,   MSG_MBUTTON_UP, MSG_LBUTTON_DOWN,
                                            MSG_LBUTTON_UP, MSG_LBUTTON_DOUBLE, MSG_LBUTTON_UP};
    std::vector<unsigned> mouse;
    // The test picks mouse messages by range, so it relies on their ids lying between
    // MSG_MOUSE_MOVE and MSG_MBUTTON_DOUBLE.
    for (unsigned id : RecordingWindow::message_ids(w))
        if (id >= MSG_MOUSE_MOVE && id <= MSG_MBUTTON_DOUBLE) mouse.push_back(id);
    EXPECT_EQ(mouse, expected);
    // The list was cleared just before the input, so entry 0 is the move and entry 1 the left
    // press at (10, 20).
    const RecordedMessage& down = RecordingWindow::messages[1];
    ASSERT_EQ(down.message, MSG_LBUTTON_DOWN);
    EXPECT_EQ(param_x(uintptr_t(down.lparam)), 10);
    EXPECT_EQ(param_y(uintptr_t(down.lparam)), 20);
    EXPECT_TRUE(down.wparam & MOUSE_LEFT);
    destroy_window(w);
}

TEST(Window, CaptureTakesMouseInputFromOtherWindows) {
    WindowHandle a = RecordingWindow::open();
    static bool registered = register_window_class({"TestOther", &RecordingWindow::procedure, 0, true});
    (void)registered;
    WindowHandle b = create_window("TestOther", "", WINDOW_OVERLAPPED | WINDOW_VISIBLE, 300, 10, 100, 80, nullptr, 0);
    test_pump();
    set_capture(a);
    EXPECT_EQ(capture_window(), a);
    RecordingWindow::messages.clear();
    // The button goes up over b, but while a holds the capture the message must reach a alone.
    test_mouse_up(b, 5, 5);
    EXPECT_EQ(RecordingWindow::count(a, MSG_LBUTTON_UP), 1);
    EXPECT_EQ(RecordingWindow::count(b, MSG_LBUTTON_UP), 0);
    // The point is in the capturing window's coordinates: b lies right of a.
    EXPECT_GT(param_x(uintptr_t(RecordingWindow::messages.back().lparam)), 100);
    release_capture();
    EXPECT_EQ(capture_window(), nullptr);
    // The same input after the release goes to the window under the mouse again.
    test_mouse_up(b, 5, 5);
    EXPECT_EQ(RecordingWindow::count(b, MSG_LBUTTON_UP), 1);
    destroy_window(b);
    destroy_window(a);
}

TEST(Window, TimersFireFromTheManualClock) {
    WindowHandle w = RecordingWindow::open();
    test_use_manual_clock(1000);
    EXPECT_EQ(clock_milliseconds(), 1000u);
    // Set at 1000 with a period of 100, so first due at 1100. The advance of 99 stops at 1099, one
    // millisecond early, and the next advance of 1 reaches it.
    ASSERT_TRUE(set_timer(w, 3136, 100));
    RecordingWindow::messages.clear();
    test_advance_clock(99);
    EXPECT_EQ(RecordingWindow::count(w, MSG_TIMER), 0);
    test_advance_clock(1);
    EXPECT_EQ(RecordingWindow::count(w, MSG_TIMER), 1);
    EXPECT_EQ(RecordingWindow::messages.back().wparam, 3136u);
    // The clock goes from 1100 to 1450 in one step, and each period passed gives its own message:
    // 1 + 3 = 4. They are not merged into one.
    test_advance_clock(350);   // due at 1200, 1300, 1400
    EXPECT_EQ(RecordingWindow::count(w, MSG_TIMER), 4);
    EXPECT_EQ(clock_milliseconds(), 1450u);
    EXPECT_TRUE(kill_timer(w, 3136));
    // The first call removed the timer, so there is none left to kill.
    EXPECT_FALSE(kill_timer(w, 3136));
    test_advance_clock(1000);
    EXPECT_EQ(RecordingWindow::count(w, MSG_TIMER), 4);
    // A destroyed window's timers stop with it.
    set_timer(w, 1, 10);
    destroy_window(w);
    test_advance_clock(100);
    // A period of 10 would have been due ten times in these 100 milliseconds, so an unchanged
    // count shows that the timer is gone.
    EXPECT_EQ(RecordingWindow::count(w, MSG_TIMER), 4);
}

TEST(Window, RealTimersMayKillThemselvesWhileFiring) {
    static WindowHandle w = nullptr;
    // Static because the window procedure is a plain function pointer: its lambda cannot capture,
    // but it can reach static variables.
    static int fired = 0;
    // The initialiser above runs only once per process, so a repeated test needs this reset.
    fired = 0;
    test_start();
    static bool registered =
        register_window_class({"TestOneShot",
                               [](WindowHandle win, unsigned m, uintptr_t wp, intptr_t lp) -> intptr_t {
                                   if (m == MSG_TIMER) {
                                       ++fired;
                                       kill_timer(win, unsigned(wp));   // like a splash window's one-shot timer
                                       // The window goes away inside its own procedure, while the
                                       // timer is still being delivered. The code that fires
                                       // timers must not use it afterwards.
                                       destroy_window(win);
                                       return 0;
                                   }
                                   return default_window_proc(win, m, wp, lp);
                               },
                               0, true});
    (void)registered;
    test_use_real_clock();
    w = create_window("TestOneShot", "", WINDOW_POPUP | WINDOW_VISIBLE, 0, 0, 20, 20, nullptr, 0);
    ASSERT_TRUE(set_timer(w, 3137, 20));
    // The unsigned difference stays right even if the clock wraps around. The bound of 5000
    // milliseconds ends the loop when the timer never fires, and the checks below then fail
    // instead of the test hanging.
    const uint32_t start = clock_milliseconds();
    while (is_window(w) && clock_milliseconds() - start < 5000) test_pump();
    // One more round would deliver a second timer message if one were still waiting, and fired
    // would become 2.
    test_pump();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(is_window(w));
    // Puts the manual clock back, so that later tests do not run on real time.
    test_use_manual_clock(0);
}

TEST(Window, PostedMessagesRunFromTheLoopAndCloseDestroys) {
    WindowHandle w = RecordingWindow::open();
    RecordingWindow::messages.clear();
    // Posting only queues the message, so the count stays 0 until the pump. The send_message below
    // reaches the window before it returns.
    post_message(w, MSG_KEY_DOWN, KEY_ESCAPE, 0);
    EXPECT_EQ(RecordingWindow::count(w, MSG_KEY_DOWN), 0);
    test_pump();
    EXPECT_EQ(RecordingWindow::count(w, MSG_KEY_DOWN), 1);
    // Default handling of close destroys the window after MSG_DESTROY.
    send_message(w, MSG_CLOSE, 0, 0);
    EXPECT_FALSE(is_window(w));
    // The records outlive the window, so its messages can still be looked up by the old handle.
    EXPECT_TRUE(contains_in_order(RecordingWindow::message_ids(w), {MSG_CLOSE, MSG_DESTROY}));
    // Messages to a destroyed window go nowhere.
    EXPECT_EQ(send_message(w, MSG_CLOSE, 0, 0), 0);
}

TEST(Window, KeysArriveAsKeyAndCharacterMessages) {
    WindowHandle w = RecordingWindow::open();
    RecordingWindow::messages.clear();
    test_key(w, 'A');
    EXPECT_TRUE(contains_in_order(RecordingWindow::message_ids(w), {MSG_KEY_DOWN, MSG_CHAR, MSG_KEY_UP}));
    // The first record is the key press, and its wparam holds the key.
    EXPECT_EQ(RecordingWindow::messages.front().wparam, uintptr_t('A'));
    destroy_window(w);
}

TEST(Window, QuitEndsTheMessageLoopWithItsCode) {
    test_start();
    // The quit is posted before the loop starts, so the loop must find it waiting and return its
    // code rather than wait for input.
    post_quit_message(3);
    EXPECT_EQ(run_message_loop(), 3);
}

TEST(Window, UnknownClassesAndRefusedCreationGiveNoWindow) {
    test_start();
    EXPECT_EQ(create_window("NoSuchClass", "", WINDOW_VISIBLE, 0, 0, 10, 10, nullptr, 0), nullptr);
    static bool registered = register_window_class(
        {"TestRefuse",
         [](WindowHandle, unsigned m, uintptr_t, intptr_t) -> intptr_t { return m == MSG_CREATE ? -1 : 0; }, 0, true});
    (void)registered;
    // The procedure answers MSG_CREATE with -1, which refuses the window, so the caller gets null
    // as for an unknown class.
    EXPECT_EQ(create_window("TestRefuse", "", WINDOW_VISIBLE, 0, 0, 10, 10, nullptr, 0), nullptr);
    // The refused window did not free the class name, so a second registration fails even with
    // another procedure.
    EXPECT_FALSE(register_window_class({"TestRefuse", &RecordingWindow::procedure, 0, true}));
}

TEST(ScrollBar, ReportsToItsParentAndKeepsTheThumbWhereTheParentPutsIt) {
    WindowHandle w = RecordingWindow::open(200, 100);
    // The bar lies along the bottom edge: 86 + 14 = 100, the height of the window. The last
    // argument picks a horizontal bar.
    WindowHandle bar = create_scroll_bar(w, 0, 86, 200, 14, false);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(client_rect(bar).bottom, 14);
    set_scroll_range(bar, 0, 9, false);
    set_scroll_position(bar, 3, true);
    EXPECT_EQ(scroll_position(bar), 3);
    EXPECT_EQ(scroll_maximum(bar), 9);

    struct Case {
        unsigned code;
        int position;
    };
    // The position matters only for the thumb row; the other codes carry 0.
    const Case cases[] = {{SCROLL_LINE_UP, 0}, {SCROLL_LINE_DOWN, 0}, {SCROLL_PAGE_UP, 0},       {SCROLL_PAGE_DOWN, 0},
                          {SCROLL_TOP, 0},     {SCROLL_BOTTOM, 0},    {SCROLL_THUMB_POSITION, 7}};
    for (const Case& c : cases) {
        RecordingWindow::messages.clear();
        test_scroll(bar, c.code, c.position);
        std::vector<RecordedMessage> scrolls;
        for (const RecordedMessage& r : RecordingWindow::messages)
            if (r.message == MSG_HSCROLL) scrolls.push_back(r);
        ASSERT_FALSE(scrolls.empty()) << c.code;
        // The parent learns which bar is meant from lparam, which holds the bar's handle.
        EXPECT_EQ(scrolls.front().lparam, reinterpret_cast<intptr_t>(bar));
        if (c.code == SCROLL_THUMB_POSITION) {
            // Dragging reports the thumb on its way, then where it was let go.
            EXPECT_EQ(param_low(scrolls.front().wparam), unsigned(SCROLL_THUMB_TRACK));
            // At least a track message, the final position and the end message. The final position
            // is therefore the second to last entry, with the code in the low half of wparam and
            // the position 7 in the high half.
            ASSERT_GE(scrolls.size(), 3u);
            EXPECT_EQ(param_low(scrolls[scrolls.size() - 2].wparam), c.code);
            EXPECT_EQ(param_high(scrolls[scrolls.size() - 2].wparam), 7u);
        } else {
            EXPECT_EQ(param_low(scrolls.front().wparam), c.code);
        }
        EXPECT_EQ(param_low(scrolls.back().wparam), unsigned(SCROLL_END)) << c.code;
        // The bar only reports. The parent here never calls set_scroll_position in answer, so the
        // thumb is still at 3, even after a drag to 7.
        EXPECT_EQ(scroll_position(bar), 3) << c.code;
    }
    // A vertical bar reports vertical scrolling.
    WindowHandle vertical = create_scroll_bar(w, 186, 0, 14, 86, true);
    RecordingWindow::messages.clear();
    test_scroll(vertical, SCROLL_LINE_DOWN);
    // Two messages: the line step and the SCROLL_END that closes it.
    EXPECT_EQ(RecordingWindow::count(w, MSG_VSCROLL), 2);
    // Children go with their parent.
    destroy_window(w);
    EXPECT_FALSE(is_window(bar));
    EXPECT_FALSE(is_window(vertical));
}

TEST(Cursor, SetCursorReturnsThePreviousOne) {
    test_start();
    CursorHandle arrow = load_system_cursor(CURSOR_ARROW);
    CursorHandle wait = load_system_cursor(CURSOR_WAIT);
    set_cursor(arrow);
    EXPECT_EQ(set_cursor(wait), arrow);
    EXPECT_EQ(test_current_cursor(), wait);
    CursorHandle link = load_cursor_resource(104);
    EXPECT_NE(link, nullptr);
    EXPECT_EQ(load_cursor_resource(9999), nullptr);
    set_cursor(link);
    destroy_cursor(link);   // the shown cursor falls back to the arrow
    // The destroyed handle must not stay behind as the current cursor, so null is reported.
    EXPECT_EQ(test_current_cursor(), nullptr);
    destroy_cursor(wait);   // system cursors stay
    set_cursor(arrow);
}

}   // namespace
