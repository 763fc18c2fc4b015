// The Thumbnail and Composite tabs as a user works them: Open and Delete Thumbnail, dropped
// files, Image Effects, the composite picture, Transition Options and File Options.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "model/byte_order.h"
#include "model/document.h"
#include "model/file_read.h"
#include "model/media.h"
#include "model/project_file.h"
#include "panels/connect_panels.h"
#include "panels/option_values.h"
#include "platform/dialog.h"
#include "platform/test_driver.h"
#include "resources/dialogs/file_options_ids.h"
#include "resources/dialogs/image_effects_ids.h"
#include "resources/dialogs/transition_options_ids.h"
#include "shell/buttons.h"
#include "shell/command_ids.h"
#include "shell/commands.h"
#include "shell/main_window.h"
#include "test_images.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/main_window_buttons.h"
#include "tests/support/project_bytes.h"

namespace {

constexpr int THUMBNAIL_TAB = 0, ANIMATION_TAB = 1, COMPOSITE_TAB = 5;
using namespace file_options_ids;
using namespace image_effects_ids;
using namespace transition_options_ids;

// Works the tool through clicks and typed text in its main window and dialogs, then checks the
// outcome in three places: the document's stored records, the text and state of the dialog fields,
// and the colour of single pixels.
class ThumbnailCompositeTest : public ShellTest {
protected:
    // From here on time moves only when a test advances the clock, so a test decides whether a
    // pause in typing happens before OK is pressed.
    void start_tool() {
        ToolOperations ops;
        connect_panels(ops);
        start("", ops);
        test_use_manual_clock(1000);
    }
    Document* doc() { return app()->document.get(); }
    void show_tab(int tab) { test_click(main_window(), tab_x(), tab_y(tab)); }
    std::string jpeg(const char* name, uint32_t width, uint32_t height, uint8_t r, uint8_t g, uint8_t b) {
        return write_jpeg((folder() / name).string(), width, height, r, g, b);
    }
    // The copy fails if the file is already in the folder, so a test can call this once.
    std::string gif_strip() {   // 4 images of 50 × 40
        const auto to = folder() / "walk.gif";
        std::filesystem::copy_file(std::string(VARNELIO_TEST_DATA) + "/animated_4x50x40.gif", to);
        return to.string();
    }
    // The answer has to be waiting before the click, because the click itself opens the file
    // dialog.
    void open_thumbnail_file(const std::string& path) {
        test_answer_open_file({path});
        test_click(main_window(), OPEN_THUMBNAIL_X, PANEL_BUTTON_Y);
        test_pump();
    }
    // Add Frame asks twice, first with its own dialog and then for the files, so both answers are
    // prepared before the click. The Animation tab is left showing.
    void add_frames(const std::vector<std::string>& paths) {
        test_answer_modal_dialog([](WindowHandle dialog) { test_click_item(dialog, ID_OK); });
        test_answer_open_file(paths);
        show_tab(ANIMATION_TAB);
        test_click(main_window(), ADD_FRAME_X, PANEL_BUTTON_Y);
        test_pump();
    }
    // Switches to the Thumbnail tab first, where the button is. The result is null if the dialog
    // did not open; the check here reports that but does not stop the test.
    WindowHandle open_effects() {
        show_tab(THUMBNAIL_TAB);
        test_click(main_window(), IMAGE_EFFECTS_X, PANEL_BUTTON_Y);
        EXPECT_NE(app()->dialogs.image_effects_dialog, nullptr);
        return app()->dialogs.image_effects_dialog;
    }
    std::pair<uint16_t, uint16_t> applet_size() {
        const uint8_t* info = doc()->info->image.data();
        return {load_be16(info + info_field::applet_width), load_be16(info + info_field::applet_height)};
    }
    bool automatic() { return load_be32(doc()->info->image.data() + info_field::flags) & INFO_AUTOMATIC_TRANSITION; }
    // The order is flags, frames, delay. The variables start at zero, so the tuple has defined
    // values whatever the getter fills in.
    std::tuple<uint8_t, uint16_t, uint32_t> stored_effects() {
        uint8_t flags = 0;
        uint16_t frames = 0;
        uint32_t delay = 0;
        thumbnail_get_effects(doc(), &flags, &frames, &delay);
        return {flags, frames, delay};
    }
};

TEST_F(ThumbnailCompositeTest, OpenThumbnailDrawsItInItsBoxAndKeepsItWhenAFileCannotBeRead) {
    start_tool();
    show_tab(THUMBNAIL_TAB);
    open_thumbnail_file(jpeg("wide.jpg", 1000, 100, 220, 30, 30));
    ASSERT_TRUE(doc()->thumbnail);
    EXPECT_EQ(doc()->thumbnail->image[thumbnail_field::image_type], THUMB_JPEG);
    // Asks the same placement function for the spot, with the pane's real size, so the probes
    // follow the layout. One probe lies 5 pixels inside the left edge and must have the picture's
    // colour; the other lies 3 pixels outside and must not.
    const ThumbnailPlacement place = place_thumbnail(main_pane()->width, main_pane()->height, 1000, 100);
    EXPECT_TRUE(near(test_pixel(main_window(), place.left + 5, place.top + int(place.height) / 2), 220, 30, 30));
    EXPECT_FALSE(near(test_pixel(main_window(), place.left - 3, place.top + int(place.height) / 2), 220, 30, 30));
    EXPECT_EQ(applet_size(), std::make_pair(uint16_t(1000), uint16_t(100)));
    test_save_png(main_window(), PANELS_SCREENSHOT_DIR "/thumbnail_tab.png");

    const std::vector<uint8_t> kept = doc()->thumbnail->data;
    // Nothing was ever written under this name, so the dialog returns a path that cannot be
    // opened.
    open_thumbnail_file((folder() / "gone.jpg").string());
    EXPECT_EQ(doc()->thumbnail->data, kept) << "a file that cannot be read must not take the thumbnail away";
    EXPECT_TRUE(near(test_pixel(main_window(), place.left + 5, place.top + int(place.height) / 2), 220, 30, 30));

    test_click(main_window(), DELETE_THUMBNAIL_X, PANEL_BUTTON_Y);
    EXPECT_FALSE(doc()->thumbnail);
    EXPECT_FALSE(near(test_pixel(main_window(), place.left + 5, place.top + int(place.height) / 2), 220, 30, 30));
    EXPECT_EQ(applet_size(), std::make_pair(uint16_t(1000), uint16_t(100))) << "no picture leaves the size";
}

TEST_F(ThumbnailCompositeTest, DroppedImageFileBecomesTheThumbnail) {
    start_tool();
    show_tab(THUMBNAIL_TAB);
    ASSERT_NE(app()->ops.drop_on_thumbnail, nullptr);
    // Only the first of the dropped files is used: four images of 50 × 40 side by side make the
    // 200 × 40 expected below, not the second file's 10 × 10.
    app()->ops.drop_on_thumbnail(app(), {gif_strip(), jpeg("later.jpg", 10, 10, 0, 0, 0)});
    ASSERT_TRUE(doc()->thumbnail);
    EXPECT_EQ(doc()->thumbnail->image[thumbnail_field::image_type], THUMB_JPEG) << "a GIF strip becomes one JPEG";
    EXPECT_EQ(applet_size(), std::make_pair(uint16_t(200), uint16_t(40)));
}

TEST_F(ThumbnailCompositeTest, ImageEffectsEnablingClampsAndReopening) {
    start_tool();
    WindowHandle dialog = open_effects();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(doc()->thumbnail) << "opening leaves a record without image";
    // Gives one state per control in the order of the list, so a failed comparison shows which
    // control is wrong.
    const auto enabled = [&](std::initializer_list<int> ids) {
        std::vector<bool> states;
        for (int id : ids) states.push_back(dialog_item_enabled(dialog, id));
        return states;
    };
    const std::initializer_list<int> scroll_controls = {SNAP, PING_PONG, LOOPING, DELAY, DELAY_LABEL, MS_LABEL};
    const std::initializer_list<int> snap_controls = {FRAMES, FRAMES_LABEL, FRAMES_RANGE};
    EXPECT_EQ(enabled(scroll_controls), std::vector<bool>(6, false));
    // The scroll controls follow the Automatic Scrolling box alone. The frames controls need that
    // box and Snap together, so taking away Automatic Scrolling greys them without unticking Snap.
    test_click_item(dialog, AUTOMATIC_SCROLLING);
    EXPECT_EQ(enabled(scroll_controls), std::vector<bool>(6, true));
    EXPECT_EQ(enabled(snap_controls), std::vector<bool>(3, false));
    test_click_item(dialog, SNAP);
    EXPECT_EQ(enabled(snap_controls), std::vector<bool>(3, true));
    test_click_item(dialog, AUTOMATIC_SCROLLING);
    EXPECT_EQ(enabled(scroll_controls), std::vector<bool>(6, false));
    EXPECT_EQ(enabled(snap_controls), std::vector<bool>(3, false));
    test_click_item(dialog, AUTOMATIC_SCROLLING);
    EXPECT_EQ(enabled(snap_controls), std::vector<bool>(3, true)) << "snap is still ticked";

    // After a pause the field is only held to its range: 100001 becomes 100000. The rounding of
    // the delay waits for OK.
    test_type_into(dialog, DELAY, "100001");
    test_advance_clock(1000);
    EXPECT_EQ(dialog_item_text(dialog, DELAY), "100000");
    // A negative count goes to the upper limit, as in clamp_effect_frames.
    test_type_into(dialog, FRAMES, "-1");
    test_advance_clock(1000);
    EXPECT_EQ(dialog_item_text(dialog, FRAMES), "32767");
    // Text that is no number does not count as a new value: the record later gets 32767, the last
    // one taken.
    test_type_into(dialog, FRAMES, "abc");
    test_advance_clock(1000);
    test_click_item(dialog, PING_PONG);
    // 100000 ms is kept as the next 16 x 2^n: the first OK shows it, the second stores it.
    test_click_item(dialog, ID_OK);
    EXPECT_EQ(dialog_item_text(dialog, DELAY), "131072");
    test_click_item(dialog, ID_OK);
    EXPECT_EQ(app()->dialogs.image_effects_dialog, nullptr);
    // 131072 is 16 × 2^13; the step below it, 65536, is less than the 100000 asked for. After the
    // click on PING_PONG the stored flags are just scrolling and snap.
    EXPECT_EQ(stored_effects(), std::make_tuple(uint8_t(EFFECT_AUTO_SCROLL | EFFECT_SNAP), uint16_t(32767), 131072u));

    // Typing and at once ticking a box: the typed value is taken before the boxes are shown again.
    // The stored delay is shown as it is, and one OK keeps it.
    dialog = open_effects();
    EXPECT_EQ(dialog_item_text(dialog, DELAY), "131072");
    // 128 is 16 × 2^3, so it needs no rounding and a single OK both stores it and closes the
    // dialog. No time passes between the typing and the click on Snap, so the value cannot have
    // been taken by the pause.
    test_type_into(dialog, DELAY, "128");
    test_click_item(dialog, SNAP);
    test_click_item(dialog, ID_OK);
    // Unticking Snap clears its flag but keeps the frame count.
    EXPECT_EQ(stored_effects(), std::make_tuple(uint8_t(EFFECT_AUTO_SCROLL), uint16_t(32767), 128u));

    // Cancel after changes leaves the record.
    const auto before = doc()->thumbnail->image;
    dialog = open_effects();
    test_click_item(dialog, LOOPING);
    test_type_into(dialog, DELAY, "16");
    test_click_item(dialog, ID_CANCEL);
    EXPECT_EQ(doc()->thumbnail->image, before);
}

// Nothing is held to a range or rounded without the field showing it first: what is typed, what
// the field shows when OK is pressed (after a pause in typing, a value out of range is already
// held to it), what it shows after that OK (the dialog stays open while that differs), and what
// the project holds once the dialog closed.
TEST_F(ThumbnailCompositeTest, ImageEffectsShowWhatWillBeStoredBeforeStoringIt) {
    start_tool();
    struct Case {
        int field;
        const char* typed;
        bool pause;   // half a second without a key before OK: the typing is taken
        const char* at_ok;
        const char* shown;
        uint32_t held;
    };
    const Case cases[] = {
        {DELAY, "256", false, "256", "256", 256},   // a delay the record can say: stored at the first OK
        {DELAY, "0", false, "0", "0", 0},
        {DELAY, "250", false, "250", "256", 256},   // kept as the next 16 x 2^n
        {DELAY, "250", true, "250", "256", 256},
        {DELAY, "1", false, "1", "32", 32},
        {DELAY, "100001", false, "100001", "131072", 131072},   // held to 100000, which is kept as 131072
        {DELAY, "-5", true, "100000", "131072", 131072},
        {FRAMES, "12", false, "12", "12", 12},
        {FRAMES, "40000", false, "40000", "32767", 32767},   // typed and OK at once: shown before stored
        {FRAMES, "-1", true, "32767", "32767", 32767},       // already shown held: one OK stores it
    };
    // The record carries over from case to case, so each round compares with what the one before
    // left. Each round must also end with the dialog closed, or the next would not start from a
    // fresh one.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.pause ? " with a pause" : ""));
        WindowHandle dialog = open_effects();
        // Both boxes have to be ticked before typing, because the delay and frames fields are
        // disabled without them. From the second case on they are usually ticked already, and
        // another click would untick them.
        if (!dialog_button_checked(dialog, AUTOMATIC_SCROLLING)) test_click_item(dialog, AUTOMATIC_SCROLLING);
        if (!dialog_button_checked(dialog, SNAP)) test_click_item(dialog, SNAP);
        const auto before = stored_effects();
        ASSERT_TRUE(test_type_into(dialog, c.field, c.typed));
        // The pause applies the range but not the rounding. For "-5" the field shows 100000 before
        // OK and 131072 after it, while "100001" without a pause goes through both steps at the
        // first OK.
        if (c.pause) test_advance_clock(1000);
        EXPECT_EQ(dialog_item_text(dialog, c.field), c.at_ok);
        test_click_item(dialog, ID_OK);
        const bool stayed_open = app()->dialogs.image_effects_dialog != nullptr;
        // The dialog may stay open only if OK changed the text. "250" turns into 256 and needs a
        // second OK; "256" closes at once. Making one side a std::string compares the characters
        // instead of the pointers.
        EXPECT_EQ(stayed_open, std::string(c.at_ok) != c.shown);
        if (stayed_open) {
            EXPECT_EQ(dialog_item_text(dialog, c.field), c.shown);
            EXPECT_EQ(stored_effects(), before) << "nothing is stored before it was shown";
            test_click_item(dialog, ID_OK);
            ASSERT_EQ(app()->dialogs.image_effects_dialog, nullptr) << "the second OK stores";
        }
        const auto [flags, frames, delay] = stored_effects();
        // The stored number must equal the text last shown. A delay of 1 is held as 32, while 0
        // stays 0 and is not rounded up.
        EXPECT_EQ(c.field == DELAY ? delay : frames, c.held);
    }
}

