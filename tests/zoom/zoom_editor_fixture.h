#pragma once
// The tool with the panels, the hotlink editor and the zoom editor connected, on the Animation
// tab, and the user's ways through the zoom editor: Add Frame, Import Image File, drags and the
// answers of its two dialogs.
#include <string>
#include <vector>

#include "resources/dialogs/zoom_frames_ids.h"
#include "resources/dialogs/zoom_sizes_ids.h"
#include "tests/shell/shell_fixture.h"
#include "zoom/zoom_editor_state.h"

// The editor's client area and the centres of its buttons.
constexpr int ZOOM_CLIENT_WIDTH = 500, ZOOM_CLIENT_HEIGHT = 400;
constexpr int IMPORT_X = 166, DELETE_X = 333, TOP_BUTTON_Y = 24;
constexpr int OK_X = ZOOM_CLIENT_WIDTH - 89, CANCEL_X = ZOOM_CLIENT_WIDTH - 29, SCALE_X = 34,
              BOTTOM_BUTTON_Y = ZOOM_CLIENT_HEIGHT - 14;
// "Enter Zoom Frames" and "Set Zoom Image Sizes" controls, by the short names the tests use.
constexpr int FRAMES_FIELD = zoom_frames_ids::FIELD, LINEAR = zoom_frames_ids::LINEAR,
              GEOMETRIC = zoom_frames_ids::GEOMETRIC, TRIGONOMETRIC = zoom_frames_ids::TRIGONOMETRIC,
              LEVEL_FIELD = zoom_frames_ids::LEVEL_FIELD;
constexpr int LARGEST = zoom_sizes_ids::LARGEST, SMALLEST = zoom_sizes_ids::SMALLEST, APPLET = zoom_sizes_ids::APPLET,
              ORIGINAL = zoom_sizes_ids::ORIGINAL, ARBITRARY = zoom_sizes_ids::ARBITRARY,
              NO_RESIZE = zoom_sizes_ids::NO_RESIZE;
constexpr int WIDTH_FIELD = zoom_sizes_ids::WIDTH, HEIGHT_FIELD = zoom_sizes_ids::HEIGHT;

class ZoomEditorTest : public ShellTest {
protected:
    void TearDown() override;

    void start_tool();
    // Add Frame, then "Create Zoom Sequence(s)" and OK in Add/Create Animation Frames.
    void open_through_add_frame();
    WindowHandle editor() const;
    ZoomEditorState& zoom() const { return zoom_state(app()); }
    Document* doc() const { return app()->document.get(); }

    // A JPEG in the test's folder: one colour, or (colour false) a pattern whose pixels differ.
    std::string solid_jpeg(const std::string& name, uint32_t width, uint32_t height, uint8_t red, uint8_t green,
                           uint8_t blue);
    std::string pattern_jpeg(const std::string& name, uint32_t width, uint32_t height);
    // Import Image File with the file dialog answered.
    void import(const std::string& path);
    // "100 %" (or "Fit" again) below the view of a picture larger than it.
    void switch_scale();
    void click_editor(int x, int y);
    void drag(int x0, int y0, int x1, int y1);
    // The next "Enter Zoom Frames" gets the typed frames (none: left as shown), the progression
    // button (0: left) and OK, or Cancel when `confirm` is false.
    static void answer_frames(const std::string& frames, int progression_button, bool confirm = true);
    // The next "Set Zoom Image Sizes" gets the choice (with the typed size for ARBITRARY) and OK.
    static void answer_sizes(int choice, const std::string& width = "", const std::string& height = "");
    // A drag answered by "Enter Zoom Frames" as given.
    void draw_rectangle(int x0, int y0, int x1, int y1, const std::string& frames = "", int progression_button = 0);
    // The scroll bar window of the editor with that id, or null.
    WindowHandle scroll_bar(uint32_t id) const;
    // Modal dialogs and message boxes the tool brought up since the last clear.
    static int prompts_of(TestPrompt::Kind kind);
    static std::string last_message();
};

// The tool started and the editor opened through Add Frame, with no prompt recorded yet.
class ZoomEditorWindowTest : public ZoomEditorTest {
protected:
    void SetUp() override {
        ZoomEditorTest::SetUp();
        start_tool();
        open_through_add_frame();
        ASSERT_NE(editor(), nullptr);
        test_clear_prompts();
    }
};
