// Dialogs from the templates: controls and states as built, notifications, keys, modal runs.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/dialog.h"
#include "platform/dialog_template.h"
#include "platform/test_driver.h"
#include "platform/window.h"
#include "resources/dialogs/add_frames_ids.h"
#include "resources/dialogs/animation_options_ids.h"
#include "resources/dialogs/file_options_ids.h"
#include "resources/dialogs/hotlink_properties_ids.h"
#include "resources/dialogs/image_effects_ids.h"
#include "resources/dialogs/transition_options_ids.h"
#include "resources/dialogs/zoom_frames_ids.h"
#include "resources/dialogs/zoom_sizes_ids.h"

namespace {

// Commands flow from the dialogs to the tests through this list: recording_dialog appends one pair
// for each MSG_COMMAND it receives, and the tests compare ids, notifications and order. It is
// shared by the tests, so SetUp empties it, and a test may clear it halfway to look only at what
// follows.
std::vector<std::pair<int, unsigned>> g_commands;   // (id, notification)
bool g_handle_cancel = true;

// The dialog procedure most tests pass in. The low half of wparam carries the control's id and the
// high half its notification. The pair is stored before any dialog_end, so the command that ends a
// dialog is on record too.
intptr_t recording_dialog(WindowHandle dialog, unsigned message, uintptr_t wparam, intptr_t) {
    if (message != MSG_COMMAND) return 0;
    const int id = int(param_low(wparam));
    g_commands.emplace_back(id, param_high(wparam));
    // Cancel ends the dialog with 0. With g_handle_cancel false the command is only recorded,
    // which lets a test see what happens when the procedure does not act on it.
    if (id == ID_CANCEL && g_handle_cancel) dialog_end(dialog, 0);
    // The end value reports the radio's state as read while the dialog is ending: 1000 + 3 = 1003
    // with CREATE_ZOOM_SEQUENCES checked, 1000 + 1 = 1001 otherwise. Both differ from Cancel's 0.
    if (id == ID_OK)
        dialog_end(dialog, 1000 + (dialog_button_checked(dialog, add_frames_ids::CREATE_ZOOM_SEQUENCES) ? 3 : 1));
    // Commands return 1 whether or not they were acted on, an ignored Cancel included; other
    // messages return 0 above.
    return 1;
}

// GoogleTest makes a new fixture and runs SetUp before each test, so the driver and the two
// globals above start fresh whatever the previous test left behind. The paint counter further down
// is not reset here; its test does that itself.
struct Dialogs : ::testing::Test {
    void SetUp() override {
        test_start();
        g_commands.clear();
        g_handle_cancel = true;
    }
};

// What each dialog must hold: ids in order with their kind, and the ids disabled at creation.
struct Expected {
    // The template's number, passed to both dialog_create and find_dialog_template.
    int id;
    const char* caption;
    // Listed in creation order, since the test compares by position. The id -1 stands for labels
    // without an id of their own and may occur several times in one dialog.
    std::vector<std::pair<int, const char*>> controls;
    // Looked up by id and not by position, so a -1 here would match all the labels that carry -1.
    std::vector<int> disabled;
};

// The table is built on the first call and kept for the rest of the run, so the returned reference
// stays valid. A change to a dialog's controls, their order or their initial enabled state has to
// be made here as well.
const std::vector<Expected>& expected_dialogs() {
    static const std::vector<Expected> all = {
        {123,
         "Animation Options",
         {{-1, "label"},
          {animation_options_ids::TOTAL_IMAGES, "label"},
          {-1, "label"},
          {animation_options_ids::COLUMNS, "label"},
          {animation_options_ids::NOT_PLAYED_NOTE, "label"},
          {-1, "label"},
          {animation_options_ids::TRACKS, "edit"},
          {animation_options_ids::TRACKS_RANGE, "label"},
          {-1, "label"},
          {animation_options_ids::FRAME_INTERVAL, "edit"},
          {-1, "label"},
          {-1, "label"},
          {animation_options_ids::NO_ANIMATION, "radio"},
          {animation_options_ids::STEP_AND_STOP, "radio"},
          {animation_options_ids::LOOP, "radio"},
          {animation_options_ids::PING_PONG, "radio"},
          {-1, "label"},
          {animation_options_ids::WRAP_COLUMNS, "check"},
          {animation_options_ids::WRAP_TRACKS, "check"},
          {-1, "label"},
          {animation_options_ids::ZOOM_FACTOR, "edit"},
          {animation_options_ids::ZOOM_FACTOR_RANGE, "label"},
          {ID_OK, "default"},
          {ID_CANCEL, "button"}},
         {}},
        {124,
         "Thumbnail Image Effects",
         {{image_effects_ids::AUTOMATIC_SCROLLING, "check"},
          {image_effects_ids::PING_PONG, "radio"},
          {image_effects_ids::LOOPING, "radio"},
          {image_effects_ids::SNAP, "check"},
          {image_effects_ids::FRAMES_LABEL, "label"},
          {image_effects_ids::FRAMES, "edit"},
          {image_effects_ids::DELAY_LABEL, "label"},
          {image_effects_ids::DELAY, "edit"},
          {image_effects_ids::MS_LABEL, "label"},
          {image_effects_ids::FRAMES_RANGE, "label"},
          {ID_OK, "default"},
          {ID_CANCEL, "button"}},
         {image_effects_ids::PING_PONG, image_effects_ids::LOOPING, image_effects_ids::SNAP,
          image_effects_ids::FRAMES_LABEL, image_effects_ids::FRAMES, image_effects_ids::DELAY_LABEL,
          image_effects_ids::DELAY, image_effects_ids::MS_LABEL, image_effects_ids::FRAMES_RANGE}},
        {125,
         "File Options",
         {{-1, "label"},
          {file_options_ids::TITLE, "edit"},
          {-1, "label"},
          {file_options_ids::AUTHOR, "edit"},
          {-1, "label"},
          {file_options_ids::COPYRIGHT, "edit"},
          {-1, "label"},
          {file_options_ids::DESCRIPTION, "edit"},
          {-1, "label"},
          {file_options_ids::APPLET_WIDTH, "edit"},
          {-1, "label"},
          {file_options_ids::APPLET_HEIGHT, "edit"},
          {-1, "label"},
          {ID_OK, "default"},
          {ID_CANCEL, "button"}},
         {}},
        {126,
         "Transition Options",
         {{transition_options_ids::MOUSE_CLICK, "radio"},
          {transition_options_ids::AUTOMATIC, "radio"},
          {ID_OK, "default"},
          {ID_CANCEL, "button"}},
         {}},
        {127,
         "Hotlink Properties",
         {{hotlink_properties_ids::REPLACE_FILE, "radio"},
          {hotlink_properties_ids::PLAY_AUDIO, "radio"},
          {hotlink_properties_ids::LINK_HTML, "radio"},
          {hotlink_properties_ids::TOOLTIP_LABEL, "label"},
          {hotlink_properties_ids::TOOLTIP, "edit"},
          {hotlink_properties_ids::TARGET_LABEL, "label"},
          {hotlink_properties_ids::TARGET, "edit"},
          {hotlink_properties_ids::TARGET_HINT, "label"},
          {hotlink_properties_ids::TARGET_FRAME_LABEL, "label"},
          {hotlink_properties_ids::TARGET_FRAME, "edit"},
          {hotlink_properties_ids::TARGET_FRAME_HINT, "label"},
          {hotlink_properties_ids::COPY_COLUMN, "radio"},
          {hotlink_properties_ids::COPY_ROW, "radio"},
          {hotlink_properties_ids::COPY_ALL, "radio"},
          {1, "default"},
          {2, "button"}},
         {hotlink_properties_ids::PLAY_AUDIO, hotlink_properties_ids::TOOLTIP_LABEL, hotlink_properties_ids::TOOLTIP}},
        {128,
         "Add/Create Animation Frames",
         {{add_frames_ids::IMPORT_IMAGE_FILES, "radio"},
          {add_frames_ids::IMPORT_AVI_FILE, "radio"},
          {add_frames_ids::CREATE_ZOOM_SEQUENCES, "radio"},
          {ID_OK, "default"},
          {ID_CANCEL, "button"}},
         {add_frames_ids::IMPORT_AVI_FILE}},
        {129,
         "Enter Zoom Frames",
         {{-1, "label"},
          {zoom_frames_ids::FIELD, "edit"},
          {zoom_frames_ids::FIELD_NOTE, "label"},
          {zoom_frames_ids::LINEAR, "radio"},
          {zoom_frames_ids::GEOMETRIC, "radio"},
          {zoom_frames_ids::TRIGONOMETRIC, "radio"},
          {-1, "label"},
          {zoom_frames_ids::LEVEL_FIELD, "edit"},
          {zoom_frames_ids::LEVEL_NOTE, "label"},
          {1, "default"},
          {2, "button"}},
         {}},
        {130,
         "Set size of new zoom sequence images:",
         {{zoom_sizes_ids::LARGEST, "radio"},
          {zoom_sizes_ids::SMALLEST, "radio"},
          {zoom_sizes_ids::APPLET, "radio"},
          {zoom_sizes_ids::ORIGINAL, "radio"},
          {zoom_sizes_ids::ARBITRARY, "radio"},
          {zoom_sizes_ids::NO_RESIZE, "radio"},
          {zoom_sizes_ids::WIDTH, "edit"},
          {-1, "label"},
          {zoom_sizes_ids::HEIGHT, "edit"},
          {1, "default"},
          {2, "button"}},
         {}},
    };
    return all;
}

// Builds each dialog of the table and compares it twice: ids, kinds and states against the table,
// and positions and sizes against the template, converted from dialog units with the dialog's own
// font.
TEST_F(Dialogs, EachTemplateBuildsItsControlsInPlace) {
    for (const Expected& e : expected_dialogs()) {
        // Adds the dialog's number to failure messages, which would otherwise not tell which round
        // of the loop failed.
        SCOPED_TRACE(e.id);
        WindowHandle dialog = dialog_create(e.id, nullptr, &recording_dialog, 0);
        ASSERT_NE(dialog, nullptr);
        test_pump();
        EXPECT_EQ(window_title(dialog), e.caption);
        const DialogTemplate* t = find_dialog_template(e.id);
        ASSERT_NE(t, nullptr);
        const Rect client = test_dialog_client(dialog);
        // The template's size describes the client area, without frame or title bar, so it is
        // compared with the client rectangle.
        EXPECT_EQ(client.right, dialog_units_to_pixels_x(dialog, t->width));
        EXPECT_EQ(client.bottom, dialog_units_to_pixels_y(dialog, t->height));
        const std::vector<TestControl> controls = test_dialog_controls(dialog);
        // Must stop the test when the counts differ, because the loop below indexes e.controls
        // with positions taken from the built controls.
        ASSERT_EQ(controls.size(), e.controls.size());
        for (size_t i = 0; i < controls.size(); ++i) {
            SCOPED_TRACE(controls[i].id);
            EXPECT_EQ(controls[i].id, e.controls[i].first);
            EXPECT_EQ(controls[i].class_name, e.controls[i].second);
            // A control missing from the disabled list must be enabled, so the check works in both
            // directions.
            const bool disabled = std::find(e.disabled.begin(), e.disabled.end(), controls[i].id) != e.disabled.end();
            EXPECT_EQ(controls[i].enabled, !disabled);
            // Templates set no initial choice; a procedure that wants one checks a button itself,
            // for instance during MSG_INIT_DIALOG.
            EXPECT_FALSE(controls[i].checked);
            EXPECT_TRUE(controls[i].visible);
            // The template's controls are read with the same index, so built controls have to keep
            // the template's order.
            const ControlTemplate& c = t->controls[i];
            EXPECT_EQ(controls[i].x, dialog_units_to_pixels_x(dialog, c.x));
            EXPECT_EQ(controls[i].y, dialog_units_to_pixels_y(dialog, c.y));
            EXPECT_EQ(controls[i].width, dialog_units_to_pixels_x(dialog, c.width));
            EXPECT_EQ(controls[i].height, dialog_units_to_pixels_y(dialog, c.height));
            // Right and bottom edges may touch the client area's border but not pass it, so no
            // control is cut off.
            EXPECT_LE(controls[i].x + controls[i].width, client.right);
            EXPECT_LE(controls[i].y + controls[i].height, client.bottom);
        }
        // A picture of each dialog in the build tree, to look at the layout.
        EXPECT_TRUE(test_save_png(dialog, "dialog_" + std::to_string(e.id) + ".png"));
        // Destroying takes effect at once: the handle is no longer a window without any pumping in
        // between.
        destroy_window(dialog);
        EXPECT_FALSE(is_window(dialog));
    }
    // The table ends at 130, so 131 is the first number past it and must give null.
    EXPECT_EQ(find_dialog_template(131), nullptr);
}

// In Windows dialog units, 4 horizontal units are one average character width and 8 vertical units
// one character height. Asking for 4 and 8 therefore gives the font's measures directly.
TEST_F(Dialogs, UnitsFollowTheFontLikeWindowsDoes) {
    WindowHandle dialog = dialog_create(126, nullptr, &recording_dialog, 0);
    // A sans font of 11 pixels: characters about 5-7 pixels wide and 12-14 high.
    const int four_x = dialog_units_to_pixels_x(dialog, 4), eight_y = dialog_units_to_pixels_y(dialog, 8);
    EXPECT_GE(four_x, 5);
    EXPECT_LE(four_x, 7);
    EXPECT_GE(eight_y, 12);
    EXPECT_LE(eight_y, 14);
    // One character width must be a whole number of pixels before it is scaled. With a width of 6,
    // 400 units give 600 pixels; a width kept as 5.6 would give 6 for 4 units but 560 for 400, and
    // fail.
    EXPECT_EQ(dialog_units_to_pixels_x(dialog, 400), 100 * four_x);
    destroy_window(dialog);
}

// Covers both ways text gets into a field, by call and by typing, and checks that each reaches the
// procedure as NOTIFY_EDIT_CHANGE.
TEST_F(Dialogs, EditChangesNotifyAlsoWhenTheToolSetsTheText) {
    WindowHandle dialog = dialog_create(125, nullptr, &recording_dialog, 0);
    EXPECT_TRUE(dialog_set_item_text(dialog, file_options_ids::TITLE, "Title"));
    ASSERT_EQ(g_commands.size(), 1u);   // at once, inside the call
    EXPECT_EQ(g_commands[0], std::make_pair(int(file_options_ids::TITLE), unsigned(NOTIFY_EDIT_CHANGE)));
    dialog_set_item_text(dialog, file_options_ids::TITLE, "Title");   // the same text notifies again
    // The list was not cleared after the first call, so 2 means one more notification for the
    // unchanged text.
    EXPECT_EQ(g_commands.size(), 2u);
    EXPECT_EQ(dialog_item_text(dialog, file_options_ids::TITLE), "Title");

    // Leaves only the commands caused by typing, so that the count below is exact.
    g_commands.clear();
    EXPECT_TRUE(test_type_into(dialog, file_options_ids::AUTHOR, "abc"));
    EXPECT_EQ(dialog_item_text(dialog, file_options_ids::AUTHOR), "abc");
    EXPECT_EQ(g_commands.size(), 3u);   // one per character typed
    for (const auto& c : g_commands)
        EXPECT_EQ(c, std::make_pair(int(file_options_ids::AUTHOR), unsigned(NOTIFY_EDIT_CHANGE)));
    test_type_into(dialog, file_options_ids::AUTHOR, "xy");   // typing replaces the text
    EXPECT_EQ(dialog_item_text(dialog, file_options_ids::AUTHOR), "xy");

    EXPECT_TRUE(dialog_set_item_int(dialog, file_options_ids::APPLET_WIDTH, -5, true));
    // Starts as false so that a true afterwards can only come from the call.
    bool ok = false;
    EXPECT_EQ(dialog_item_int(dialog, file_options_ids::APPLET_WIDTH, true, &ok), -5);
    EXPECT_TRUE(ok);
    // 4000000000 is above the signed 32-bit maximum of 2147483647 but fits in unsigned 32 bits.
    // Treated as signed it would be written as -294967296.
    dialog_set_item_int(dialog, file_options_ids::APPLET_WIDTH, 4000000000LL, false);
    EXPECT_EQ(dialog_item_text(dialog, file_options_ids::APPLET_WIDTH), "4000000000");
    destroy_window(dialog);
}

// Pins down which texts count as numbers: blanks around the digits are accepted, while an empty
// text, trailing letters or a value outside the 32-bit range fail with 0.
TEST_F(Dialogs, ReadingNumbers) {
    WindowHandle dialog = dialog_create(125, nullptr, &recording_dialog, 0);
    struct Case {
        const char* text;
        bool is_signed;
        bool ok;
        // Wide enough for both ends of the table, 4294967295 unsigned and -2147483648 signed.
        int64_t value;
    };
    // The limits come in pairs: 4294967295 is read as unsigned and 4294967296 is not, while
    // 2147483648 is already too large for signed and -2147483648 is still accepted. A minus sign
    // fails for unsigned reads.
    const Case cases[] = {
        {"42", false, true, 42},
        {"  42 ", false, true, 42},
        {"-7", true, true, -7},
        {"-7", false, false, 0},
        {"", true, false, 0},
        {"12abc", true, false, 0},
        {"4294967295", false, true, 4294967295LL},
        {"4294967296", false, false, 0},
        {"2147483648", true, false, 0},
        {"-2147483648", true, true, -2147483648LL},
    };
    for (const Case& c : cases) {
        dialog_set_item_text(dialog, file_options_ids::APPLET_WIDTH, c.text);
        // Starts as the opposite of the expected answer, so a call that leaves the flag untouched
        // fails the check. It matters for failures too, where the value 0 alone could not be told
        // from a field holding 0.
        bool ok = !c.ok;
        EXPECT_EQ(dialog_item_int(dialog, file_options_ids::APPLET_WIDTH, c.is_signed, &ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    destroy_window(dialog);
}

// Buttons keep their own state on a click without help from the procedure, which here only
// records. Radios clear the others of their group, and check boxes toggle.
TEST_F(Dialogs, AutomaticButtonsAndGroups) {
    WindowHandle dialog = dialog_create(127, nullptr, &recording_dialog, 0);
    EXPECT_TRUE(test_click_item(dialog, hotlink_properties_ids::LINK_HTML));
    EXPECT_TRUE(dialog_button_checked(dialog, hotlink_properties_ids::LINK_HTML));
    EXPECT_TRUE(test_click_item(dialog, hotlink_properties_ids::REPLACE_FILE));
    EXPECT_TRUE(dialog_button_checked(dialog, hotlink_properties_ids::REPLACE_FILE));
    EXPECT_FALSE(dialog_button_checked(dialog, hotlink_properties_ids::LINK_HTML));   // same group
    EXPECT_TRUE(test_click_item(dialog, hotlink_properties_ids::REPLACE_FILE));   // clicking a checked radio keeps it
    EXPECT_TRUE(dialog_button_checked(dialog, hotlink_properties_ids::REPLACE_FILE));
    EXPECT_TRUE(test_click_item(dialog, hotlink_properties_ids::COPY_ROW));   // another group leaves the first alone
    EXPECT_TRUE(dialog_button_checked(dialog, hotlink_properties_ids::REPLACE_FILE));
    EXPECT_FALSE(test_click_item(dialog, hotlink_properties_ids::PLAY_AUDIO));   // disabled: no click
    EXPECT_FALSE(dialog_button_checked(dialog, hotlink_properties_ids::PLAY_AUDIO));
    // REPLACE_FILE appears twice because clicking a radio that is already checked still notifies.
    // The click on the disabled PLAY_AUDIO leaves no entry, and neither does the clearing of
    // LINK_HTML when another radio takes over.
    const std::vector<std::pair<int, unsigned>> clicks = {{hotlink_properties_ids::LINK_HTML, NOTIFY_CLICKED},
                                                          {hotlink_properties_ids::REPLACE_FILE, NOTIFY_CLICKED},
                                                          {hotlink_properties_ids::REPLACE_FILE, NOTIFY_CLICKED},
                                                          {hotlink_properties_ids::COPY_ROW, NOTIFY_CLICKED}};
    EXPECT_EQ(g_commands, clicks);

    // Setting a radio by call changes only that button and notifies nobody.
    g_commands.clear();
    // Unlike a click, the call does not clear the rest of the group, so two radios of one group
    // are checked afterwards. Code that moves a choice this way has to uncheck the old one itself.
    dialog_check_button(dialog, hotlink_properties_ids::LINK_HTML, true);
    EXPECT_TRUE(dialog_button_checked(dialog, hotlink_properties_ids::REPLACE_FILE));
    EXPECT_TRUE(dialog_button_checked(dialog, hotlink_properties_ids::LINK_HTML));
    EXPECT_TRUE(g_commands.empty());
    EXPECT_TRUE(dialog_enable_item(dialog, hotlink_properties_ids::PLAY_AUDIO, true));
    EXPECT_TRUE(dialog_item_enabled(dialog, hotlink_properties_ids::PLAY_AUDIO));
    // No control has the id 4242; enabling it reports false.
    EXPECT_FALSE(dialog_enable_item(dialog, 4242, true));
    destroy_window(dialog);

    // A check box needs two clicks to show that it toggles: the first checks it, the second clears
    // it again.
    WindowHandle effects = dialog_create(124, nullptr, &recording_dialog, 0);
    EXPECT_TRUE(test_click_item(effects, image_effects_ids::AUTOMATIC_SCROLLING));
    EXPECT_TRUE(dialog_button_checked(effects, image_effects_ids::AUTOMATIC_SCROLLING));
    EXPECT_TRUE(test_click_item(effects, image_effects_ids::AUTOMATIC_SCROLLING));
    EXPECT_FALSE(dialog_button_checked(effects, image_effects_ids::AUTOMATIC_SCROLLING));
    destroy_window(effects);
}

// Arrow keys choose within the group, wrapping, skipping disabled radios; a radio's keys never
// reach another group.
TEST_F(Dialogs, ArrowKeysChooseWithinARadioGroup) {
    WindowHandle dialog = dialog_create(127, nullptr, &recording_dialog,
                                        0);   // hotlink_properties_ids::REPLACE_FILE hotlink_properties_ids::PLAY_AUDIO
                                              // (disabled) hotlink_properties_ids::LINK_HTML
    ASSERT_TRUE(test_click_item(dialog, hotlink_properties_ids::REPLACE_FILE));
    // Gives the second group a choice of its own, so that the loop can notice arrow keys
    // disturbing it.
    ASSERT_TRUE(test_click_item(dialog, hotlink_properties_ids::COPY_ROW));
    g_commands.clear();
    // The steps form a chain: the radio chosen by one is the starting point of the next, so their
    // order matters. With PLAY_AUDIO disabled only two radios are left, and DOWN from LINK_HTML
    // wraps to REPLACE_FILE just as UP from REPLACE_FILE wraps to LINK_HTML.
    const struct {
        int from;
        unsigned key;
        int chosen;
    } steps[] = {{hotlink_properties_ids::REPLACE_FILE, KEY_DOWN, hotlink_properties_ids::LINK_HTML},
                 {hotlink_properties_ids::LINK_HTML, KEY_DOWN, hotlink_properties_ids::REPLACE_FILE},
                 {hotlink_properties_ids::REPLACE_FILE, KEY_UP, hotlink_properties_ids::LINK_HTML},
                 {hotlink_properties_ids::LINK_HTML, KEY_LEFT, hotlink_properties_ids::REPLACE_FILE},
                 {hotlink_properties_ids::REPLACE_FILE, KEY_RIGHT, hotlink_properties_ids::LINK_HTML}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.from);
        ASSERT_TRUE(test_control_key(dialog, s.from, s.key));
        EXPECT_TRUE(dialog_button_checked(dialog, s.chosen));
        EXPECT_FALSE(dialog_button_checked(dialog, s.from));
        EXPECT_TRUE(dialog_button_checked(dialog, hotlink_properties_ids::COPY_ROW))
            << "the other group keeps its choice";
        // Calling back() on an empty vector is undefined, so the test stops here if nothing was
        // recorded.
        ASSERT_FALSE(g_commands.empty());
        // The list grows over the steps, so the last entry is the one to look at. Neighbouring
        // steps choose different radios, so an entry left by the step before cannot match.
        EXPECT_EQ(g_commands.back(), (std::pair<int, unsigned>{s.chosen, NOTIFY_CLICKED})) << "as a click tells";
    }
    destroy_window(dialog);
}

// Keys go to the dialog itself here, not to a control: Enter has to arrive as a click on OK and
// Escape as a click on Cancel.
TEST_F(Dialogs, EnterEscapeAndClosing) {
    WindowHandle dialog = dialog_create(126, nullptr, &recording_dialog, 0);
    g_handle_cancel = false;   // keep it open to see each command
    test_dialog_key(dialog, KEY_RETURN);
    test_dialog_key(dialog, KEY_ESCAPE);
    send_message(dialog, MSG_CLOSE, 0, 0);   // unhandled close becomes Cancel
    const std::vector<std::pair<int, unsigned>> expected = {{ID_OK, NOTIFY_CLICKED}, {ID_CANCEL, NOTIFY_CLICKED}};
    // Guards the range below, since begin() + 2 on a shorter list would run past its end.
    ASSERT_GE(g_commands.size(), 2u);
    // Compares the first two commands in order, OK from Enter and then Cancel from Escape.
    EXPECT_EQ(std::vector(g_commands.begin(), g_commands.begin() + 2), expected);
    destroy_window(dialog);
}

// Follows the value given to dialog_end back to the caller of dialog_run_modal, then the ways out
// when no answer is given.
TEST_F(Dialogs, ModalDialogsReturnTheEndValue) {
    // The answer has to be queued first, because dialog_run_modal does not return until the dialog
    // has ended. The function runs while the dialog is open and works it as a user would.
    test_answer_modal_dialog([](WindowHandle dialog) {
        EXPECT_TRUE(test_click_item(dialog, add_frames_ids::CREATE_ZOOM_SEQUENCES));
        test_click_item(dialog, ID_OK);
    });
    // The answer checks CREATE_ZOOM_SEQUENCES and then clicks OK, so recording_dialog ends the
    // dialog with 1000 + 3 = 1003.
    EXPECT_EQ(dialog_run_modal(128, nullptr, &recording_dialog, 0), 1003);
    // With no answer queued the dialog is cancelled, never left hanging.
    EXPECT_EQ(dialog_run_modal(128, nullptr, &recording_dialog, 0), 0);
    // Both runs are logged, the answered and the unanswered one. The size must be right before the
    // entries are indexed.
    ASSERT_EQ(test_prompts().size(), 2u);
    EXPECT_TRUE(test_prompts()[0].answered);
    EXPECT_FALSE(test_prompts()[1].answered);
    // A dialog is logged with its template number as text.
    EXPECT_EQ(test_prompts()[1].text, "128");
    // A procedure that ignores Cancel still gets out.
    g_handle_cancel = false;
    // The result is again 0 although recording_dialog no longer calls dialog_end for Cancel.
    EXPECT_EQ(dialog_run_modal(128, nullptr, &recording_dialog, 0), 0);
    // A number without a template gives -1, which a caller can tell from the 0 of a cancelled
    // dialog.
    EXPECT_EQ(dialog_run_modal(999, nullptr, &recording_dialog, 0), -1);
}

// A dialog that refreshes its field on every paint, as the tool's dialogs do.
int g_paints = 0;
// Writing the field sends an edit notification back into this same procedure before the call
// returns. It is not MSG_PAINT, so it leaves at the first line and the nesting ends there.
intptr_t refreshing_dialog(WindowHandle dialog, unsigned message, uintptr_t, intptr_t) {
    if (message != MSG_PAINT) return 0;
    ++g_paints;
    // Replaces whatever the field holds, so a paint that comes after the user has typed wipes the
    // typed text.
    dialog_set_item_text(dialog, animation_options_ids::ZOOM_FACTOR, "512");
    return 1;
}

// Uses the field as a witness: refreshing_dialog puts 512 there on each paint, so a typed 9
// survives only as long as the dialog is not painted again.
TEST_F(Dialogs, PaintComesOnShowingOnlySoTypedTextStays) {
    // SetUp does not touch this counter.
    g_paints = 0;
    WindowHandle dialog = dialog_create(123, nullptr, &refreshing_dialog, 0);
    test_pump();
    ASSERT_GE(g_paints, 1) << "shown: painted";
    EXPECT_EQ(dialog_item_text(dialog, animation_options_ids::ZOOM_FACTOR), "512");
    // Showing may take more than one paint, so later checks compare with the count reached here
    // and not with 1.
    const int shown = g_paints;
    // Gives a repaint that was put off to a timer the chance to run before the count is compared.
    test_advance_clock(1000);
    EXPECT_EQ(g_paints, shown) << "setting the field in the paint starts no repaint loop";

    ASSERT_TRUE(test_type_into(dialog, animation_options_ids::ZOOM_FACTOR, "9"));
    test_pump();
    test_advance_clock(1000);
    test_pump();
    EXPECT_EQ(dialog_item_text(dialog, animation_options_ids::ZOOM_FACTOR), "9");
    // Typing into one control, setting another by call and asking for a redraw of a third kind are
    // tried together; none of them may bring a paint to the dialog.
    test_type_into(dialog, animation_options_ids::FRAME_INTERVAL, "25");
    dialog_set_item_text(dialog, animation_options_ids::TRACKS, "3");
    dialog_redraw_item(dialog, animation_options_ids::TRACKS);
    test_advance_clock(1000);
    EXPECT_EQ(dialog_item_text(dialog, animation_options_ids::ZOOM_FACTOR), "9");
    EXPECT_EQ(g_paints, shown) << "controls repainting do not paint the dialog";

    // Coming into view again is a paint.
    show_window(dialog, false);
    // Lets the hiding take effect before the dialog is shown again, so that the two calls do not
    // merge into no change at all.
    test_pump();
    show_window(dialog, true);
    test_pump();
    EXPECT_GT(g_paints, shown);
    // The new paint has run the procedure again, so 512 replaces the typed 9.
    EXPECT_EQ(dialog_item_text(dialog, animation_options_ids::ZOOM_FACTOR), "512");
    destroy_window(dialog);
}

// The limit counts UTF-8 bytes, not characters, and text is cut only between characters, so a
// field may end up shorter than its limit.
TEST_F(Dialogs, LimitedFieldsKeepWholeCharactersWithinTheBytes) {
    WindowHandle dialog = dialog_create(125, nullptr, &recording_dialog, 0);
    ASSERT_TRUE(dialog_limit_text(dialog, file_options_ids::TITLE, 5));
    EXPECT_FALSE(dialog_limit_text(dialog, 1, 5)) << "a push button has no text to limit";
    EXPECT_FALSE(dialog_limit_text(dialog, 4242, 5));
    struct Case {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"abcdefg", "abcde"},
        {"aäb€", "aäb"},   // the 3-byte euro does not fit after 4 bytes
        {"äää", "ää"},     // never half a character
        {"a😀z", "a😀"},     // a 4-byte character fills it exactly
    };
    for (const Case& c : cases) {
        // Typing replaces what the field held, so the cases do not build on each other.
        test_type_into(dialog, file_options_ids::TITLE, c.typed);
        EXPECT_EQ(dialog_item_text(dialog, file_options_ids::TITLE), c.kept) << c.typed;
    }
    // A paste keeps its start; a set text is cut the same way.
    test_type_into(dialog, file_options_ids::TITLE, "ab");
    // The paste adds to the text already there: ab uses 2 of the 5 bytes, which leaves room for
    // cde.
    test_paste_into(dialog, file_options_ids::TITLE, "cdefgh");
    EXPECT_EQ(dialog_item_text(dialog, file_options_ids::TITLE), "abcde");
    dialog_set_item_text(dialog, file_options_ids::TITLE, "äää");
    EXPECT_EQ(dialog_item_text(dialog, file_options_ids::TITLE), "ää");
    // Other fields and a lifted limit take any length.
    test_type_into(dialog, file_options_ids::AUTHOR, "abcdefg");
    EXPECT_EQ(dialog_item_text(dialog, file_options_ids::AUTHOR), "abcdefg");
    // A limit of 0 means no limit, not an empty field; the 7 bytes typed next are all kept.
    dialog_limit_text(dialog, file_options_ids::TITLE, 0);
    test_type_into(dialog, file_options_ids::TITLE, "abcdefg");
    EXPECT_EQ(dialog_item_text(dialog, file_options_ids::TITLE), "abcdefg");
    destroy_window(dialog);
}

// Checks the order of messages a procedure can rely on: MSG_INIT_DIALOG comes first, and a paint
// follows once messages are pumped.
TEST_F(Dialogs, InitAndPaintReachTheProcedure) {
    // Static because the procedure below is passed as a plain function, and a lambda can become
    // one only if it captures nothing.
    static std::vector<unsigned> seen;
    // A static list keeps its contents if the test is run again in the same process.
    seen.clear();
    static intptr_t init_value = 0;
    WindowHandle dialog = dialog_create(
        128, nullptr,
        [](WindowHandle d, unsigned m, uintptr_t, intptr_t lp) -> intptr_t {
            seen.push_back(m);
            if (m == MSG_INIT_DIALOG) {
                // The last argument of dialog_create, 55 here, arrives as the last parameter of
                // this message.
                init_value = lp;
                // The controls already exist when this message arrives, so a procedure can set
                // their first state here. The check after the pump shows that the choice stays.
                dialog_check_button(d, add_frames_ids::IMPORT_IMAGE_FILES, true);
            }
            return 0;
        },
        55);
    test_pump();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), unsigned(MSG_INIT_DIALOG));
    EXPECT_EQ(init_value, 55);
    EXPECT_NE(std::find(seen.begin(), seen.end(), unsigned(MSG_PAINT)), seen.end());
    EXPECT_TRUE(dialog_button_checked(dialog, add_frames_ids::IMPORT_IMAGE_FILES));
    destroy_window(dialog);
}

}   // namespace
