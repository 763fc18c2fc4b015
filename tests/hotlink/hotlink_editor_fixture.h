#pragma once
// The tool with the panels and the hotlink editor connected, started on a project of solid-colour
// JPEG frames laid out as tracks × columns, and the user's ways into the editor.
#include <optional>
#include <string>
#include <vector>

#include "hotlink/hotlink_action.h"
#include "hotlink/hotlink_editor_state.h"
#include "hotlink/hotlink_units.h"
#include "resources/dialogs/hotlink_properties_ids.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/project_bytes.h"

// Client size of the editor on the 100 × 80 frames: the tool's smallest editor window.
constexpr int EDITOR_WIDTH = 200, EDITOR_HEIGHT = 200, EDITOR_IMAGE_HEIGHT = 170;
// The frames keep their proportions in that image area: 200 × 160, with 5 rows of bars above and
// below, so a hotlink's ten-thousandths count from row 5.
constexpr int PICTURE_TOP = 5, PICTURE_BOTTOM = EDITOR_IMAGE_HEIGHT - 5;
// Centres of the editor's buttons.
constexpr int EDITOR_BUTTON_Y = EDITOR_HEIGHT - 14;
constexpr int DELETE_X = EDITOR_WIDTH - 154, OK_X = EDITOR_WIDTH - 89, CANCEL_X = EDITOR_WIDTH - 29;
// Hotlink Properties controls, by the short names the tests use.
constexpr int REPLACE_FILE = hotlink_properties_ids::REPLACE_FILE, LINK_HTML = hotlink_properties_ids::LINK_HTML,
              TARGET = hotlink_properties_ids::TARGET, TARGET_FRAME = hotlink_properties_ids::TARGET_FRAME,
              TARGET_FRAME_LABEL = hotlink_properties_ids::TARGET_FRAME_LABEL,
              COPY_COLUMN = hotlink_properties_ids::COPY_COLUMN, COPY_ROW = hotlink_properties_ids::COPY_ROW,
              COPY_ALL = hotlink_properties_ids::COPY_ALL;

// A hotlink to put into the project before the tool opens it.
struct PlacedHotlink {
    uint32_t frame;
    HotlinkRect rect;
    HotlinkAction action;
};

class HotlinkEditorTest : public ShellTest {
protected:
    void TearDown() override;

    // Saves the project in the test's folder: its path.
    std::string write_grid_project(int frames, uint16_t tracks, uint16_t columns,
                                   const std::vector<PlacedHotlink>& hotlinks = {});
    // Starts the tool on the project file, on the Animation tab.
    void start_on(const std::string& path);
    void start_on_project(int frames, uint16_t tracks, uint16_t columns,
                          const std::vector<PlacedHotlink>& hotlinks = {}) {
        start_on(write_grid_project(frames, tracks, columns, hotlinks));
    }
    // A double-click on the frame's cell in the grid.
    void open_editor(uint32_t frame);
    WindowHandle editor() const;
    WindowHandle properties() const;
    void drag(int x0, int y0, int x1, int y1);
    void click_editor(int x, int y);
    Document* doc() const;
    Document* working_copy() const;
    // The ids of the hotlinks of the frame in the document, in table order.
    static std::vector<uint32_t> hotlinks_on(Document* doc, uint32_t frame);
    static std::optional<HotlinkAction> action_of(const Document* doc, uint32_t id);
};
