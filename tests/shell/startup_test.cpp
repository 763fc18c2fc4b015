// Start-up as a user meets it: the command line, the splash, the main window.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "platform/dc.h"
#include "shell/startup.h"
#include "tests/shell/shell_fixture.h"

namespace {

using StartupTest = ShellTest;

// The first argument, the program's name, is dropped and the rest are joined with one blank:
// "a.zpk" and "b.zpk" give "a.zpk b.zpk". Blanks are stripped at the front but kept at the end,
// and quotes pass through for the loader to deal with.
TEST(CommandLine, ArgumentsBecomeOneLineWithoutLeadingBlanks) {
    struct Case {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{"zpkmake"}, ""},
        {{"zpkmake", "   "}, ""},
        {{"zpkmake", "  my project.zpk"}, "my project.zpk"},
        {{"zpkmake", "a.zpk", "b.zpk"}, "a.zpk b.zpk"},
        {{"zpkmake", "\"x y.zpk\""}, "\"x y.zpk\""},
        {{"zpkmake", "a.zpk "}, "a.zpk "},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv;
        // The pointers lead into the strings of c.args, which outlive the call; the cast just fits
        // the char** parameter.
        for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
        EXPECT_EQ(command_line_from_arguments(int(argv.size()), argv.data()), c.line) << c.args.size();
    }
}

// "untitled" is the title of a new project, so it shows that nothing was loaded. The files are
// written once and stay for every case, while the tool is started and stopped around each.
TEST_F(StartupTest, CommandLineProjectIsLoadedOrTheEmptyProjectStays) {
    const auto blanks = folder() / "dir with blanks";
    std::filesystem::create_directories(blanks);
    const std::string path = (blanks / "project one.zpk").string();
    const std::string other = (folder() / "other.zpk").string();
    write_project(path, "Loaded");
    write_project(other, "Other");
    struct Case {
        std::string line;
        std::string title;
    } cases[] = {
        {"\"" + path + "\"", "Loaded"},          // quoted, blanks inside
        {path, "Loaded"},                        // the same without quotes
        {"\"" + path, "Loaded"},                 // only a leading quote
        {other + " " + other, "untitled"},       // two paths are one path that does not exist
        {"\"\"" + other + "\"\"", "untitled"},   // only one quote comes off each end
        {"", "untitled"},
        {(folder() / "missing.zpk").string(), "untitled"},
    };
    for (const Case& c : cases) {
        start(c.line);
        ASSERT_NE(app()->document, nullptr);
        EXPECT_EQ(document_title(app()->document.get()), c.title) << c.line;
        stop();
    }
}

TEST_F(StartupTest, CommandLineLongerThanThePathBufferIsRefusedNotCut) {
    // Paths of exactly 255 and 256 characters; both files exist.
    const size_t base = folder().string().size() + std::string("/").size() + std::string("/p.zpk").size();
    // The lengths are unsigned: a base above 255 would wrap the subtraction below into a huge
    // count.
    ASSERT_LT(base, 200u);
    const auto fits = folder() / std::string(255 - base, 'a') / "p.zpk";
    const auto too_long = folder() / std::string(256 - base, 'b') / "p.zpk";
    ASSERT_EQ(fits.string().size(), 255u);
    ASSERT_EQ(too_long.string().size(), 256u);
    // Both projects really exist, so the longer one can fail to load only for its length, not for
    // a missing file.
    for (const auto& p : {fits, too_long}) {
        std::filesystem::create_directories(p.parent_path());
        write_project(p, "Long");
    }
    start(fits.string());
    EXPECT_EQ(document_title(app()->document.get()), "Long");
    stop();
    start(too_long.string());
    EXPECT_EQ(document_title(app()->document.get()), "untitled");
    stop();
    // The quotes count too: the 255-character path in quotes no longer fits.
    start("\"" + fits.string() + "\"");
    // 255 characters and two quotes make 257, so the length is checked before the quotes come off.
    EXPECT_EQ(document_title(app()->document.get()), "untitled");
}

