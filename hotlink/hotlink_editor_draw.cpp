// The Hot Link Editor's picture: the frame fitted into the image area at its own proportions, the
// hotlinks' red frames over it and the button strip below.
#include <algorithm>
#include <cstring>

#include "hotlink/hotlink_areas.h"
#include "hotlink/hotlink_editor.h"
#include "imaging/display.h"
#include "imaging/display_bitmaps.h"
#include "imaging/display_context.h"
#include "imaging/raster_scale.h"
#include "platform/dc.h"
#include "shell/buttons.h"

namespace {

constexpr int STRIP_BITMAP = 204;
constexpr int SELECTED_BORDER = 2;   // extra frames around the selected hotlink
constexpr CommandRange DELETE_BUTTON{PANE_HOTLINK, CMD_DELETE_HOTLINK, CMD_DELETE_HOTLINK};

// A private copy of the frame's decoded picture, so that later changes in the main window do not
// show in an open editor.
std::unique_ptr<RasterCacheEntry> copy_frame_picture(const AppState* app) {
    const HotlinkEditorState& editor = hotlink_state(app);
    for (const RasterCacheEntry& entry : app->raster_cache) {
        if (entry.media_id != editor.hotlink_image_kind || entry.index != editor.hotlink_frame) continue;
        if (!raster_has_picture(entry.image)) return nullptr;
        const uint64_t bytes = raster_block_size(entry.image.width, entry.image.height, entry.image.bytes_per_pixel);
        auto copy = std::make_unique<RasterCacheEntry>();
        copy->media_id = entry.media_id;
        copy->index = entry.index;
        copy->image.pixels.reset(raster_block_alloc(bytes));
        if (!copy->image.pixels) return nullptr;
        std::memcpy(copy->image.pixels.get(), entry.image.pixels.get(), bytes);
        copy->image.width = entry.image.width;
        copy->image.height = entry.image.height;
        copy->image.bytes_per_pixel = entry.image.bytes_per_pixel;
        return copy;
    }
    return nullptr;
}

// The thick frame goes where Delete and Hotlink Properties act: on the area of the selected
// hotlink (the one clicked when it has several), on none when the selected hotlink is not shown.
void follow_selected_hotlink(AppState* app) {
    HotlinkEditorState& editor = hotlink_state(app);
    auto id_at = [&](int32_t index) {
        const Button* area = find_pane_button(app, PANE_HOTLINK, CMD_FIRST_HOTLINK_AREA + uint32_t(index));
        return area ? area->data : 0;
    };
    if (editor.selected_hotlink_index >= 0 && uint32_t(editor.selected_hotlink_index) < editor.hotlink_area_count &&
        id_at(editor.selected_hotlink_index) == editor.selected_hotlink)
        return;
    editor.selected_hotlink_index = -1;
    for (uint32_t n = 0; n < editor.hotlink_area_count; ++n)
        if (id_at(int32_t(n)) == editor.selected_hotlink) {
            editor.selected_hotlink_index = int32_t(n);
            return;
        }
}

}   // namespace

void redraw_hotlink_editor(AppState* app) {
    Pane* pane = pane_of(app, PANE_HOTLINK);
    if (!pane || !pane->window) return;
    PaneContext context(pane);
    pane->bits_per_pixel = uint8_t(display_bits_per_pixel());
    HotlinkEditorState& editor = hotlink_state(app);
    if (!editor.hotlink_raster) editor.hotlink_raster = copy_frame_picture(app);
    const int width = int(pane->width), height = int(pane->height);
    // The strip's pattern also fills the bars beside a picture of other proportions than the area.
    tile_bitmap(pane, 0, 0, 0, 0, width, height, STRIP_BITMAP);
    const PixelRect picture = hotlink_editor_picture(app, pane);
    if (editor.hotlink_raster && picture.right > picture.left && picture.bottom > picture.top &&
        raster_shrink(&editor.hotlink_raster->image, &editor.hotlink_raster->scaled,
                      uint32_t(picture.right - picture.left), uint32_t(picture.bottom - picture.top)) == 0)
        draw_raster(pane, &editor.hotlink_raster->scaled, picture.left, picture.top, picture.right, picture.bottom);
    build_hotlink_areas(app);
    draw_hotlink_rectangles(app);
    // Note: the button goes with the last hotlink, or an invisible Delete would stay clickable.
    if (editor.hotlink_area_count > 0)
        add_button(app, PANE_HOTLINK, CMD_DELETE_HOTLINK, width - 184, height - 24, width - 124, height - 4, "Delete");
    else
        remove_buttons(app, DELETE_BUTTON);
    add_button(app, PANE_HOTLINK, CMD_HOTLINK_OK, width - 114, height - 24, width - 64, height - 4, "OK");
    add_button(app, PANE_HOTLINK, CMD_HOTLINK_CANCEL, width - 54, height - 24, width - 4, height - 4, "Cancel");
}

PixelRect hotlink_editor_picture(const AppState* app, const Pane* pane) {
    const RasterCacheEntry* copy = hotlink_state(app).hotlink_raster.get();
    return hotlink_picture_rect(copy ? copy->image.width : 0, copy ? copy->image.height : 0, int(pane->width),
                                hotlink_image_height(pane));
}

void build_hotlink_areas(AppState* app) {
    remove_buttons(app, HOTLINK_AREA_IDS);
    HotlinkEditorState& editor = hotlink_state(app);
    editor.hotlink_area_count = 0;
    const Pane* pane = pane_of(app, PANE_HOTLINK);
    if (!pane) return;
    for (const HotlinkArea& area :
         hotlink_frame_areas(editor.hotlink_document.get(), editor.hotlink_frame, hotlink_editor_picture(app, pane))) {
        Button* record = add_hot_area(app, PANE_HOTLINK, CMD_FIRST_HOTLINK_AREA + editor.hotlink_area_count,
                                      area.rect.left, area.rect.top, area.rect.right, area.rect.bottom);
        if (!record) return;
        record->data = area.hotlink_id;
        ++editor.hotlink_area_count;
        if (editor.selected_hotlink == 0) editor.selected_hotlink = area.hotlink_id;
    }
    follow_selected_hotlink(app);
}

void draw_hotlink_rectangles(AppState* app) {
    Pane* pane = pane_of(app, PANE_HOTLINK);
    if (!pane) return;
    const HotlinkEditorState& editor = hotlink_state(app);
    for (uint32_t n = 0; n < editor.hotlink_area_count; ++n) {
        const Button* area = find_pane_button(app, PANE_HOTLINK, CMD_FIRST_HOTLINK_AREA + n);
        if (!area) continue;
        const int border = int32_t(n) == editor.selected_hotlink_index ? SELECTED_BORDER : 0;
        for (int grow = 0; grow <= border; ++grow)
            frame_rectangle(pane, area->left - grow, area->top - grow, area->right + grow, area->bottom + grow, 255, 0,
                            0);
    }
}
