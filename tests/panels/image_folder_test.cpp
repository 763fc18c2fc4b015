// The image dialogs of the Thumbnail and Animation tabs share one remembered folder, kept in the
// user's settings for the next run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "panels/connect_panels.h"
#include "platform/dialog.h"
#include "platform/settings.h"
#include "platform/test_driver.h"
#include "shell/preferences.h"
#include "test_images.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/main_window_buttons.h"

namespace {

constexpr int ANIMATION_TAB = 1;

class ImageFolderTest : public ShellTest {
protected:
    void start_tool() {
        ToolOperations ops;
        connect_panels(ops);
        start("", ops);
    }
};

TEST_F(ImageFolderTest, TheFolderOfAnOpenedThumbnailIsWhereTheNextImageDialogStarts) {
    start_tool();
    const std::filesystem::path pictures = folder() / "holiday pictures";
    std::filesystem::create_directories(pictures);
    const std::string picture = write_jpeg((pictures / "sea.jpg").string(), 40, 30, 0, 0, 200);
    test_answer_open_file({picture});
    test_click(main_window(), OPEN_THUMBNAIL_X, PANEL_BUTTON_Y);
    test_pump();

    // Add Frame on the Animation tab: its Add/Create dialog, then the image dialog.
    test_answer_modal_dialog([](WindowHandle dialog) { test_click_item(dialog, ID_OK); });
    test_answer_open_file({});
    test_click(main_window(), tab_x(), tab_y(ANIMATION_TAB));
    test_click(main_window(), ADD_FRAME_X, PANEL_BUTTON_Y);
    test_pump();

    const std::string remembered = pictures.string() + "/";
    std::vector<std::string> folders;
    for (const TestPrompt& prompt : test_prompts())
        if (prompt.kind == TestPrompt::OpenFile) folders.push_back(prompt.file.initial_folder);
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[1], remembered);
    EXPECT_EQ(settings_get(settings_load(), IMAGE_FOLDER_KEY), remembered);

    stop();
    start_tool();
    load_preferences(app());
    EXPECT_EQ(app()->last_image_folder, remembered);
}

}   // namespace
