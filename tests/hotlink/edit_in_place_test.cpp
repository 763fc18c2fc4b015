// An option dialog holds typed values while the hotlink editor is open and goes, in each way it can
// go: what was typed is stored as typed, the editor's hotlink is kept, and no dialog closes unasked.
#include <gtest/gtest.h>

#include <functional>

#include "model/animation_settings.h"
#include "model/byte_order.h"
#include "model/document.h"
#include "model/hotlinks.h"
#include "model/media.h"
#include "model/project_file.h"
#include "panels/frame_grid_state.h"
#include "platform/dialog.h"
#include "platform/test_driver.h"
#include "platform/window.h"
#include "resources/dialogs/animation_options_ids.h"
#include "resources/dialogs/file_options_ids.h"
#include "resources/dialogs/image_effects_ids.h"
#include "resources/dialogs/transition_options_ids.h"
#include "shell/buttons.h"
#include "shell/command_ids.h"
#include "tests/hotlink/hotlink_editor_fixture.h"
#include "tests/panels/test_images.h"
#include "tests/support/main_window_buttons.h"

namespace {

using animation_options_ids::FRAME_INTERVAL;
using animation_options_ids::PING_PONG;
using animation_options_ids::TRACKS;
using animation_options_ids::WRAP_COLUMNS;
using file_options_ids::APPLET_HEIGHT;
using file_options_ids::APPLET_WIDTH;
using file_options_ids::TITLE;
using image_effects_ids::AUTOMATIC_SCROLLING;
constexpr int EFFECT_DELAY = image_effects_ids::DELAY;
constexpr int AUTOMATIC_TRANSITION = transition_options_ids::AUTOMATIC;
// Counted from 0, so it has to stay below the 12 frames that start_with_thumbnail writes.
constexpr uint32_t EDITED_FRAME = 5;

// The helpers that click pump the messages afterwards, so that whatever a click set off has
// happened before the next step looks at the result.
class EditInPlaceTest : public HotlinkEditorTest {
protected:
    // 12 frames in 3 tracks with a thumbnail, so that every option dialog can be opened.
    void start_with_thumbnail() {
        // The project is written, loaded, given its thumbnail and saved over the same path before
        // start_on opens it, so the thumbnail is part of the file the tool starts with and not an
        // edit made in it.
        const std::string path = write_grid_project(12, 3, 4);
        std::unique_ptr<Document> project = project_load(path.c_str(), nullptr);
        ASSERT_NE(project, nullptr);
        const std::string thumbnail = write_jpeg((folder() / "thumb.jpg").string(), 60, 40, 200);
        ASSERT_EQ(thumbnail_load_file(project.get(), thumbnail.c_str()), 0);
        ASSERT_EQ(project_save(project.get(), path.c_str()), 0);
        start_on(path);
    }

    void show_tab(uint32_t tab) {
        test_click(main_window(), tab_x(), tab_y(tab));
        test_pump();
    }

    void click_panel_button(uint32_t command) {
        // The position is looked up from the command, and the click lands on the button's
        // midpoint: edges at 100 and 140 give 120. The caller shows the button's tab first.
        const Button* button = find_button(app(), command);
        ASSERT_NE(button, nullptr) << "command " << command;
        test_click(main_window(), (button->left + button->right) / 2, (button->top + button->bottom) / 2);
        test_pump();
    }

    // A hotlink drawn on the edited frame and confirmed in Hotlink Properties; the editor stays open.
    void draw_hotlink_in_editor() {
        // The dialog under test may have left the thumbnail or composite tab showing, and the
        // editor is opened from a frame of the animation.
        show_tab(ANIMATION_TAB);
        open_editor(EDITED_FRAME);
        drag(20, 17, 120, 102);
        ASSERT_NE(properties(), nullptr);
        test_click_item(properties(), ID_OK);
        test_pump();
    }
};

// How the open hotlink editor goes while the dialog holds its typing.
enum class EditorGoes { NotOpened, ItsOk, MainWindowButton, Drop, GridKey, Undo };

// One option dialog: how it opens, what the user types into it, and what the project then holds.
struct OptionDialog {
    const char* name;
    // A pointer to member, because the table is built before any dialog exists. Applied to
    // app()->dialogs it reads the current handle, which is null once the dialog has closed.
    WindowHandle OpenDialogs::*slot;
    std::function<void()> open;
    std::function<void(WindowHandle)> type;
    std::function<void(Document*)> expect_stored;
    // A typed value held to its range is shown by the first OK when the typing still waits for
    // it (no step of the editor took it in before), a delay the record cannot say always is; the
    // next OK stores.
    std::function<int(EditorGoes)> oks_to_store = [](EditorGoes) { return 1; };
};

}   // namespace

