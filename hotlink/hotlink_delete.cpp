// Delete in the Hot Link Editor: the selected hotlink, and when the user agrees the hotlinks at
// the same rectangle on the other frames. Cancel in the question changes nothing.
#include "hotlink/hotlink_edit.h"
#include "hotlink/hotlink_editor.h"
#include "model/status.h"
#include "platform/common_dialogs.h"
#include "shell/dialog_plumbing.h"

namespace {

constexpr const char* SIMILAR_QUESTION = "Do you want to delete other similar hotlinks in other frames?";

// The working copy's hotlinks and actions as they were: Cancel in the question puts them back,
// which the copy's frames never need to be (the deletion touches none of them).
struct HotlinkTables {
    std::vector<std::unique_ptr<HotlinkTable>> hotlinks;
    std::vector<std::unique_ptr<ActionTable>> actions;
};

HotlinkTables copy_tables(const Document& doc) {
    HotlinkTables copy;
    for (const auto& table : doc.hotlink_tables) copy.hotlinks.push_back(std::make_unique<HotlinkTable>(*table));
    for (const auto& table : doc.action_tables) copy.actions.push_back(std::make_unique<ActionTable>(*table));
    return copy;
}

void restore_tables(Document* doc, HotlinkTables&& tables) {
    doc->hotlink_tables = std::move(tables.hotlinks);
    doc->action_tables = std::move(tables.actions);
}

}   // namespace

void delete_hotlink(AppState* app) {
    HotlinkEditorState& editor = hotlink_state(app);
    Document* doc = editor.hotlink_document.get();
    // Note: the geometry comes from the hotlink found by id; a stale selection deletes nothing
    // rather than walking the frames with whatever rectangle was read last.
    const std::optional<HotlinkPlace> place = hotlink_place(doc, editor.selected_hotlink);
    if (!place) {
        redraw_hotlink_editor(app);
        return;
    }
    HotlinkTables before = copy_tables(*doc);
    if (hotlink_delete_by_id(doc, editor.selected_hotlink) != STATUS_OK) {
        redraw_hotlink_editor(app);
        return;
    }
    // Note: the other frames are looked at once the selected hotlink went, so that a hotlink
    // spanning several frames does not count as similar to itself.
    const HotlinkPlace walked{editor.hotlink_frame, place->rect};
    const std::vector<uint32_t> similar = hotlink_similar_frames(doc, walked);
    if (!similar.empty()) {
        const Pane* editor_pane = pane_of(app, PANE_HOTLINK);
        switch (message_box(editor_pane ? editor_pane->window : nullptr, SIMILAR_QUESTION, PRODUCT_CAPTION,
                            MESSAGE_BOX_YES_NO_CANCEL)) {
        case ANSWER_YES: hotlink_delete_similar(doc, walked, similar); break;
        case ANSWER_NO: break;
        default:
            restore_tables(doc, std::move(before));
            redraw_hotlink_editor(app);
            return;
        }
    }
    select_first_shown_hotlink(app);
}
