// The whole road through the zoom editor: Add Frame, a picture, rectangles, the two dialogs, OK,
// the new tracks in the grid, and the same frames as `zpk zoom` makes; and Cancel in the progress
// window and in the size dialog, which leave the project as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "imaging/jpeg_codec.h"
#include "imaging/raster_scale.h"
#include "model/animation_settings.h"
#include "model/document.h"
#include "model/file_read.h"
#include "model/media.h"
#include "model/project_file.h"
#include "platform/common_dialogs.h"
#include "platform/dialog.h"
#include "platform/test_driver.h"
#include "platform/window.h"
#include "shell/buttons.h"
#include "shell/command_ids.h"
#include "tests/support/project_bytes.h"
#include "tests/zoom/zoom_editor_fixture.h"
#include "tests/zoom/zoom_fixtures.h"
#include "zoom/zoom_editor.h"

namespace {

// Copies the bytes of the animation's frame record, or gives an empty list if there is none, so
// that two projects can be compared.
std::vector<uint8_t> frame_list(Document* doc) {
    const MediaRecord* record = media_find(doc, SUBTYPE_DATA, MEDIA_ANIMATION);
    return record ? media_data_bytes(*record) : std::vector<uint8_t>{};
}

// Starts each test with a 400 x 300 picture already imported into the open editor. The tests then
// draw rectangles, queue the answers to the dialogs and click OK, and look at both the editor
// state and the document.
class ZoomScenarioTest : public ZoomEditorWindowTest {
protected:
    void SetUp() override {
        ZoomEditorWindowTest::SetUp();
        source_path = pattern_jpeg("photo.jpg", 400, 300);   // the view is (50, 50)-(450, 350)
        import(source_path);
        // A fatal failure here makes the test framework skip the test body, which could do nothing
        // without a picture.
        ASSERT_NE(zoom_source_picture(app()), nullptr);
    }
    // Two rectangles: (50, 50)-(150, 125) with 1 linear image, (200, 100)-(360, 220) with 0 typed
    // (which OK shows held to 1, and a second OK takes) geometric; one drag between them too small
    // to count.
    void draw_scenario_rectangles() {
        // Window positions are 50 ahead of the picture, so 100 to 200 across becomes 50 to 150.
        // The height follows from the width at the picture's 4:3, not from the mouse: 100 wide
        // gives 75 high and a bottom edge of 125.
        draw_rectangle(100, 100, 200, 120, "1", LINEAR);
        drag(300, 300, 303, 301);
        // Queued before the drag, because the dialog is modal and opens while the drag is still
        // being handled.
        test_answer_modal_dialog([](WindowHandle dialog) {
            test_type_into(dialog, FRAMES_FIELD, "0");
            test_click_item(dialog, GEOMETRIC);
            test_click_item(dialog, ID_OK);
            test_click_item(dialog, ID_OK);
        });
        drag(250, 150, 410, 200);
        // In a helper this assertion ends just the helper; the calling test goes on.
        ASSERT_EQ(zoom().rectangles.size(), 2u);
    }
    std::string source_path;
};

TEST_F(ZoomScenarioTest, OkMakesOneTrackPerRectangleAsZpkZoomDoes) {
    draw_scenario_rectangles();
    EXPECT_EQ(zoom().rectangles[1].left, 200u);
    EXPECT_EQ(zoom().rectangles[1].top, 100u);
    EXPECT_EQ(zoom().rectangles[1].right, 360u);
    // The drag is 160 wide, so the height becomes 120 and the bottom edge 100 + 120 = 220,
    // although the mouse stopped at 150 in the picture.
    EXPECT_EQ(zoom().rectangles[1].bottom, 220u);
    EXPECT_EQ(zoom().rectangles[1].frames, 1u) << "0 typed becomes 1";
    EXPECT_EQ(zoom().rectangles[1].progression, 1u);
    test_save_png(editor(), ZOOM_SCREENSHOT_DIR "/zoom_editor.png");
    // Saved before the run, so that zpk can start from the same project. The bytes kept below are
    // the state that undo has to bring back.
    const std::string before = (folder() / "before.zpk").string();
    ASSERT_EQ(project_save(doc(), before.c_str()), 0);
    std::vector<uint8_t> before_bytes;
    ASSERT_EQ(project_save_bytes(doc(), before_bytes), 0);

    // The size has to be queued first: the click on OK opens the modal size dialog and returns
    // after the run.
    answer_sizes(ARBITRARY, "200", "150");
    click_editor(OK_X, BOTTOM_BUTTON_Y);
    EXPECT_EQ(editor(), nullptr) << "OK closes the editor";

    // Two tracks of K = 3 frames (the whole picture, one step, the rectangle), all 200 x 150.
    ASSERT_EQ(frame_total(doc(), MEDIA_ANIMATION), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const std::span<const uint8_t> entry = frame_get(doc(), MEDIA_ANIMATION, i);
        EXPECT_EQ(frame_tag(entry), uint32_t(i / 3)) << "the tag is the rectangle's index";
        Raster frame;
        const std::span<const uint8_t> image = frame_image(entry);
        ASSERT_EQ(decode_jpeg(image.data(), image.size(), &frame), 0);
        EXPECT_EQ(frame.width, 200u);
        EXPECT_EQ(frame.height, 150u) << "no 50 x 50 pad: both tracks are 3 long";
    }
    const AnimationLayout layout = layout_of(doc(), MEDIA_ANIMATION);
    EXPECT_EQ(layout.image_count, 6u);
    EXPECT_EQ(layout.mode, LAYOUT_FIXED_TRACKS);
    EXPECT_EQ(layout.tracks, 2);
    EXPECT_EQ(layout.columns, 3);

    // Frame 0 is the whole picture resized and encoded at the rectangle's level.
    Raster source, resized;
    std::vector<uint8_t> source_bytes;
    ASSERT_EQ(read_whole_file(source_path.c_str(), source_bytes), 0);
    ASSERT_EQ(decode_jpeg(source_bytes.data(), source_bytes.size(), &source), 0);
    // Repeats the work by hand from the file on disk. The comparison is byte for byte, so the
    // size, the level of 75 and the two encoder switches must be the same as in the run.
    ASSERT_EQ(raster_resize(&source, &resized, 200, 150), 0);
    uint8_t* expected = nullptr;
    uint32_t expected_length = 0;
    ASSERT_EQ(encode_jpeg(&resized, &expected, &expected_length, 75, true, false), 0);
    const std::span<const uint8_t> first = frame_image(frame_get(doc(), MEDIA_ANIMATION, 0));
    EXPECT_TRUE(std::equal(first.begin(), first.end(), expected, expected + expected_length));
    // encode_jpeg hands over a buffer that the caller has to free.
    std::free(expected);

    // The grid shows the new tracks.
    EXPECT_NE(find_pane_button(app(), PANE_MAIN, CMD_FIRST_FRAME_CELL + 5), nullptr);

    // zpk zoom with the same rectangles gives the same project.
    const std::string command = std::string("'" ZPK_PATH "' zoom '") + before + "' '" + source_path +
                                "' --rect 50,50,100,75:1:linear:75 --rect 200,100,160,120:1:geometric:75" +
                                " --size 200x150 > /dev/null";
    // zpk takes left, top, width and height, so the first rectangle is 50,50,100,75 here and not
    // its corners. It writes its result back into the project file it is given, which is why the
    // same path is loaded next.
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto by_zpk = project_load(before.c_str());
    ASSERT_NE(by_zpk, nullptr);
    // Compared before the whole project, so that a failure tells whether the frames differ or
    // something around them.
    EXPECT_EQ(frame_list(by_zpk.get()), frame_list(doc()));
    std::vector<uint8_t> gui_bytes, zpk_bytes;
    ASSERT_EQ(project_save_bytes(doc(), gui_bytes), 0);
    ASSERT_EQ(project_save_bytes(by_zpk.get(), zpk_bytes), 0);
    EXPECT_EQ(gui_bytes, zpk_bytes) << "the layout and the transition too";

    // Saved and opened again, the tracks are all there.
    const std::string saved = (folder() / "saved.zpk").string();
    ASSERT_EQ(project_save(doc(), saved.c_str()), 0);
    auto reopened = project_load(saved.c_str());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(frame_list(reopened.get()), frame_list(doc()));
    EXPECT_EQ(layout_of(reopened.get(), MEDIA_ANIMATION).tracks, 2);

    // The whole generation is one step to undo and redo.
    std::vector<uint8_t> undone, redone;
    // One undo must go back past the frames, the layout and the transition together; an extra undo
    // step in the run would leave the bytes different from before_bytes.
    test_key(main_window(), 'Z', MOUSE_CONTROL);
    ASSERT_EQ(project_save_bytes(doc(), undone), 0);
    EXPECT_EQ(undone, before_bytes);
    test_key(main_window(), 'Z', MOUSE_CONTROL | MOUSE_SHIFT);
    ASSERT_EQ(project_save_bytes(doc(), redone), 0);
    EXPECT_EQ(redone, gui_bytes);
}

TEST_F(ZoomScenarioTest, CancelInTheProgressWindowLeavesTheProjectAsItWas) {
    draw_scenario_rectangles();
    const std::vector<uint8_t> before = saved_bytes(doc());
    // Clears earlier prompts, so the count below covers this run alone.
    test_clear_prompts();
    test_cancel_progress_at(2);
    answer_sizes(LARGEST);
    click_editor(OK_X, BOTTOM_BUTTON_Y);
    EXPECT_EQ(saved_bytes(doc()), before);
    ASSERT_NE(editor(), nullptr) << "the editor stays open";
    EXPECT_EQ(zoom().rectangles.size(), 2u) << "with its rectangles";
    EXPECT_EQ(prompts_of(TestPrompt::MessageBox), 0) << "the user's own Cancel needs no message";
    // The flag has to be down again after a cancel, since the same editor is used for a second run
    // below.
    EXPECT_FALSE(zoom().zoom_generating);

    // Switches the cancelling off, so the second run from the same rectangles reaches its end: 2
    // tracks of 3 frames.
    test_cancel_progress_at(-1);
    answer_sizes(LARGEST);
    click_editor(OK_X, BOTTOM_BUTTON_Y);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(frame_total(doc(), MEDIA_ANIMATION), 6);
}

TEST_F(ZoomScenarioTest, TheSizeDialogNamesEachSizeAndCancelChangesNothing) {
    draw_scenario_rectangles();
    info_set_applet_size(doc(), 0, 0);   // as a loaded file may hold it
    // Taken after the applet size was set to 0, so the dialog may show 1 by 1 but must not write
    // it back.
    const std::vector<uint8_t> before = saved_bytes(doc());
    std::map<int, std::string> labels;
    std::map<int, bool> enabled_before, enabled_after;
    std::string shown_width, shown_height;
    // The texts and states are copied out while the dialog is open, as its items can't be asked
    // once it has closed. The captured locals are still alive then, because the click below runs
    // the dialog before it returns.
    test_answer_modal_dialog([&](WindowHandle dialog) {
        for (int id : {LARGEST, SMALLEST, APPLET, ORIGINAL}) labels[id] = dialog_item_text(dialog, id);
        for (int id : {WIDTH_FIELD, HEIGHT_FIELD}) enabled_before[id] = dialog_item_enabled(dialog, id);
        shown_width = dialog_item_text(dialog, WIDTH_FIELD);
        shown_height = dialog_item_text(dialog, HEIGHT_FIELD);
        EXPECT_TRUE(dialog_button_checked(dialog, LARGEST));
        test_click_item(dialog, ARBITRARY);
        // Read again after the click on the arbitrary size, which is what has to open the two
        // fields for typing.
        for (int id : {WIDTH_FIELD, HEIGHT_FIELD}) enabled_after[id] = dialog_item_enabled(dialog, id);
        test_click_item(dialog, ID_CANCEL);
    });
    click_editor(OK_X, BOTTOM_BUTTON_Y);
    EXPECT_EQ(labels[LARGEST], "Resize all to largest zoom rectangle (160 by 120)");
    EXPECT_EQ(labels[SMALLEST], "Resize all to smallest zoom rectangle (100 by 75)");
    EXPECT_EQ(labels[APPLET], "Resize all to applet window size (1 by 1)") << "an applet side of 0 counts as 1";
    EXPECT_EQ(labels[ORIGINAL], "Resize all to original image size (400 by 300)");
    EXPECT_EQ(shown_width, "160") << "the arbitrary size starts at the largest rectangle's";
    EXPECT_EQ(shown_height, "120");
    EXPECT_FALSE(enabled_before[WIDTH_FIELD]);
    EXPECT_FALSE(enabled_before[HEIGHT_FIELD]);
    EXPECT_TRUE(enabled_after[WIDTH_FIELD]);
    EXPECT_TRUE(enabled_after[HEIGHT_FIELD]);
    ASSERT_NE(editor(), nullptr) << "Cancel leaves the editor open";
    EXPECT_EQ(zoom().rectangles.size(), 2u);
    EXPECT_EQ(saved_bytes(doc()), before);

    // Typed sides are held to 1..9999: 0 x 10000 makes 1 x 9999 images.
    answer_sizes(ARBITRARY, "0", "10000");
    click_editor(OK_X, BOTTOM_BUTTON_Y);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(zoom().zoom_target_width, 1u);
    EXPECT_EQ(zoom().zoom_target_height, 9999u);
    Raster frame;
    // Frame 4 is the middle step of the second track, so the typed size has to reach computed
    // steps and later rectangles too.
    const std::span<const uint8_t> image = frame_image(frame_get(doc(), MEDIA_ANIMATION, 4));
    ASSERT_EQ(decode_jpeg(image.data(), image.size(), &frame), 0);
    EXPECT_EQ(frame.width, 1u);
    EXPECT_EQ(frame.height, 9999u);
}

TEST_F(ZoomScenarioTest, OnAnAnimationWithFramesOkAsksBeforeLayingItOutAgain) {
    // A first run on the empty animation asks nothing: one track of 3 frames.
    test_clear_prompts();
    draw_rectangle(100, 100, 200, 120, "1", LINEAR);
    answer_sizes(ARBITRARY, "40", "30");
    click_editor(OK_X, BOTTOM_BUTTON_Y);
    ASSERT_EQ(frame_total(doc(), MEDIA_ANIMATION), 3);
    EXPECT_EQ(prompts_of(TestPrompt::MessageBox), 0) << "nothing to move, nothing to ask";

    // Two more rectangles of 3 steps: 3 + 6 frames in 2 tracks of 4 columns, one frame past them.
    open_through_add_frame();
    import(source_path);
    // The first run closed the editor, so it was opened and given the picture again, and its
    // rectangles have to be drawn anew.
    draw_rectangle(100, 100, 200, 120, "1", LINEAR);
    draw_rectangle(250, 150, 410, 200, "1", LINEAR);
    const std::vector<uint8_t> before = saved_bytes(doc());
    // 3 old and 6 new frames make 9; in 2 tracks that is 4 columns, with 9 - 8 = 1 frame left
    // over.
    const std::string question =
        "The animation already has 3 frames. It will be laid out again as one track per zoom rectangle: 2 tracks by "
        "4 columns, and the existing frames move into that grid; 1 frame falls past its last column. Make the zoom "
        "sequences?";
    // Cancel has to count as No, so both answers go through the same checks. The loop can click OK
    // twice because the editor stays open with its rectangles.
    for (const int answer : {ANSWER_NO, ANSWER_CANCEL}) {
        test_clear_prompts();
        test_answer_message_box(answer);
        click_editor(OK_X, BOTTOM_BUTTON_Y);
        ASSERT_EQ(prompts_of(TestPrompt::MessageBox), 1);
        // The assertion on the count comes first, since front() needs a prompt to be there.
        EXPECT_EQ(test_prompts().front().text, question);
        EXPECT_EQ(test_prompts().front().box_kind, MESSAGE_BOX_YES_NO);
        EXPECT_EQ(prompts_of(TestPrompt::ModalDialog), 0) << "no size is asked after No";
        EXPECT_EQ(saved_bytes(doc()), before) << "No changes nothing";
        ASSERT_NE(editor(), nullptr) << "the editor stays open";
        EXPECT_EQ(zoom().rectangles.size(), 2u) << "with its rectangles";
    }

    // Yes leads on to the size dialog, so both answers must be waiting before the click.
    test_answer_message_box(ANSWER_YES);
    answer_sizes(ARBITRARY, "40", "30");
    click_editor(OK_X, BOTTOM_BUTTON_Y);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(frame_total(doc(), MEDIA_ANIMATION), 9);
    const AnimationLayout layout = layout_of(doc(), MEDIA_ANIMATION);
    EXPECT_EQ(layout.tracks, 2);
    EXPECT_EQ(layout.columns, 4) << "the layout the question named";
}

// With no rectangles OK acts like a plain close: no size dialog, and the saved bytes stay as they
// were.
TEST_F(ZoomScenarioTest, OkWithoutRectanglesClosesTheEditorAndChangesNothing) {
    const std::vector<uint8_t> before = saved_bytes(doc());
    test_clear_prompts();
    click_editor(OK_X, BOTTOM_BUTTON_Y);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(prompts_of(TestPrompt::ModalDialog), 0) << "no size is asked for nothing";
    EXPECT_EQ(saved_bytes(doc()), before);
}

}   // namespace
