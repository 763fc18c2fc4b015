// Keyboard keys with their modifiers, the mouse wheel, and files dropped on a window.
#include <gtest/gtest.h>

#include <algorithm>

#include "recording_window.h"

namespace {

// The tests here feed simulated keys, wheel turns and file drops to a window and check the
// messages that its procedure receives. Keys and wheel turns are read from the shared log in
// RecordingWindow, which this helper narrows to one window and a set of message kinds, in order of
// arrival and as copies that survive a later clearing of the log. Drops need a window class of
// their own, because their paths have to be copied out while the message is being handled. Both
// logs are static or global, so a test clears them before the input it wants to count.
std::vector<RecordedMessage> of_kind(WindowHandle w, std::initializer_list<unsigned> kinds) {
    std::vector<RecordedMessage> out;
    for (const RecordedMessage& r : RecordingWindow::messages)
        if (r.window == w && std::find(kinds.begin(), kinds.end(), r.message) != kinds.end()) out.push_back(r);
    return out;
}

// Every case must give one key down and then one key up, both with the same code and modifiers.
// Only keys that type also give a character: shifted A does, C with Control does not.
TEST(Input, KeysCarryTheirCodeAndTheModifiersHeld) {
    WindowHandle w = RecordingWindow::open();
    struct Case {
        unsigned key, modifiers;
        bool types;   // a character message follows
    } cases[] = {
        {KEY_LEFT, 0, false},
        {KEY_RIGHT, MOUSE_CONTROL, false},
        {KEY_DELETE, 0, false},
        {KEY_HOME, MOUSE_SHIFT, false},
        {KEY_PAGE_DOWN, 0, false},
        {'A', MOUSE_SHIFT, true},
        {'7', 0, true},
        {'C', MOUSE_CONTROL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Drops the messages of opening the window and of the previous case, so the counts below
        // belong to this key alone.
        RecordingWindow::messages.clear();
        test_key(w, c.key, c.modifiers);
        const auto keys = of_kind(w, {MSG_KEY_DOWN, MSG_KEY_UP});
        // Stops the test here on a wrong count, since the next lines index both entries.
        ASSERT_EQ(keys.size(), 2u);
        EXPECT_EQ(keys[0].message, unsigned(MSG_KEY_DOWN));
        EXPECT_EQ(keys[1].message, unsigned(MSG_KEY_UP));
        for (const RecordedMessage& k : keys) {
            EXPECT_EQ(k.wparam, c.key);
            // The mask ignores whatever else lparam carries and compares the two modifier bits
            // only.
            EXPECT_EQ(unsigned(k.lparam) & (MOUSE_SHIFT | MOUSE_CONTROL), c.modifiers);
        }
        EXPECT_EQ(of_kind(w, {MSG_CHAR}).size(), c.types ? 1u : 0u) << "arrows share codes with punctuation";
    }
    destroy_window(w);
}

TEST(Input, TheWheelArrivesWithItsSignedDeltaAndThePoint) {
    WindowHandle w = RecordingWindow::open();
    RecordingWindow::messages.clear();
    test_wheel(w, 30, 40, WHEEL_NOTCH);
    test_wheel(w, 31, 41, -2 * WHEEL_NOTCH);
    // The last argument makes the turn horizontal, which arrives as a different message with the
    // same layout.
    test_wheel(w, 32, 42, -WHEEL_NOTCH, true);
    const auto wheels = of_kind(w, {MSG_MOUSE_WHEEL, MSG_MOUSE_HWHEEL});
    ASSERT_EQ(wheels.size(), 3u);
    const struct {
        // One notch is 120, so two notches backwards are -240. The sign has to survive being
        // packed into wparam.
        unsigned message;
        int delta, x, y;
    } expected[] = {{MSG_MOUSE_WHEEL, 120, 30, 40}, {MSG_MOUSE_WHEEL, -240, 31, 41}, {MSG_MOUSE_HWHEEL, -120, 32, 42}};
    for (size_t i = 0; i < wheels.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(wheels[i].message, expected[i].message);
        // The delta shares wparam with other data and is unpacked by param_y; the point is in
        // lparam.
        EXPECT_EQ(param_y(wheels[i].wparam), expected[i].delta);
        EXPECT_EQ(param_x(uintptr_t(wheels[i].lparam)), expected[i].x);
        EXPECT_EQ(param_y(uintptr_t(wheels[i].lparam)), expected[i].y);
    }
    destroy_window(w);
}

// Each drop message's paths and point, copied while the message ran.
struct Drop {
    std::vector<std::string> paths;
    int x, y;
};
// The window procedure is a plain function and cannot return what it saw to the test, so it leaves
// it here.
std::vector<Drop> g_drops;

intptr_t dropping_window(WindowHandle w, unsigned m, uintptr_t wp, intptr_t lp) {
    if (m == MSG_DROP_FILES) {
        // For this message wparam is a pointer to the dropped files. The paths are copied into
        // g_drops, so the test does not depend on how long that object lives.
        const auto* dropped = reinterpret_cast<const DroppedFiles*>(wp);
        g_drops.push_back({dropped->paths, param_x(uintptr_t(lp)), param_y(uintptr_t(lp))});
        // Answered here and not passed on, so drops do not show up in RecordingWindow::messages.
        return 0;
    }
    // Everything else is recorded, painted and answered as for the ordinary test window.
    return RecordingWindow::procedure(w, m, wp, lp);
}

TEST(Input, DroppedLocalFilesArriveAsOneMessageWithTheirPaths) {
    // Called for what it does besides opening a window: it starts the driver and resets the shared
    // state that dropping_window falls back on.
    RecordingWindow::open();
    // Being static, the registration runs once per process even if the test is repeated.
    static const bool registered = register_window_class({"TestDrop", &dropping_window, 0, true});
    (void)registered;
    WindowHandle w = create_window("TestDrop", "", WINDOW_OVERLAPPED | WINDOW_VISIBLE, 10, 10, 200, 100, nullptr, 0);
    test_pump();
    g_drops.clear();
    EXPECT_FALSE(test_drop_files(w, 5, 5, {"/tmp/a.jpg"})) << "not accepting drops yet";
    // Accepting is a switch on each window, off after creation; it is turned off again below to
    // show that refusal returns.
    accept_dropped_files(w, true);
    EXPECT_TRUE(test_drop_files(w, 50, 60, {"/tmp/a.jpg", "/tmp/folder with space/b.GIF"}));
    // Only local files count: a web address alone is refused, beside files it is left out.
    EXPECT_FALSE(test_drop_files(w, 5, 5, {"https://example.com/c.jpg"}));
    EXPECT_TRUE(test_drop_files(w, 7, 8, {"https://example.com/c.jpg", "/tmp/d.zpk"}));
    accept_dropped_files(w, false);
    EXPECT_FALSE(test_drop_files(w, 5, 5, {"/tmp/e.jpg"}));
    // Of the five attempts only the two accepted ones may reach the procedure; a refused drop
    // sends no message.
    ASSERT_EQ(g_drops.size(), 2u);
    EXPECT_EQ(g_drops[0].paths, (std::vector<std::string>{"/tmp/a.jpg", "/tmp/folder with space/b.GIF"}));
    EXPECT_EQ(g_drops[0].x, 50);
    EXPECT_EQ(g_drops[0].y, 60);
    // The web address was dropped from the list before the message was sent, leaving the one local
    // path.
    EXPECT_EQ(g_drops[1].paths, std::vector<std::string>{"/tmp/d.zpk"});
    destroy_window(w);
}

}   // namespace