TEST_F(StartupTest, MainWindowHasItsTitlePlaceAndSize) {
    start();
    WindowHandle main = main_window();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(window_title(main), "Qor Varnelio v1.0.7a");
    const Rect outer = window_rect(main);
    EXPECT_EQ(outer.left, 200);
    EXPECT_EQ(outer.top, 100);
    // The 600 by 400 is the area inside the frame, and the pane takes its size from it; the 200,
    // 100 position is that of the outer corner.
    const Rect client = client_rect(main);
    EXPECT_EQ(client.right, 600);
    EXPECT_EQ(client.bottom, 400);
    EXPECT_EQ(main_pane()->width, 600u);
    EXPECT_EQ(main_pane()->height, 400u);
    EXPECT_EQ(main_pane()->left, 200);
    EXPECT_EQ(main_pane()->top, 100);
    EXPECT_NE(app()->link_cursor, nullptr);
    EXPECT_NE(app()->arrow_cursor, app()->wait_cursor);
}

TEST_F(StartupTest, SplashShowsItsPictureAndClosesAfterTwoSeconds) {
    start();
    ASSERT_NE(app()->panes[PANE_SPLASH], nullptr);
    // Copied now because the pane that holds the handle is gone after two seconds, and the handle
    // is still asked about then.
    WindowHandle splash = app()->panes[PANE_SPLASH]->window;
    int width = 0, height = 0;
    const std::vector<uint8_t> pixels = test_pixels(splash, &width, &height);
    EXPECT_EQ(width, 351);
    EXPECT_EQ(height, 64);
    // Counts distinct colours, four bytes to a pixel with the fourth ignored: bytes 1, 2, 3 become
    // 0x030201. A window merely filled with its background would give very few.
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
        colours.insert(uint32_t(pixels[i]) | uint32_t(pixels[i + 1]) << 8 | uint32_t(pixels[i + 2]) << 16);
    EXPECT_GT(colours.size(), 8u) << "the splash picture was not drawn";

    // The main window takes clicks while the splash is up.
    test_click(main_window(), tab_x(), tab_y(3));
    EXPECT_EQ(app()->current_tab, 3u);

    // The clock moves only when told, so the limit is tested to the millisecond: open at 1999,
    // closed at 2000.
    test_advance_clock(1999);
    EXPECT_TRUE(is_window(splash));
    test_advance_clock(1);
    EXPECT_FALSE(is_window(splash));
    EXPECT_EQ(app()->panes[PANE_SPLASH], nullptr);
    EXPECT_TRUE(is_window(main_window()));
}

TEST_F(StartupTest, PaletteIsMadeOnlyOnAnEightBitDisplay) {
    for (int depth : {32, 8}) {
        // Set before start, because the panes take their depth and decide on a palette while the
        // tool starts.
        set_simulated_display_depth(depth);
        start();
        ASSERT_NE(main_pane(), nullptr);
        EXPECT_EQ(main_pane()->bits_per_pixel, depth);
        EXPECT_EQ(main_pane()->palette != nullptr, depth == 8);
        ASSERT_NE(app()->panes[PANE_SPLASH], nullptr);
        EXPECT_EQ(app()->panes[PANE_SPLASH]->palette != nullptr, depth == 8);
        stop();
    }
    // The loop ends with 8 bits set, so 32 is put back for whatever runs next.
    set_simulated_display_depth(32);
}

TEST_F(StartupTest, ReleasingTheMainWindowStateTwiceIsHarmless) {
    start();
    release_main_window_state(app());
    EXPECT_EQ(app()->document, nullptr);
    EXPECT_TRUE(app()->buttons.empty());
    EXPECT_EQ(main_pane(), nullptr);
    // The second call finds the document, buttons and main pane already gone and must cope with
    // that. The window itself can still be destroyed by stop, through the handle the fixture
    // remembered.
    release_main_window_state(app());
    EXPECT_EQ(main_pane(), nullptr);
}

}   // namespace
