/*
 * Converts between HotlinkAction values and the action records in a document. Reading looks up the
 * table for the hotlink's id and decodes the record's text block; writing first checks that the
 * hotlink exists, then replaces its action.
 */
#include "hotlink/hotlink_action.h"

#include <utility>

#include "hotlink/hotlink_edit.h"

HotlinkAction hotlink_action_file(std::string file) { return {ACTION_REPLACE_FILE, std::move(file), {}}; }

HotlinkAction hotlink_action_url(std::string url, std::string target_frame) {
    if (target_frame.empty()) target_frame = HOTLINK_NEW_PAGE;
    return {ACTION_LINK_HTML, std::move(url), std::move(target_frame)};
}

bool hotlink_action_read(const Document* doc, uint32_t hotlink_id, HotlinkAction* action) {
    auto view = action_get(action_table_find(doc, hotlink_id), hotlink_id);
    if (!view || view->head[action_field::reserved] != 0) return false;
    // Decoded before the assignment, so the caller's action changes only on success.
    ActionText decoded = action_text_decode(action_view_code(*view), view->text);
    *action = {action_view_code(*view), std::move(decoded.text), std::move(decoded.target_frame)};
    return true;
}

const char* hotlink_action_target(const HotlinkAction& action) {
    if (action.code != ACTION_LINK_HTML) return nullptr;
    // The pointer may refer into the action's own string, so it must not outlive the action.
    return action.target_frame.empty() ? HOTLINK_NEW_PAGE : action.target_frame.c_str();
}

int hotlink_action_set(Document* doc, uint32_t hotlink_id, const HotlinkAction& action) {
    if (!hotlink_place(doc, hotlink_id)) return STATUS_MISSING;
    return action_replace(doc, hotlink_id, action.code, action.text.c_str(), hotlink_action_target(action));
}
