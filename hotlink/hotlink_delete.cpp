// Delete in the Hot Link Editor: the selected hotlink, and when the user agrees the hotlinks at
// the same rectangle on the other frames.
#include "hotlink/hotlink_edit.h"
#include "hotlink/hotlink_editor.h"
#include "platform/common_dialogs.h"
#include "shell/dialog_plumbing.h"

namespace {

constexpr const char* SIMILAR_QUESTION = "Do you want to delete other similar hotlinks in other frames?";

}   // namespace

void select_first_shown_hotlink(AppState* app) {
    HotlinkEditorState& editor = app->hotlink;
    editor.selected_hotlink = 0;
    editor.selected_hotlink_index = 0;
    redraw_hotlink_editor(app);
    const std::optional<HotlinkPlace> place = hotlink_place(editor.hotlink_document.get(), editor.selected_hotlink);
    const HotlinkRect rect = place ? place->rect : HotlinkRect{};
    editor.selection_left = rect.x;
    editor.selection_top = rect.y;
    editor.selection_right = rect.x + rect.width;
    editor.selection_bottom = rect.y + rect.height;
}

void delete_hotlink(AppState* app) {
    HotlinkEditorState& editor = app->hotlink;
    Document* doc = editor.hotlink_document.get();
    // Note: the geometry comes from the hotlink found by id; a stale selection deletes nothing
    // rather than walking the frames with whatever rectangle was read last.
    const std::optional<HotlinkPlace> place = hotlink_place(doc, editor.selected_hotlink);
    if (!place || hotlink_delete_by_id(doc, editor.selected_hotlink) != STATUS_OK) {
        redraw_hotlink_editor(app);
        return;
    }
    const HotlinkPlace walked{editor.hotlink_frame, place->rect};
    const std::vector<uint32_t> similar = hotlink_similar_frames(doc, walked);
    if (!similar.empty() && ask_yes_no(pane_of(app, PANE_HOTLINK), SIMILAR_QUESTION) == ANSWER_YES)
        hotlink_delete_similar(doc, walked, similar);
    select_first_shown_hotlink(app);
}