TEST_F(ThumbnailCompositeTest, SnapSetsTheAppletWidthToOnePieceAndOkOnAnotherTabDrawsNothing) {
    start_tool();
    show_tab(THUMBNAIL_TAB);
    open_thumbnail_file(gif_strip());
    EXPECT_EQ(applet_size(), std::make_pair(uint16_t(200), uint16_t(40)));
    WindowHandle dialog = open_effects();
    test_click_item(dialog, AUTOMATIC_SCROLLING);
    test_click_item(dialog, SNAP);
    test_type_into(dialog, FRAMES, "4");
    // The dialog does not block the main window, so the tab can change while it is open. The OK
    // below then comes with the Animation tab in front.
    show_tab(ANIMATION_TAB);
    // Where the thumbnail would be if it were drawn now. The strip is small enough to keep its 200
    // × 40, so a point 20 pixels in from its corner lies within it.
    const ThumbnailPlacement place = place_thumbnail(main_pane()->width, main_pane()->height, 200, 40);
    const ColourRef before = test_pixel(main_window(), place.left + 20, place.top + 20);
    test_click_item(dialog, ID_OK);
    // The size still changes although nothing is drawn: 200 pixels divided by 4 frames is 50.
    EXPECT_EQ(applet_size(), std::make_pair(uint16_t(50), uint16_t(40)));
    EXPECT_EQ(test_pixel(main_window(), place.left + 20, place.top + 20), before)
        << "the thumbnail must not be drawn over the Animation tab";
}