// Runs 4 dialogs against 6 ways, 24 runs, each from a new start. The order within a run matters:
// the typing comes before the editor opens, so it is still pending when the editor goes, and OK is
// pressed only after that.
TEST_F(EditInPlaceTest, OptionDialogsKeepWhatWasTypedWhateverTheHotlinkEditorDoes) {
    const OptionDialog dialogs[] = {
        {"File Options", &OpenDialogs::file_options_dialog,
         [this] { test_click(main_window(), TOOLBAR_OPTIONS_X, TOOLBAR_Y); },
         [](WindowHandle d) {
             test_type_into(d, TITLE, "Spring");
             test_type_into(d, APPLET_WIDTH, "321");
             test_type_into(d, APPLET_HEIGHT, "12345");   // held to 10000 as the field holds it
         },
         [](Document* doc) {
             // 321 comes back unchanged and 12345 comes back as 10000, so the two sizes cover a
             // value kept as typed and one held to its range.
             EXPECT_EQ(document_title(doc), "Spring");
             EXPECT_EQ(info_applet_size(doc).width, 321);
             EXPECT_EQ(info_applet_size(doc).height, 10000);
         },
         [](EditorGoes way) { return way == EditorGoes::NotOpened ? 2 : 1; }},
        {"Image Effects", &OpenDialogs::image_effects_dialog,
         [this] {
             // The button is clicked at fixed coordinates, so its tab has to be showing first.
             show_tab(THUMBNAIL_TAB);
             test_click(main_window(), IMAGE_EFFECTS_X, PANEL_BUTTON_Y);
         },
         [](WindowHandle d) {
             test_click_item(d, AUTOMATIC_SCROLLING);
             test_type_into(d, EFFECT_DELAY, "300");
         },
         [](Document* doc) {
             // Starting from zero makes values that were not filled in fail both checks below: 0
             // lacks the EFFECT_AUTO_SCROLL bit and is not 512.
             uint8_t flags = 0;
             uint16_t frames = 0;
             uint32_t delay = 0;
             thumbnail_get_effects(doc, &flags, &frames, &delay);
             EXPECT_TRUE(flags & EFFECT_AUTO_SCROLL);
             EXPECT_EQ(delay, 512u) << "300 ms is stored as the next step of its code";
         },
         [](EditorGoes) { return 2; }},
        {"Transition Options", &OpenDialogs::transition_options_dialog,
         [this] {
             show_tab(COMPOSITE_TAB);
             click_panel_button(CMD_TRANSITION_OPTIONS);
         },
         [](WindowHandle d) { test_click_item(d, AUTOMATIC_TRANSITION); },
         [](Document* doc) {
             // Taken from the big-endian bytes of the info record, so the check is on stored data
             // and not on the state of the dialog.
             EXPECT_TRUE(load_be32(doc->info->image.data() + info_field::flags) & INFO_AUTOMATIC_TRANSITION);
         }},
        {"Animation Options", &OpenDialogs::animation_options_dialog,
         [this] {
             show_tab(ANIMATION_TAB);
             test_click(main_window(), ANIMATION_OPTIONS_X, PANEL_BUTTON_Y);
         },
         [](WindowHandle d) {
             test_type_into(d, TRACKS, "2");
             test_type_into(d, FRAME_INTERVAL, "250");
             test_click_item(d, PING_PONG);
             test_click_item(d, WRAP_COLUMNS);
         },
         [](Document* doc) {
             // The project starts with 3 tracks, so finding 2 shows that the typed value arrived.
             EXPECT_EQ(layout_of(doc, MEDIA_ANIMATION).tracks, 2);
             const AnimationSettings settings = settings_of(doc, MEDIA_ANIMATION);
             EXPECT_EQ(settings.interval_ms, 250u);
             EXPECT_EQ(settings.startup, STARTUP_PING_PONG);
             EXPECT_EQ(settings.wrap_columns, 1);
         }},
    };
    const EditorGoes ways[] = {EditorGoes::NotOpened, EditorGoes::ItsOk,   EditorGoes::MainWindowButton,
                               EditorGoes::Drop,      EditorGoes::GridKey, EditorGoes::Undo};
    for (const OptionDialog& dialog : dialogs)
        for (EditorGoes way : ways) {
            // The way is printed as its position in EditorGoes, counted from 0: "Image Effects,
            // way 3" is the Drop run.
            const std::string what = std::string(dialog.name) + ", way " + std::to_string(int(way));
            SCOPED_TRACE(what);
            start_with_thumbnail();
            dialog.open();
            test_pump();
            // Later checks compare the slot with this handle, so they ask for the same window and
            // not just for some dialog in the slot.
            const WindowHandle open = app()->dialogs.*dialog.slot;
            ASSERT_NE(open, nullptr);
            dialog.type(open);   // the typing waits in the deferral queue: the clock stands still
            if (way != EditorGoes::NotOpened) draw_hotlink_in_editor();
            switch (way) {
            case EditorGoes::NotOpened: break;
            case EditorGoes::ItsOk: click_editor(OK_X, EDITOR_BUTTON_Y); break;
            // In the File Options run this is also the button that opened the dialog, so the
            // handle check then covers a second press while it is open.
            case EditorGoes::MainWindowButton: test_click(main_window(), TOOLBAR_OPTIONS_X, TOOLBAR_Y); break;
            case EditorGoes::Drop: {
                const std::string extra = write_jpeg((folder() / "extra.jpg").string(), 100, 80, 9);
                test_drop_files(main_window(), 300, 200, {extra});
                break;
            }
            case EditorGoes::GridKey: test_key(main_window(), KEY_RIGHT); break;
            case EditorGoes::Undo: test_key(main_window(), 'Z', MOUSE_CONTROL); break;
            }
            test_pump();
            EXPECT_EQ(editor(), nullptr) << "the editor went";
            EXPECT_EQ(app()->dialogs.*dialog.slot, open) << "the dialog stayed open";
            if (way != EditorGoes::NotOpened) {
                // Counted in the project and not in the editor's working copy, which is what shows
                // that the hotlink was handed over.
                EXPECT_EQ(hotlinks_on(doc(), EDITED_FRAME).size(), way == EditorGoes::Undo ? 0u : 1u)
                    << "the editor's hotlink was taken in (and undo took it back out)";
            }
            // Covers the OKs that must leave the dialog open. With oks_to_store 2 the body runs
            // once and the OK after the loop is the second; with 1 it does not run at all.
            for (int ok = 1; ok < dialog.oks_to_store(way); ++ok) {
                test_click_item(open, ID_OK);
                test_pump();
                ASSERT_EQ(app()->dialogs.*dialog.slot, open) << "what would be stored is shown first";
            }
            test_click_item(open, ID_OK);
            test_pump();
            EXPECT_EQ(app()->dialogs.*dialog.slot, nullptr);
            // Has to come before stop(), while the project is still open, and after the last OK
            // has closed the dialog.
            dialog.expect_stored(doc());
            stop();
        }
}

