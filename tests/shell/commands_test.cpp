// New, Open, quitting, and where the dispatcher and the double-click router send each record.
#include <gtest/gtest.h>

#include "model/document.h"
#include "model/hotlinks.h"
#include "model/media.h"
#include "platform/common_dialogs.h"
#include "shell/buttons.h"
#include "shell/command_ids.h"
#include "shell/commands.h"
#include "tests/shell/recording_operations.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/main_window_buttons.h"

namespace {

using CommandsTest = ShellTest;
using Calls = std::vector<std::string>;

// The three bytes are stored as they are under the JPEG kind, which is enough to give the document
// a thumbnail and so make it count as work. ASSERT_EQ in a void helper returns from the helper
// only, so a failure here is reported but the calling test goes on.
void give_thumbnail(Document* doc) {
    const uint8_t bytes[] = {1, 2, 3};
    ASSERT_EQ(thumbnail_set_data(doc, bytes, sizeof bytes, THUMB_JPEG), 0);
}

// Puts an entry for one animation frame at the front of the cache, with a size but no pixels set
// here. The tests need no more: they look at whether the cache was emptied, or at the editor size
// worked out from the cached frame.
void fill_cache(AppState* app, uint32_t frame, uint32_t width, uint32_t height) {
    RasterCacheEntry& e = app->raster_cache.emplace_front();
    e.media_id = MEDIA_ANIMATION;
    e.index = frame;
    e.image.width = width;
    e.image.height = height;
}

// Pins the rule that decides whether New, Open and quitting ask first. The checks run from an
// empty document to texts and size, then to a thumbnail, so each step shows what that one addition
// changes.
TEST_F(CommandsTest, WhatCountsAsWork) {
    std::unique_ptr<Document> doc = document_new();
    EXPECT_FALSE(document_holds_work(doc.get()));
    info_set_texts(doc.get(), "Title", "Author", "Copyright", "Description");
    info_set_applet_size(doc.get(), 320, 240);
    EXPECT_FALSE(document_holds_work(doc.get())) << "file information alone is no work";
    give_thumbnail(doc.get());
    EXPECT_TRUE(document_holds_work(doc.get()));

    // A second document is used so that the hotlink is the only content it holds; the first one
    // already counts as work through its thumbnail.
    std::unique_ptr<Document> with_hotlink = document_new();
    // The call returns an id, and 0 would mean that no hotlink was made, which would leave the
    // next check without a meaning.
    EXPECT_NE(
        hotlink_create(with_hotlink.get(), MEDIA_ANIMATION, ACTION_REPLACE_FILE, 0, 0, 1, 1, 10, 10, "x.zpk", nullptr),
        0u);
    EXPECT_TRUE(document_holds_work(with_hotlink.get()));
}

TEST_F(CommandsTest, NewOnAnEmptyProjectAsksNothing) {
    start();
    // A title alone is not work, so New asks nothing, yet it lets the test see that the document
    // was really replaced: "Mine" has to give way to "untitled".
    info_set_texts(app()->document.get(), "Mine", nullptr, nullptr, nullptr);
    // Selects tab 2 before New, so that a return to the first tab would show up in the last check.
    test_click(main_window(), tab_x(), tab_y(2));
    test_click(main_window(), NEW_X, TOOLBAR_Y);
    EXPECT_TRUE(test_prompts().empty());
    EXPECT_EQ(document_title(app()->document.get()), "untitled");
    EXPECT_EQ(app()->current_tab, 2u) << "the selected tab stays";
}

// Runs New twice on the same state, first cancelled and then confirmed. The cancelled round must
// leave document, records, choices and cache as they were, because the second round relies on them
// still being there to be cleared.
TEST_F(CommandsTest, NewWithWorkAsksAndCancelChangesNothing) {
    start("", recording_operations());
    give_thumbnail(app()->document.get());
    app()->applet_size_chosen = 1;
    app()->transition_chosen = 1;
    fill_cache(app(), 0, 10, 10);
    // Kept only to compare addresses; it must not be dereferenced once New has replaced the
    // document.
    const Document* before = app()->document.get();
    const size_t buttons = app()->buttons.size();

    // The answer has to be queued before the click, since the message box opens and takes it while
    // the click is being handled.
    test_answer_message_box(ANSWER_CANCEL);
    test_click(main_window(), NEW_X, TOOLBAR_Y);
    // A fatal check, because the lines below index the first prompt.
    ASSERT_EQ(test_prompts().size(), 1u);
    EXPECT_EQ(test_prompts()[0].text, "Are you sure you want to lose any current changes?");
    EXPECT_EQ(test_prompts()[0].caption, "Qor Varnelio");
    EXPECT_EQ(test_prompts()[0].box_kind, MESSAGE_BOX_SAVE_DISCARD_CANCEL);
    EXPECT_EQ(app()->document.get(), before);
    EXPECT_EQ(app()->buttons.size(), buttons);
    EXPECT_EQ(app()->applet_size_chosen, 1u);
    EXPECT_EQ(app()->raster_cache.size(), 1u);

    // Added only after the cancelled round, so the button count compared above is not disturbed.
    // It belongs to the zoom pane and serves to show which records New leaves alone.
    add_hot_area(app(), PANE_ZOOM, CMD_FIRST_ZOOM_AREA, 0, 0, 5, 5);
    test_answer_message_box(ANSWER_DISCARD);
    test_click(main_window(), NEW_X, TOOLBAR_Y);
    // Prompts add up over the test: one from the cancelled click and one from this one.
    EXPECT_EQ(test_prompts().size(), 2u);
    EXPECT_FALSE(document_holds_work(app()->document.get()));
    EXPECT_EQ(app()->applet_size_chosen, 0u);
    EXPECT_EQ(app()->transition_chosen, 0u);
    EXPECT_TRUE(app()->raster_cache.empty());
    EXPECT_NE(find_button(app(), CMD_FIRST_ZOOM_AREA), nullptr) << "New removes the main window's records only";
    EXPECT_NE(find_button(app(), CMD_OPEN_THUMBNAIL), nullptr) << "and the redraw rebuilds the window's";
}

// Open shares the question about unsaved work with New but clears less. It replaces the document
// and empties the cache, while button records and the two "chosen" flags survive, where New sets
// both flags back to 0.
TEST_F(CommandsTest, OpenAsksFirstThenLoadsTheChosenProject) {
    start();
    const auto path = folder() / "chosen.zpk";
    write_project(path, "Chosen", true);
    give_thumbnail(app()->document.get());
    app()->applet_size_chosen = 1;
    app()->transition_chosen = 1;
    fill_cache(app(), 0, 10, 10);
    // Id 600 on the main pane is a record that the test puts there itself, so finding it
    // afterwards shows that Open did not clear the pane.
    add_hot_area(app(), PANE_MAIN, 600, 0, 0, 1, 1);

    test_answer_message_box(ANSWER_DISCARD);
    test_answer_open_file({path.string()});
    test_click(main_window(), OPEN_X, TOOLBAR_Y);
    // Message boxes and file dialogs are recorded in one list, so the index gives their order: the
    // question is at 0 and the file dialog at 1.
    ASSERT_EQ(test_prompts().size(), 2u);
    EXPECT_EQ(test_prompts()[0].text, "Are you sure you want to lose any current changes?")
        << "unsaved work is asked about before the file is chosen";
    const TestPrompt& p = test_prompts()[1];
    EXPECT_EQ(p.kind, TestPrompt::OpenFile);
    ASSERT_EQ(p.file.filters.size(), 1u);
    EXPECT_EQ(p.file.filters[0].description, "Varnelio Files (.zpk)");
    EXPECT_EQ(p.file.filters[0].pattern, "*.zpk");
    EXPECT_TRUE(p.file.must_exist);
    EXPECT_FALSE(p.file.multiple);
    EXPECT_EQ(p.file.owner, main_window());
    EXPECT_EQ(document_title(app()->document.get()), "Chosen");
    EXPECT_NE(app()->document->thumbnail, nullptr);
    EXPECT_TRUE(app()->raster_cache.empty());
    EXPECT_NE(find_button(app(), 600), nullptr) << "Open removes no records";
    EXPECT_EQ(app()->applet_size_chosen, 1u);
    EXPECT_EQ(app()->transition_chosen, 1u);
}

// Each way in which Open can fail must keep the current document. The cache is still emptied in
// all four cases, even when the dialog is cancelled, so callers cannot count on cached images
// after a failed Open.
TEST_F(CommandsTest, OpenCancelledUnreadableOrTooLongKeepsTheDocument) {
    start();
    // The directory name, file name and two separators add 247 characters to the folder's own
    // path. The 240 characters are put in a single directory name, and the file itself exists, so
    // its length is what sets this case apart from the missing file.
    const auto long_path = folder() / std::string(240, 'c') / "p.zpk";
    std::filesystem::create_directories(long_path.parent_path());
    write_project(long_path, "Long");
    // Checks the premise of the last case: with a short enough test folder the path would fit and
    // the project would load.
    ASSERT_GT(long_path.string().size(), 253u);
    const std::vector<std::string> answers[] = {
        {},                                      // cancelled
        {(folder() / "missing.zpk").string()},   // gone meanwhile
        {folder().string()},                     // a folder, not a file
        {long_path.string()},                    // longer than the dialog's buffer
    };
    for (const auto& answer : answers) {
        const Document* before = app()->document.get();
        // Filled again in each round, because the Open of the round before has emptied the cache.
        fill_cache(app(), 0, 10, 10);
        // No message box answer is queued: the document holds no work, so Open goes straight to
        // the file dialog.
        test_answer_open_file(answer);
        test_click(main_window(), OPEN_X, TOOLBAR_Y);
        EXPECT_EQ(app()->document.get(), before) << (answer.empty() ? "cancel" : answer[0]);
        EXPECT_TRUE(app()->raster_cache.empty()) << "released all the same";
    }
    // No answer is left over, so the file dialog really was opened in all four rounds and none
    // passed by doing nothing.
    EXPECT_EQ(test_unused_answers(), 0);
}

// Closing takes down the window, the document and the main pane, and then ends the message loop.
TEST_F(CommandsTest, QuitWithAnEmptyProjectEndsWithoutAQuestion) {
    start();
    WindowHandle w = main_window();
    send_message(w, MSG_CLOSE, 0, 0);
    test_pump();
    EXPECT_TRUE(test_prompts().empty());
    EXPECT_FALSE(is_window(w));
    EXPECT_EQ(app()->document, nullptr);
    EXPECT_EQ(main_pane(), nullptr);
    // The loop comes back with exit code 0 because the quit message is still queued after
    // test_pump; without one it would go on waiting.
    EXPECT_EQ(run_message_loop(), 0) << "the quit message is waiting";
}

TEST_F(CommandsTest, QuitWithWorkAsksAndCancelKeepsEverything) {
    start("", recording_operations());
    give_thumbnail(app()->document.get());
    WindowHandle w = main_window();
    const Document* before = app()->document.get();
    test_answer_message_box(ANSWER_CANCEL);
    // The close message is answered with 0 and the window stays, so a cancelled quit counts as
    // handled and does not fall through to destruction.
    EXPECT_EQ(send_message(w, MSG_CLOSE, 0, 0), 0);
    test_pump();
    ASSERT_EQ(test_prompts().size(), 1u);
    EXPECT_EQ(test_prompts()[0].text, "Are you sure you want to quit (and lose any current changes?)");
    EXPECT_EQ(test_prompts()[0].caption, "Qor Varnelio");
    EXPECT_TRUE(is_window(w));
    EXPECT_EQ(app()->document.get(), before);
    EXPECT_FALSE(app()->buttons.empty());

    // With the zoom editor open and the hotlink editor closed, only the zoom editor closes.
    app()->panes[PANE_ZOOM] = std::make_unique<Pane>();
    // Drops the calls recorded by the start and the cancelled attempt, so the comparison below
    // sees only what the confirmed quit does.
    recorded().calls.clear();
    test_answer_message_box(ANSWER_DISCARD);
    send_message(w, MSG_CLOSE, 0, 0);
    test_pump();
    EXPECT_FALSE(is_window(w));
    EXPECT_EQ(recorded().calls, Calls{"close_zoom_editor 1 0"});
    EXPECT_EQ(run_message_loop(), 0);
}

// Push buttons of every window and the operation each reaches.
TEST_F(CommandsTest, EveryPushButtonReachesItsOperation) {
    // Each row gives a button id, the pane it sits on and the exact calls expected. The last row,
    // 5141, is accepted with result 0 and clears its pressed state but reaches no operation.
    start("", recording_operations());
    struct Case {
        uint32_t id;
        uint32_t pane;
        Calls calls;
    } cases[] = {
        {CMD_OPEN_THUMBNAIL, PANE_MAIN, {"open_thumbnail"}},
        {CMD_DELETE_THUMBNAIL, PANE_MAIN, {"delete_thumbnail"}},
        {CMD_IMAGE_EFFECTS, PANE_MAIN, {"open_image_effects"}},
        {CMD_DELETE_FRAME, PANE_MAIN, {"delete_selected_frame"}},
        {CMD_ANIMATION_OPTIONS, PANE_MAIN, {"open_animation_options"}},
        {CMD_TRANSITION_OPTIONS, PANE_MAIN, {"open_transition_options"}},
        {CMD_DELETE_HOTLINK, PANE_HOTLINK, {"delete_hotlink"}},
        {CMD_HOTLINK_OK, PANE_HOTLINK, {"accept_hotlink_edits 1 0"}},
        {CMD_HOTLINK_CANCEL, PANE_HOTLINK, {"discard_hotlink_edits 1 0"}},
        {CMD_IMPORT_ZOOM_IMAGE, PANE_ZOOM, {"import_zoom_image"}},
        {CMD_DELETE_ZOOM, PANE_ZOOM, {"delete_zoom"}},
        {CMD_ZOOM_OK, PANE_ZOOM, {"generate_zoom_sequences 1 0"}},
        {CMD_ZOOM_CANCEL, PANE_ZOOM, {"close_zoom_editor 1 0"}},
        {CMD_ZOOM_SCALE, PANE_ZOOM, {"switch_zoom_scale"}},
        {5141, PANE_ZOOM, {}},   // no operation of its own
    };
    for (const Case& c : cases) {
        add_button(app(), c.pane, c.id, 0, 0, 10, 10, "x");
        Button* b = find_button(app(), c.id);
        // Set by hand, as a mouse press would leave it; the dispatcher has to reset it after
        // running the command.
        b->pressed = 1;
        recorded().calls.clear();
        EXPECT_EQ(dispatch_command(app(), b, 0, 0), 0);
        EXPECT_EQ(recorded().calls, c.calls) << c.id;
        EXPECT_EQ(find_button(app(), c.id)->pressed, 0);
    }
    // Result 1 stands for no button at all, while 0 was returned for each known button above, even
    // the one without an operation.
    EXPECT_EQ(dispatch_command(app(), nullptr, 0, 0), 1);
}

TEST_F(CommandsTest, AddFrameFollowsTheSourceChosen) {
    start("", recording_operations());
    // The "Add Frame" button exists only on tab 1, so that tab must be selected before the clicks
    // below can hit it.
    test_click(main_window(), tab_x(), tab_y(1));
    const struct {
        int choice;
        Calls calls;
    } cases[] = {
        {0, {"choose_frame_source"}},
        {1, {"choose_frame_source", "import_frames"}},
        {2, {"choose_frame_source"}},
        {3, {"choose_frame_source", "open_zoom_editor 500 400"}},
    };
    for (const auto& c : cases) {
        recorded().frame_source_choice = c.choice;
        recorded().calls.clear();
        // The choice is set before the click because the dispatcher calls choose_frame_source and
        // acts on its result at once: 1 imports frames, 3 opens the zoom editor at 500 by 400, and
        // 0 and 2 do nothing further.
        test_click(main_window(), 200, 110);   // "Add Frame"
        EXPECT_EQ(recorded().calls, c.calls) << c.choice;
    }
}

// Here start() is given no operations, so the dispatcher must cope with each of these commands
// having nothing to call. It still returns 0, and the document, prompts and options dialog stay
// untouched.
TEST_F(CommandsTest, CommandsWithoutTheirPartConnectedDoNothing) {
    start();
    give_thumbnail(app()->document.get());
    const Document* doc = app()->document.get();
    for (uint32_t id :
         {18u, 272u, 273u, 274u, 784u, 785u, 786u, 1040u, 4880u, 4881u, 4882u, 5136u, 5137u, 5139u, 5140u}) {
        add_button(app(), PANE_MAIN, id, 0, 0, 10, 10, "x");
        EXPECT_EQ(dispatch_command(app(), find_button(app(), id), 0, 0), 0);
    }
    EXPECT_EQ(app()->document.get(), doc);
    EXPECT_TRUE(test_prompts().empty());
    EXPECT_EQ(app()->dialogs.file_options_dialog, nullptr);
}

TEST_F(CommandsTest, OptionsOpensFileOptions) {
    // The operation is replaced before start, which takes the table as an argument. The lambda
    // needs no capture, since recorded() is reached as a function.
    ToolOperations ops = recording_operations();
    ops.open_file_options = [](AppState*) { recorded().calls.push_back("open_file_options"); };
    start("", ops);
    test_click(main_window(), TOOLBAR_OPTIONS_X, TOOLBAR_Y);
    EXPECT_EQ(recorded().calls, Calls{"open_file_options"});
}

// Follows a cell through press, move and release. The press selects the frame and starts the drag,
// and the move and the release each report one position.
TEST_F(CommandsTest, FrameCellPressDragAndRelease) {
    start("", recording_operations());
    // With a count of 3 the valid cells have offsets 0 to 2, so the record at offset 3 can be hit
    // but stands for no frame.
    recorded().frame_cell_count = 3;
    add_hot_area(app(), PANE_MAIN, CMD_FIRST_FRAME_CELL + 2, 300, 200, 350, 250);
    add_hot_area(app(), PANE_MAIN, CMD_FIRST_FRAME_CELL + 3, 400, 200, 450, 250);   // beyond the count
    recorded().calls.clear();
    test_mouse_down(main_window(), 310, 210);
    EXPECT_TRUE(recorded().frame_drag_active);
    EXPECT_EQ(recorded().selected_frame, 2u);
    test_mouse_move(main_window(), 320, 215);
    // The release lies outside both the cell and the window and still ends the drag, with its
    // coordinates passed on unclipped.
    test_mouse_up(main_window(), -5, 500);
    EXPECT_FALSE(recorded().frame_drag_active);
    EXPECT_EQ(recorded().calls, (Calls{"draw_frame_grid 0 0", "track_frame_drag 320 215", "track_frame_drag -5 500"}));

    recorded().calls.clear();
    // A click on the cell beyond the count draws nothing, starts no drag and leaves frame 2
    // selected.
    test_click(main_window(), 410, 210);
    EXPECT_EQ(recorded().selected_frame, 2u);
    EXPECT_TRUE(recorded().calls.empty());
}

TEST_F(CommandsTest, HotlinkAndZoomAreasGoToTheirEditorsOnRelease) {
    start("", recording_operations());
    // The recorded call carries the record's id and its data: 12288 is the first hotlink area and
    // 7 the value set below. The zoom area has offset 1, hence 16385, and its data stays 0.
    Button* hotlink = add_hot_area(app(), PANE_HOTLINK, CMD_FIRST_HOTLINK_AREA, 0, 0, 10, 10);
    hotlink->data = 7;
    dispatch_command(app(), hotlink, 5, 5);
    dispatch_command(app(), add_hot_area(app(), PANE_ZOOM, CMD_FIRST_ZOOM_AREA + 1, 0, 0, 1, 1), 0, 0);
    EXPECT_EQ(recorded().calls, (Calls{"hotlink_area_released 12288 7", "zoom_area_released 16385 0"}));
}

// The editor's size comes from the cached image: 100x50 is raised to 200x200, 300x250 gives
// 300x280, and 900x600 is held to 440x400. Without a cached image nothing opens. An editor already
// open is discarded before the new one is opened.
TEST_F(CommandsTest, DoubleClickOnAFrameCellOpensTheHotlinkEditorSizedToTheFrame) {
    struct Case {
        uint32_t width, height;
        bool cached, editor_open;
        Calls calls;
    } cases[] = {
        {100, 50, true, false, {"open_hotlink_editor 1 0 200 200"}},
        {300, 250, true, false, {"open_hotlink_editor 1 0 300 280"}},
        {900, 600, true, false, {"open_hotlink_editor 1 0 440 400"}},
        {300, 250, false, false, {}},
        {300, 250, true, true, {"discard_hotlink_edits 1 0", "open_hotlink_editor 1 0 300 280"}},
    };
    for (const Case& c : cases) {
        // Each round has its own start and stop, so no pane, cache entry or selection carries over
        // to the next case.
        start("", recording_operations());
        recorded().frame_cell_count = 2;
        // The cache entry has index 1 to match the cell at offset 1; the size is looked up for
        // that frame.
        if (c.cached) fill_cache(app(), 1, c.width, c.height);
        if (c.editor_open) app()->panes[PANE_HOTLINK] = std::make_unique<Pane>();
        add_hot_area(app(), PANE_MAIN, CMD_FIRST_FRAME_CELL + 1, 300, 200, 350, 250);
        recorded().calls.clear();
        test_double_click(main_window(), 310, 210);
        // The clicks press and release the cell; the double-click opens the editor, and the
        // button-up that follows completes the cell through the dispatcher. With an editor open
        // the releases move no frame.
        Calls expected{"draw_frame_grid 0 0"};
        if (!c.editor_open) expected.push_back("track_frame_drag 310 210");
        expected.insert(expected.end(), c.calls.begin(), c.calls.end());
        if (!c.editor_open) expected.push_back("track_frame_drag 310 210");
        EXPECT_EQ(recorded().calls, expected) << c.width << "x" << c.height;
        EXPECT_EQ(recorded().selected_frame, 1u);
        EXPECT_FALSE(recorded().frame_drag_active);
        // The mouse capture must be given back at the end, or later mouse input would keep going
        // to this window.
        EXPECT_EQ(capture_window(), nullptr);
        stop();
    }
}

TEST_F(CommandsTest, DoubleClickOnHotlinkAndZoomAreas) {
    start("", recording_operations());
    Button* hotlink = add_hot_area(app(), PANE_HOTLINK, CMD_FIRST_HOTLINK_AREA + 2, 0, 0, 10, 10);
    hotlink->data = 41;
    // The router is called directly here, without a button-up, so the pressed state it leaves
    // behind can be seen.
    EXPECT_EQ(route_double_click(app(), hotlink, 1, 1), 0);
    EXPECT_EQ(hotlink->pressed, 1) << "the button-up completes it";
    Button* rectangle = add_hot_area(app(), PANE_ZOOM, CMD_FIRST_ZOOM_AREA, 0, 0, 10, 10);
    route_double_click(app(), rectangle, 1, 1);
    EXPECT_EQ(rectangle->pressed, 1);
    EXPECT_EQ(recorded().calls, (Calls{"hotlink_area_double_clicked 12290 41", "zoom_area_double_clicked 16384 0"}));

    // A push button gets result 0 like the areas but stays unpressed, so a following button-up has
    // nothing to complete. A null button gives 1, as in the dispatcher.
    Button* push = find_button(app(), CMD_NEW);
    EXPECT_EQ(route_double_click(app(), push, 30, 20), 0);
    EXPECT_EQ(push->pressed, 0) << "push buttons are not pressed by a double-click";
    EXPECT_EQ(route_double_click(app(), nullptr, 0, 0), 1);
}

}   // namespace