// What the composite picture shows at the centre of each shape, for each kind of project.
TEST_F(ThumbnailCompositeTest, CompositePictureAndTransitionOptions) {
    start_tool();
    show_tab(COMPOSITE_TAB);
    // The positions are worked out from a width of at least 550, so a narrower pane does not move
    // them further left.
    const int width = int(std::max(main_pane()->width, 550u));
    const int disc_x = (width - 184) / 2 + 124 + 30, diamond_x = (width - 191) / 2 + 124 + 33;
    struct Probe {
        int x, y;
    };
    // Inside each shape, off its caption; the arrows' shafts half way down.
    const Probe thumbnail_disc{disc_x, 110}, upper_arrow{disc_x - 1, 170}, lower_arrow{diamond_x - 1, 266},
        animation_low{disc_x, 297}, animation_mid{disc_x, 200};
    // Returns the colour there at the moment of the call. It is used first on the empty project
    // and later on the drawn one.
    const auto background = [&](Probe p) { return test_pixel(main_window(), p.x, p.y); };
    const std::vector<Probe> probes = {thumbnail_disc, upper_arrow, lower_arrow, animation_low};
    std::vector<ColourRef> empty;
    // The colours of a project with no pictures are the reference: a shape counts as drawn where
    // the pixel differs from them. They have to be taken before the first picture is added.
    for (Probe p : probes) empty.push_back(background(p));
    const ColourRef empty_mid = background(animation_mid);
    EXPECT_EQ(find_button(app(), CMD_TRANSITION_OPTIONS), nullptr);

    struct Case {
        bool thumbnail, animation, automatic;
        std::vector<bool> drawn;   // thumbnail disc, arrow below it, arrow below the diamond, animation at 281
        bool button;
    };
    // With both pictures and a mouse click to wait for, the whole chain is drawn. The automatic
    // transition drops the diamond with its arrow, and the animation moves up, which empties the
    // lowest probe. With one picture alone there is no transition to choose, so the button is
    // missing too.
    const Case cases[] = {
        {true, false, false, {true, false, false, false}, false},
        {true, true, false, {true, true, true, true}, true},
        {true, true, true, {true, true, false, false}, true},
        {false, true, false, {true, false, false, false}, false},   // the animation disc takes the top place
    };
    // Read once and shared by all the cases. The check inside is an EXPECT because an ASSERT
    // cannot be used in a function that returns a value.
    const std::vector<uint8_t> picture = [&] {
        std::vector<uint8_t> bytes;
        EXPECT_EQ(read_whole_file(jpeg("t.jpg", 20, 20, 0, 200, 0).c_str(), bytes), STATUS_OK);
        return bytes;
    }();
    // The cache is emptied along with the document, so that no picture decoded for the last
    // project is left over for the new one.
    const auto fresh_project = [&] {
        app()->document = document_new();
        raster_cache_release_all(&app()->raster_cache);
    };
    for (const Case& c : cases) {
        fresh_project();
        if (c.thumbnail) thumbnail_set_data(doc(), picture.data(), picture.size(), THUMB_JPEG);
        if (c.animation)
            media_add_image(doc(), MEDIA_JPEG_FRAMES, nullptr, picture.data(), picture.size(), MEDIA_ANIMATION, 0);
        info_set_automatic_transition(doc(), c.automatic);
        redraw_main_window(app());
        // The probes, the reference colours and the expected flags share one order, so an index
        // means the same shape in all three.
        for (size_t i = 0; i < probes.size(); ++i)
            EXPECT_EQ(background(probes[i]) != empty[i], c.drawn[i])
                << "probe " << i << " with thumbnail " << c.thumbnail << ", animation " << c.animation << ", automatic "
                << c.automatic;
        EXPECT_EQ(find_button(app(), CMD_TRANSITION_OPTIONS) != nullptr, c.button);
    }
    // Both again, waiting for a click; the user chooses the automatic transition.
    fresh_project();
    media_add_image(doc(), MEDIA_JPEG_FRAMES, nullptr, picture.data(), picture.size(), MEDIA_ANIMATION, 0);
    thumbnail_set_data(doc(), picture.data(), picture.size(), THUMB_JPEG);
    // Replaces the whole flags word, which also clears the automatic transition: the dialog starts
    // from the mouse click.
    store_be32(doc()->info->image.data() + info_field::flags, 0x80000000);   // a bit this tool does not know
    redraw_main_window(app());
    test_save_png(main_window(), PANELS_SCREENSHOT_DIR "/composite_tab.png");
    const Button* button = find_button(app(), CMD_TRANSITION_OPTIONS);
    ASSERT_NE(button, nullptr);
    test_click(main_window(), button->left + 5, button->top + 5);
    WindowHandle dialog = app()->dialogs.transition_options_dialog;
    ASSERT_NE(dialog, nullptr);
    test_click_item(dialog, AUTOMATIC);
    test_click_item(dialog, ID_CANCEL);
    EXPECT_FALSE(automatic());
    // Ticking the box alone must not reach the document; the choice is written on OK.
    EXPECT_EQ(app()->transition_chosen, 0u) << "Cancel keeps the choice as it was";

    test_click(main_window(), button->left + 5, button->top + 5);
    dialog = app()->dialogs.transition_options_dialog;
    // Goes back and forth so that the last click has to win over the earlier ones.
    test_click_item(dialog, AUTOMATIC);
    test_click_item(dialog, MOUSE_CLICK);
    test_click_item(dialog, AUTOMATIC);
    test_click_item(dialog, ID_OK);
    EXPECT_TRUE(automatic());
    EXPECT_EQ(load_be32(doc()->info->image.data() + info_field::flags) & 0x80000000, 0x80000000u)
        << "only the transition bit is the user's";
    // This marks that the user has decided, which is separate from the transition bit in the
    // document. Cancel left it at 0.
    EXPECT_EQ(app()->transition_chosen, 1u);
    EXPECT_EQ(background(lower_arrow), empty[2]) << "the diamond and its arrow are gone";
    EXPECT_EQ(background(animation_low), empty[3]);
    // This point lies between the two places of the animation disc, so it is covered only once the
    // disc has moved up.
    EXPECT_NE(background(animation_mid), empty_mid) << "the animation disc moved up";
    test_save_png(main_window(), PANELS_SCREENSHOT_DIR "/composite_tab_automatic.png");

    // The mouse click chosen, then the thumbnail deleted: with nothing to click on the animation
    // starts by itself whatever was chosen.
    info_set_automatic_transition(doc(), false);
    show_tab(THUMBNAIL_TAB);
    test_click(main_window(), DELETE_THUMBNAIL_X, PANEL_BUTTON_Y);
    // The user's choice was recorded above, yet deleting the thumbnail still switches the bit on.
    EXPECT_TRUE(automatic());
}