TEST_F(EditInPlaceTest, TheEditorsOkKeepsTheScrollPositionAndTheDecodedFrames) {
    start_on_project(40, 2, 20);
    for (int i = 0; i < 30; ++i) test_key(main_window(), KEY_RIGHT);
    test_pump();
    const uint32_t scrolled_to = grid_state(app()).first_visible_column;
    // Without any scrolling the later comparison would be 0 with 0 and prove nothing.
    ASSERT_GT(scrolled_to, 0u) << "the selection scrolled the grid";
    const uint32_t selected = grid_state(app()).selected_frame;
    open_editor(selected);
    drag(20, 17, 120, 102);
    test_click_item(properties(), ID_OK);
    size_t decoded_before = 0;
    // The comparison adds 0 or 1, so 5 entries of which 3 belong to the animation give 3. Counting
    // right before the editor's OK leaves only that step between the two counts.
    for (const RasterCacheEntry& entry : app()->raster_cache) decoded_before += entry.media_id == MEDIA_ANIMATION;
    click_editor(OK_X, EDITOR_BUTTON_Y);
    EXPECT_EQ(grid_state(app()).first_visible_column, scrolled_to);
    EXPECT_EQ(grid_state(app()).selected_frame, selected);
    size_t decoded_after = 0;
    for (const RasterCacheEntry& entry : app()->raster_cache) decoded_after += entry.media_id == MEDIA_ANIMATION;
    // At least, not equal: a repaint may decode further frames, and only a loss would show that
    // entries were dropped.
    EXPECT_GE(decoded_after, decoded_before) << "no frame's bytes changed, so none was dropped";
    EXPECT_EQ(hotlinks_on(doc(), selected).size(), 1u);
}
