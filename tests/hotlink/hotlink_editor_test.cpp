// The Hot Link Editor as a user works it: drawing, selecting, deleting, OK, Cancel, the close box,
// and what the main window may do meanwhile.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "hotlink/hotlink_edit.h"
#include "model/animation_settings.h"
#include "model/hotlinks.h"
#include "model/media.h"
#include "model/project_file.h"
#include "platform/common_dialogs.h"
#include "platform/settings.h"
#include "platform/test_driver.h"
#include "platform/window.h"
#include "shell/buttons.h"
#include "shell/command_ids.h"
#include "shell/window_geometry.h"
#include "tests/hotlink/hotlink_editor_fixture.h"
#include "tests/support/main_window_buttons.h"

namespace {

// In ten-thousandths of the picture, which is 200 × 160 from row 5: left 1000 gives 20, top 5 + 16
// = 21, right 6000 gives 120, bottom 5 + 96 = 101.
constexpr HotlinkRect QUARTER{1000, 1000, 5000, 5000};   // drawn from (20, 21) to (120, 101)
constexpr int TRACKS_FIELD = 1000;

HotlinkAction file_action(const char* name) { return hotlink_action_file(name); }

// Runs zpk with the arguments (each quoted); its output, or "exit N" when it failed.
std::string run_zpk(const std::vector<std::string>& arguments, const std::filesystem::path& output) {
    std::string command = "'" ZPK_PATH "'";
    for (const std::string& a : arguments) command += " '" + a + "'";
    // std::system returns when the command has ended, so the output is complete before it is read.
    // The redirection empties the file first, which lets calls share one output path.
    const int status = std::system((command + " > '" + output.string() + "'").c_str());
    if (status != 0) return "exit " + std::to_string(status);
    std::ifstream in(output);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Follows a rectangle from the drag to the selected hotlink with its dialog, area button and red
// frame, and checks that the project itself has not changed yet.
TEST_F(HotlinkEditorTest, DrawingOnAFrameMakesAHotlinkOnTheWorkingCopyOnly) {
    start_on_project(12, 3, 4);
    open_editor(5);
    EXPECT_EQ(window_title(editor()), "Hot Link Editor");
    const Rect client = client_rect(editor());
    // The pixel positions and button centres used from here on hold only for this client size, so
    // another size ends the test.
    ASSERT_EQ(client.right, EDITOR_WIDTH);
    ASSERT_EQ(client.bottom, EDITOR_HEIGHT);
    EXPECT_EQ(find_pane_button(app(), PANE_HOTLINK, CMD_DELETE_HOTLINK), nullptr) << "no hotlink, no Delete";

    // Dragged from the bottom right to the top left: the area below must still come out with left
    // before right and top before bottom.
    drag(120, 101, 20, 21);
    const std::vector<uint32_t> drawn = hotlinks_on(working_copy(), 5);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(hotlinks_on(doc(), 5).empty()) << "nothing reaches the project before OK";
    EXPECT_EQ(hotlink_state(app()).selected_hotlink, drawn[0]);
    EXPECT_NE(properties(), nullptr) << "a drawn rectangle opens Hotlink Properties";
    const Button* area = find_pane_button(app(), PANE_HOTLINK, CMD_FIRST_HOTLINK_AREA);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ((PixelRect{area->left, area->top, area->right, area->bottom}), (PixelRect{20, 21, 120, 101}));
    EXPECT_NE(find_pane_button(app(), PANE_HOTLINK, CMD_DELETE_HOTLINK), nullptr);
    EXPECT_EQ(test_pixel(editor(), 20, 50), rgb(255, 0, 0)) << "the red frame";
    EXPECT_EQ(test_pixel(editor(), 18, 50), rgb(255, 0, 0)) << "the selected hotlink's thick frame";
    test_save_png(editor(), HOTLINK_SCREENSHOT_DIR "/hotlink_editor.png");

    // Too small a drag makes nothing.
    test_click_item(properties(), ID_OK);
    // This drag is 10 pixels high but has no width. The dialog of the first rectangle was
    // confirmed before it, so an open one afterwards could only come from this drag.
    drag(150, 150, 150, 160);
    EXPECT_EQ(hotlinks_on(working_copy(), 5).size(), 1u);
    EXPECT_EQ(properties(), nullptr);
}

TEST_F(HotlinkEditorTest, TheEditorReopensWhereItWasMoved) {
    start_on_project(2, 1, 2);
    open_editor(0);
    const Rect first = window_rect(editor());
    EXPECT_EQ(first.left, 100) << "a first opening at (100, 100)";
    EXPECT_EQ(first.top, 100);
    move_window(editor(), 300, 250, EDITOR_WIDTH, EDITOR_HEIGHT);
    test_pump();
    // The place is read back after the move instead of being taken as (300, 250), so the test
    // compares with where the window really went.
    const Rect moved = window_rect(editor());
    click_editor(CANCEL_X, EDITOR_BUTTON_Y);
    ASSERT_EQ(editor(), nullptr);
    open_editor(1);
    EXPECT_EQ(window_rect(editor()).left, moved.left);
    EXPECT_EQ(window_rect(editor()).top, moved.top);
    // Without this check the test would also pass if the move had done nothing and the editor just
    // opened at its first place again.
    EXPECT_NE(moved.left, first.left);
}

// A size the user gives the editor is kept in the settings file and wins over the size offered
// for the frame; a stored size below the editor's smallest is not taken.
TEST_F(HotlinkEditorTest, TheEditorReopensAtTheSizeTheUserGaveIt) {
    start_on_project(2, 1, 2);
    open_editor(0);
    EXPECT_EQ(client_rect(editor()).right, EDITOR_WIDTH) << "first at the size offered for the frame";
    test_resize_by_user(editor(), 320, 260);
    // The size is already in the settings while the editor is still open; closing it is not what
    // stores it.
    EXPECT_EQ(settings_get(settings_load(), HOTLINK_EDITOR_SIZE_KEY), "320,260");
    // The buttons keep their distance from the right and bottom edges, so at 320 × 260 Cancel is
    // at (291, 246) and the fixture's CANCEL_X no longer fits.
    click_editor(320 - 29, 260 - 14);   // Cancel at its new place
    ASSERT_EQ(editor(), nullptr);
    open_editor(1);
    EXPECT_EQ(client_rect(editor()).right, 320);
    EXPECT_EQ(client_rect(editor()).bottom, 260);
    click_editor(320 - 29, 260 - 14);

    // Written while the editor is closed, so that the next opening reads it. 90 × 40 is below the
    // smallest size of 200 × 200, and the editor falls back to the size offered for the frame.
    ASSERT_EQ(settings_store(HOTLINK_EDITOR_SIZE_KEY, "90,40"), 0);
    open_editor(0);
    EXPECT_EQ(client_rect(editor()).right, EDITOR_WIDTH);
    EXPECT_EQ(client_rect(editor()).bottom, EDITOR_HEIGHT);
}

// Takes one link the whole way: the dialog's OK copies it along the row in the working copy, the
// editor's OK brings that into the project, and a save and reload show that hotlinks and actions
// both reach the file.
TEST_F(HotlinkEditorTest, EntireRowLinkSurvivesOkSaveAndReload) {
    start_on_project(12, 3, 4);
    open_editor(5);
    drag(20, 21, 120, 101);
    ASSERT_NE(properties(), nullptr);
    test_click_item(properties(), LINK_HTML);
    test_type_into(properties(), TARGET, "https://www.example.com/page.html");
    test_type_into(properties(), TARGET_FRAME, "");
    // This only chooses the copy; the copying itself waits for the dialog's OK.
    test_click_item(properties(), COPY_ROW);
    test_click_item(properties(), ID_OK);
    EXPECT_EQ(properties(), nullptr);
    click_editor(OK_X, EDITOR_BUTTON_Y);
    EXPECT_EQ(editor(), nullptr);

    const std::string path = (folder() / "saved.zpk").string();
    ASSERT_EQ(project_save(doc(), path.c_str()), 0);
    auto reloaded = project_load(path.c_str());
    ASSERT_NE(reloaded, nullptr);
    for (uint32_t frame = 0; frame < 12; ++frame) {
        const std::vector<uint32_t> ids = hotlinks_on(reloaded.get(), frame);
        // Frame 5 in a grid of 4 columns belongs to the row of frames 4 to 7; the eight others
        // must have stayed empty.
        if (frame < 4 || frame > 7) {
            EXPECT_TRUE(ids.empty()) << "frame " << frame << " lies outside the row";
            continue;
        }
        ASSERT_EQ(ids.size(), 1u) << "frame " << frame;
        const auto place = hotlink_place(reloaded.get(), ids[0]);
        ASSERT_TRUE(place);
        EXPECT_EQ(place->rect, QUARTER) << "frame " << frame;
        const auto action = action_of(reloaded.get(), ids[0]);
        ASSERT_TRUE(action) << "frame " << frame;
        EXPECT_EQ(action->code, ACTION_LINK_HTML);
        EXPECT_EQ(action->text, "https://www.example.com/page.html");
        EXPECT_EQ(action->target_frame, "_blank");
    }
}

TEST_F(HotlinkEditorTest, CancelCloseBoxAndAnotherCellLeaveTheProjectAsItWas) {
    start_on_project(12, 3, 4);
    // The whole project as saved bytes is the yardstick for all three ways out, so a change to
    // anything besides the hotlinks would show as well.
    const std::vector<uint8_t> before = saved_bytes(doc());
    auto draw_and_copy_to_all = [&] {
        drag(20, 21, 120, 101);
        ASSERT_NE(properties(), nullptr);
        test_click_item(properties(), COPY_ALL);
        test_click_item(properties(), ID_OK);
        // Frame 0 was not the one drawn on, so a hotlink there proves that the copy to all frames
        // took place. Otherwise an unchanged project would prove nothing.
        ASSERT_EQ(hotlinks_on(working_copy(), 0).size(), 1u);
    };

    open_editor(5);
    draw_and_copy_to_all();
    click_editor(CANCEL_X, EDITOR_BUTTON_Y);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(saved_bytes(doc()), before) << "Cancel";

    // The close box, with Hotlink Properties still open: the dialog goes with the editor.
    open_editor(5);
    draw_and_copy_to_all();
    // A second rectangle, clear of the first, whose dialog is left open on purpose.
    drag(20, 120, 80, 160);
    ASSERT_NE(properties(), nullptr);
    // Both handles are kept before the close: afterwards editor() and properties() give null, and
    // is_window could no longer be asked about the old windows.
    const WindowHandle dialog = properties();
    const WindowHandle window = editor();
    // The answer is queued first because the question comes up while the close message is being
    // handled.
    test_answer_message_box(ANSWER_DISCARD);
    send_message(window, MSG_CLOSE, 0, 0);
    test_pump();
    EXPECT_EQ(editor(), nullptr);
    EXPECT_FALSE(is_window(window));
    EXPECT_EQ(properties(), nullptr) << "no dead handle stays behind";
    EXPECT_FALSE(is_window(dialog));
    EXPECT_EQ(find_pane_button(app(), PANE_HOTLINK, CMD_HOTLINK_OK), nullptr);
    EXPECT_EQ(saved_bytes(doc()), before) << "close box";

    open_editor(5);
    draw_and_copy_to_all();
    // Opening another cell over unaccepted edits asks the same question; Discard lets the editor
    // go on to frame 2 with a fresh copy of the project.
    test_answer_message_box(ANSWER_DISCARD);
    open_editor(2);
    EXPECT_EQ(hotlink_state(app()).hotlink_frame, 2u);
    EXPECT_TRUE(hotlinks_on(working_copy(), 2).empty()) << "the new copy holds none of the old edits";
    EXPECT_EQ(saved_bytes(doc()), before) << "double-click on another cell";
}

// Yes deletes the same rectangle on every frame, No only the selected hotlink, and Cancel (the
// default, and Escape's answer) changes nothing at all.
TEST_F(HotlinkEditorTest, DeleteAsksAboutSimilarHotlinks) {
    const std::vector<PlacedHotlink> same_place{
        {0, QUARTER, file_action("a.zpk")}, {1, QUARTER, file_action("b.zpk")}, {2, QUARTER, file_action("c.zpk")}};
    struct Case {
        const char* name;
        int answer;   // 0: nothing queued, as Escape
        // Hotlinks expected in the project after OK: on frame 1, where Delete was clicked, and on
        // each of frames 0 and 2. No gives 0 and 1, for only the selected one goes.
        size_t left_on_1, left_elsewhere;
    };
    for (const Case& c : {Case{"Yes", ANSWER_YES, 0, 0}, Case{"No", ANSWER_NO, 0, 1},
                          Case{"Cancel", ANSWER_CANCEL, 1, 1}, Case{"Escape", 0, 1, 1}}) {
        SCOPED_TRACE(c.name);
        start_on_project(3, 1, 3, same_place);
        open_editor(1);
        // Nothing is clicked to select it: the only hotlink on the frame is selected when the
        // editor opens, so Delete has a target.
        const uint32_t selected = hotlink_state(app()).selected_hotlink;
        std::vector<uint8_t> copy_before;
        project_save_bytes(working_copy(), copy_before);
        if (c.answer) test_answer_message_box(c.answer);
        click_editor(DELETE_X, EDITOR_BUTTON_Y);
        // Has to hold before back() is called on the list, which is undefined for an empty one.
        ASSERT_FALSE(test_prompts().empty());
        EXPECT_EQ(test_prompts().back().text, "Do you want to delete other similar hotlinks in other frames?");
        EXPECT_EQ(test_prompts().back().box_kind, MESSAGE_BOX_YES_NO_CANCEL);
        // Only Cancel and Escape leave the hotlink on frame 1, and for these the working copy must
        // match byte for byte, not just in its number of hotlinks.
        if (c.left_on_1) {
            std::vector<uint8_t> copy_after;
            project_save_bytes(working_copy(), copy_after);
            EXPECT_EQ(copy_after, copy_before) << "the working copy is as it was";
            EXPECT_EQ(hotlink_state(app()).selected_hotlink, selected) << "and the hotlink stays selected";
        }
        // The editor's OK brings the result into the project, where the counts are then taken.
        click_editor(OK_X, EDITOR_BUTTON_Y);
        EXPECT_EQ(hotlinks_on(doc(), 1).size(), c.left_on_1);
        EXPECT_EQ(hotlinks_on(doc(), 0).size(), c.left_elsewhere);
        EXPECT_EQ(hotlinks_on(doc(), 2).size(), c.left_elsewhere);
        if (!c.left_on_1) {
            EXPECT_EQ(action_table_find(doc(), 0), nullptr);
        }
        // TearDown runs once, after the whole loop, so each case ends the tool itself and starts
        // anew; otherwise the next project would meet the state of the last one.
        stop();
        test_start();
    }
}

TEST_F(HotlinkEditorTest, AfterADeleteTheFirstShownIsSelectedAndTheLastTakesDeleteAlong) {
    start_on_project(
        3, 1, 3, {{1, QUARTER, file_action("a.zpk")}, {1, HotlinkRect{6000, 6000, 3000, 3000}, file_action("b.zpk")}});
    open_editor(1);
    ASSERT_EQ(hotlink_state(app()).hotlink_area_count, 2u);
    const std::vector<uint32_t> ids = hotlinks_on(working_copy(), 1);
    // Select the second one by a click on it, and delete it.
    click_editor(150, 130);
    ASSERT_EQ(hotlink_state(app()).selected_hotlink, ids[1]);
    EXPECT_EQ(hotlink_state(app()).selected_hotlink_index, 1);
    const HotlinkEditorState& editor_state = hotlink_state(app());
    // The selection is held as edges, not as a size: 6000 + 3000 gives 9000 for right and bottom.
    EXPECT_EQ((std::array<int32_t, 4>{editor_state.selection_left, editor_state.selection_top,
                                      editor_state.selection_right, editor_state.selection_bottom}),
              (std::array<int32_t, 4>{6000, 6000, 9000, 9000}))
        << "the selection takes the clicked hotlink's rectangle";
    // No answer is queued for this Delete or the next. No other frame has these rectangles, so
    // each hotlink goes without the question about similar ones.
    click_editor(DELETE_X, EDITOR_BUTTON_Y);
    EXPECT_EQ(hotlinks_on(working_copy(), 1), (std::vector<uint32_t>{ids[0]}));
    EXPECT_EQ(hotlink_state(app()).selected_hotlink, ids[0]) << "the first shown is selected";
    EXPECT_EQ(hotlink_state(app()).selected_hotlink_index, 0);

    // A second Delete deletes the one now selected; then Delete goes with the last hotlink.
    click_editor(DELETE_X, EDITOR_BUTTON_Y);
    EXPECT_TRUE(hotlinks_on(working_copy(), 1).empty());
    EXPECT_EQ(hotlink_state(app()).hotlink_area_count, 0u);
    EXPECT_EQ(find_pane_button(app(), PANE_HOTLINK, CMD_DELETE_HOTLINK), nullptr);
    const std::vector<uint8_t> copy_before = [&] {
        std::vector<uint8_t> bytes;
        project_save_bytes(working_copy(), bytes);
        return bytes;
    }();
    // With no hotlink left the click must hit nothing: the copy keeps its bytes and the editor
    // stays open.
    click_editor(DELETE_X, EDITOR_BUTTON_Y);   // where the hidden button was
    std::vector<uint8_t> copy_after;
    project_save_bytes(working_copy(), copy_after);
    EXPECT_EQ(copy_after, copy_before);
    EXPECT_NE(editor(), nullptr);
}

TEST_F(HotlinkEditorTest, LoadedRectanglesStayInTheImageAndTheAreasStopAtTheirRange) {
    // This rectangle runs past the picture, to 14000 across and 17000 down. Its area has to be cut
    // at the picture's edges, x = 200 and row 165.
    std::vector<PlacedHotlink> many{{0, HotlinkRect{9000, 8000, 5000, 9000}, file_action("wide.zpk")}};
    // More hotlinks than there are areas. The remainder keeps x between 0 and 8900, so all of them
    // lie inside the picture and none is left out for its place.
    for (int i = 0; i < 1030; ++i) many.push_back({1, HotlinkRect{(i % 90) * 100, 0, 50, 50}, file_action("x.zpk")});
    start_on_project(2, 1, 2, many);
    open_editor(0);
    const Button* wide = find_pane_button(app(), PANE_HOTLINK, CMD_FIRST_HOTLINK_AREA);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->right, EDITOR_WIDTH);
    EXPECT_EQ(wide->bottom, PICTURE_BOTTOM) << "never over the bar or the button strip";

    open_editor(1);
    // 0x401 is 1025, so 5 of the 1030 hotlinks get no area. The last area has command 0x3400, and
    // the command after it must not be given to a hotlink.
    EXPECT_EQ(hotlink_state(app()).hotlink_area_count, 0x401u);
    EXPECT_NE(find_pane_button(app(), PANE_HOTLINK, 0x3400), nullptr);
    EXPECT_EQ(find_pane_button(app(), PANE_HOTLINK, 0x3401), nullptr);
}

TEST_F(HotlinkEditorTest, TabSwitchKeepsTheEditorsButtons) {
    start_on_project(4, 1, 4, {{2, QUARTER, file_action("a.zpk")}});
    open_editor(2);
    // Leaves the Animation tab while the editor is open. The main window's change of buttons must
    // not touch those of the editor's pane.
    test_click(main_window(), tab_x(), tab_y(0));
    test_pump();
    EXPECT_NE(find_pane_button(app(), PANE_HOTLINK, CMD_HOTLINK_OK), nullptr);
    EXPECT_NE(find_pane_button(app(), PANE_HOTLINK, CMD_FIRST_HOTLINK_AREA), nullptr);
    drag(20, 120, 80, 160);
    test_click_item(properties(), ID_OK);
    click_editor(OK_X, EDITOR_BUTTON_Y);
    EXPECT_EQ(editor(), nullptr) << "its OK still works";
    EXPECT_EQ(hotlinks_on(doc(), 2).size(), 2u);
    // The same project changed only its hotlinks: the frames decoded before stay decoded.
    size_t decoded = 0;
    // The comparison adds 1 for each cached image of the animation and 0 for others. One for each
    // of the 4 frames means that accepting the editor did not empty the cache.
    for (const RasterCacheEntry& entry : app()->raster_cache) decoded += entry.media_id == MEDIA_ANIMATION;
    EXPECT_EQ(decoded, 4u);
}

TEST_F(HotlinkEditorTest, AMainWindowFrameChangeTakesTheEditorsEditsFirst) {
    start_on_project(4, 1, 4);
    open_editor(2);
    drag(20, 21, 120, 101);
    test_click_item(properties(), ID_OK);
    // A click selects frame 0 in the grid; Delete Frame then takes the editor's copy first and
    // deletes frame 0 of it: the new hotlink moves down with frame 2.
    const Button* first = find_pane_button(app(), PANE_MAIN, CMD_FIRST_FRAME_CELL + 0);
    ASSERT_NE(first, nullptr);
    test_click(main_window(), first->left + 2, first->top + 2);
    test_click(main_window(), DELETE_FRAME_X, PANEL_BUTTON_Y);
    test_pump();
    EXPECT_EQ(editor(), nullptr) << "the editor was accepted and closed";
    // 4 frames less one, and the hotlink drawn on frame 2 is now found on frame 1: the deletion
    // worked on the editor's edits and did not lose them.
    EXPECT_EQ(frame_total(doc(), MEDIA_ANIMATION), 3);
    EXPECT_EQ(hotlinks_on(doc(), 1).size(), 1u);

    // A frame drag while the editor is open moves nothing.
    open_editor(0);
    drag(20, 21, 120, 101);
    test_click_item(properties(), ID_OK);
    // Looked up anew, because the grid has changed since the deletion and the earlier button
    // pointer may no longer be valid.
    const Button* from = find_pane_button(app(), PANE_MAIN, CMD_FIRST_FRAME_CELL + 0);
    const Button* to = find_pane_button(app(), PANE_MAIN, CMD_FIRST_FRAME_CELL + 2);
    ASSERT_TRUE(from && to);
    const int to_x = (to->left + to->right) / 2, to_y = (to->top + to->bottom) / 2;
    // Press, move and release from cell 0 to the middle of cell 2, the gesture of a frame drag.
    // Had it moved the frame, the new hotlink would no longer be on frame 0.
    test_mouse_down(main_window(), from->left + 2, from->top + 2);
    test_mouse_move(main_window(), to_x, to_y);
    test_mouse_up(main_window(), to_x, to_y);
    test_pump();
    click_editor(OK_X, EDITOR_BUTTON_Y);
    EXPECT_EQ(hotlinks_on(doc(), 0).size(), 1u) << "the frame and its new hotlink stayed in place";
}

TEST_F(HotlinkEditorTest, AnimationOptionsConfirmedWhileTheEditorIsOpenAreKept) {
    start_on_project(12, 3, 4);
    // The options dialog is opened before the editor, so that both are open at once and the dialog
    // is confirmed over edits it knows nothing of.
    test_click(main_window(), ANIMATION_OPTIONS_X, PANEL_BUTTON_Y);
    test_pump();
    const WindowHandle options = app()->dialogs.animation_options_dialog;
    ASSERT_NE(options, nullptr);
    open_editor(5);
    drag(20, 21, 120, 101);
    test_click_item(properties(), ID_OK);
    test_type_into(options, TRACKS_FIELD, "4");
    test_click_item(options, ID_OK);
    test_pump();
    EXPECT_EQ(editor(), nullptr) << "the editor's edits were taken first";
    // Both changes have to survive: the 4 tracks from the dialog and the hotlink from the editor.
    // If the editor's copy, which has 3 tracks, were taken last, it would undo the first.
    EXPECT_EQ(layout_of(doc(), MEDIA_ANIMATION).tracks, 4) << "and the new layout is not lost";
    EXPECT_EQ(hotlinks_on(doc(), 5).size(), 1u);
}

TEST_F(HotlinkEditorTest, NewTakesTheEditorsEditsFirstAndQuitClosesTheEditor) {
    start_on_project(4, 2, 2);
    open_editor(1);
    drag(20, 21, 120, 101);
    ASSERT_NE(properties(), nullptr);
    // In a grid of 2 columns the column of frame 1 is frames 1 and 3. The choice is made but the
    // dialog's OK is never clicked, so only the drawn hotlink itself is in the working copy.
    test_click_item(properties(), COPY_COLUMN);
    // New answered Cancel: the editor's edits were taken into the project, which stays.
    test_answer_message_box(ANSWER_CANCEL);
    test_click(main_window(), NEW_X, TOOLBAR_Y);
    test_pump();
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(properties(), nullptr);
    EXPECT_EQ(hotlinks_on(doc(), 1).size(), 1u);
    EXPECT_TRUE(hotlinks_on(doc(), 3).empty()) << "the unconfirmed copy was not made";

    open_editor(0);
    // The project now holds an unsaved hotlink, so closing the main window asks about it. Discard
    // lets the close go through, and the editor must go with it.
    test_answer_message_box(ANSWER_DISCARD);
    send_message(main_window(), MSG_CLOSE, 0, 0);
    EXPECT_EQ(app()->panes[PANE_HOTLINK], nullptr);
}

TEST_F(HotlinkEditorTest, ZpkAndTheEditorSeeTheSameHotlink) {
    // Writing the project and starting the tool are separate steps here, because zpk has to add
    // its hotlink to the file before the tool loads it.
    const std::string path = write_grid_project(12, 3, 4);
    const std::filesystem::path out = folder() / "zpk.txt";
    ASSERT_EQ(run_zpk({"hotlink", "add", path, "--frame", "5", "--rect", "1000,1000,5000,5000", "--url",
                       "https://www.example.com/"},
                      out),
              "hotlink 1 on frame 5\n");
    start_on(path);
    open_editor(5);
    ASSERT_EQ(hotlink_state(app()).hotlink_area_count, 1u);
    const Button* area = find_pane_button(app(), PANE_HOTLINK, CMD_FIRST_HOTLINK_AREA);
    EXPECT_EQ((PixelRect{area->left, area->top, area->right, area->bottom}), (PixelRect{20, 21, 120, 101}));
    // The point (60, 60) lies inside the area checked above, so the double click opens the
    // properties of the hotlink that zpk made instead of drawing a new one.
    test_double_click(editor(), 60, 60);
    test_pump();
    ASSERT_NE(properties(), nullptr);
    test_type_into(properties(), TARGET, "https://www.example.com/two.html");
    test_click_item(properties(), COPY_COLUMN);
    test_click_item(properties(), ID_OK);
    click_editor(OK_X, EDITOR_BUTTON_Y);
    // Saved over the file zpk worked on, so that its listing below reads what the editor made of
    // it.
    ASSERT_EQ(project_save(doc(), path.c_str()), 0);
    // The column of frame 5 in a grid of 4: 5 - 4, 5 and 5 + 4. Frame 5 shows the edited link, the
    // other two the copies.
    for (const char* frame : {"1", "5", "9"}) {
        const std::string listed = run_zpk({"hotlink", "list", path, "--frame", frame}, out);
        EXPECT_NE(listed.find("at 1000,1000,5000,5000: url https://www.example.com/two.html target _blank"),
                  std::string::npos)
            << "frame " << frame << ": " << listed;
    }
}

}   // namespace