TEST_F(ThumbnailCompositeTest, FileOptionsTextsSizesAndWhoDecidesTheAppletSize) {
    start_tool();
    test_click(main_window(), TOOLBAR_OPTIONS_X, TOOLBAR_Y);
    WindowHandle dialog = app()->dialogs.file_options_dialog;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(window_owner(dialog), main_window());
    // The dialog does not block the toolbar, so a second click can arrive while it is open; it
    // must not make another dialog.
    test_click(main_window(), TOOLBAR_OPTIONS_X, TOOLBAR_Y);
    EXPECT_EQ(app()->dialogs.file_options_dialog, dialog) << "a second Options brings the open dialog forward";
    test_type_into(dialog, TITLE, "Spring");
    test_click_item(dialog, ID_OK);
    EXPECT_EQ(document_title(doc()), "Spring");
    EXPECT_EQ(app()->applet_size_chosen, 0u) << "OK without a size edit leaves the size to the pictures";

    // With no size chosen by the user, the first frame decides: 320 × 240.
    add_frames({jpeg("a.jpg", 320, 240, 0, 0, 255)});
    EXPECT_EQ(applet_size(), std::make_pair(uint16_t(320), uint16_t(240)));

    test_click(main_window(), TOOLBAR_OPTIONS_X, TOOLBAR_Y);
    dialog = app()->dialogs.file_options_dialog;
    EXPECT_EQ(dialog_item_text(dialog, TITLE), "Spring");
    EXPECT_EQ(dialog_item_text(dialog, APPLET_WIDTH), "320");
    test_type_into(dialog, TITLE, "");
    // The pause lets the field show 10000 before OK, so a single OK is enough to store it.
    test_type_into(dialog, APPLET_WIDTH, "10001");
    test_advance_clock(1000);
    EXPECT_EQ(dialog_item_text(dialog, APPLET_WIDTH), "10000");
    std::string author;
    // 300 characters of two bytes are 600 bytes, well past what the author's field holds.
    for (int i = 0; i < 300; ++i) author += "\xC3\xA9";
    test_paste_into(dialog, AUTHOR, author);
    test_click_item(dialog, ID_OK);
    EXPECT_EQ(document_title(doc()), "Spring") << "an emptied title keeps the old one";
    // Only the width was edited, and the height keeps the 240 that came from the frame. Even so
    // the size as a whole now counts as the user's, so the 64 × 48 frame added below changes
    // neither side.
    EXPECT_EQ(applet_size(), std::make_pair(uint16_t(10000), uint16_t(240)));
    EXPECT_EQ(app()->applet_size_chosen, 1u);
    // The author's field holds 254 bytes: 127 whole two-byte characters, cut between characters.
    EXPECT_EQ(info_text(*doc()->info, TEXT_AUTHOR), author.substr(0, 127 * 2));

    add_frames({jpeg("b.jpg", 64, 48, 0, 0, 255)});
    EXPECT_EQ(applet_size(), std::make_pair(uint16_t(10000), uint16_t(240))) << "the user's size stays";

    // A side typed out of range and OK at once: the field shows what will be stored and the
    // dialog stays open; the next OK stores it.
    test_click(main_window(), TOOLBAR_OPTIONS_X, TOOLBAR_Y);
    dialog = app()->dialogs.file_options_dialog;
    // As with the effects, a negative number goes to the upper limit. No time passes before OK, so
    // the range is applied by OK itself, which then has to show 10000 before storing it.
    test_type_into(dialog, APPLET_HEIGHT, "-3");
    test_click_item(dialog, ID_OK);
    ASSERT_EQ(app()->dialogs.file_options_dialog, dialog);
    EXPECT_EQ(dialog_item_text(dialog, APPLET_HEIGHT), "10000");
    EXPECT_EQ(applet_size(), std::make_pair(uint16_t(10000), uint16_t(240))) << "nothing stored before it was shown";
    test_click_item(dialog, ID_OK);
    EXPECT_EQ(app()->dialogs.file_options_dialog, nullptr);
    EXPECT_EQ(applet_size(), std::make_pair(uint16_t(10000), uint16_t(10000)));

    // Comes last, when the document holds the cut author text, both sides at their limit and two
    // frames.
    expect_save_load_save(doc());
}

}   // namespace
