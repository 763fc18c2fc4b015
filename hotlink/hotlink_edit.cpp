/*
 * Looks up, creates, copies and deletes hotlinks in the animation's table of the document passed
 * in. Requests by id first walk the table to prove that the id exists, while the others match by
 * frame and rectangle. Finding similar hotlinks is separate from deleting them, so a caller can
 * ask the user in between.
 */
#include "hotlink/hotlink_edit.h"

#include "model/hotlinks.h"

namespace {

bool table_holds_id(const HotlinkTable* table, uint32_t hotlink_id) {
    for (int i = 0; table && i < table_count(table->image); ++i) {
        auto view = hotlink_get(table, i);
        // The first record that cannot be read ends the search, and ids behind it count as absent.
        if (!view) break;
        if (hotlink_view_id(*view) == hotlink_id) return true;
    }
    return false;
}

}   // namespace

std::optional<HotlinkPlace> hotlink_place(Document* doc, uint32_t hotlink_id) {
    const HotlinkTable* table = hotlink_table_find(doc, MEDIA_ANIMATION);
    if (!table_holds_id(table, hotlink_id)) return std::nullopt;
    HotlinkPlace place;
    // The call needs somewhere to put the last frame, but a place has no room for it: a hotlink on
    // frames 3 to 5 is reported at frame 3.
    uint32_t last = 0;
    HotlinkRect& r = place.rect;
    hotlink_get_geometry(table, hotlink_id, &place.frame, &last, &r.x, &r.y, &r.width, &r.height);
    return place;
}

uint32_t hotlink_create_at(Document* doc, const HotlinkPlace& place, const HotlinkAction& action) {
    const HotlinkRect& r = place.rect;
    return hotlink_create(doc, MEDIA_ANIMATION, action.code, place.frame, place.frame, r.x, r.y, r.width, r.height,
                          action.text.c_str(), hotlink_action_target(action));
}

int hotlink_copy(Document* doc, const HotlinkPlace& place, const HotlinkAction& action,
                 std::span<const uint32_t> frames) {
    const HotlinkRect& r = place.rect;
    for (uint32_t frame : frames) {
        hotlinks_delete_matching(doc, frame, r.x, r.y, r.width, r.height);
        // Nothing is rolled back on failure; frames handled earlier keep their new copies.
        if (hotlink_create_at(doc, {frame, r}, action) == 0) return STATUS_NO_MEMORY;
    }
    return STATUS_OK;
}

int hotlink_delete_by_id(Document* doc, uint32_t hotlink_id) {
    HotlinkTable* table = hotlink_table_find(doc, MEDIA_ANIMATION);
    // This check also covers a document without an animation table, since a null table holds no
    // id.
    if (!table_holds_id(table, hotlink_id)) return STATUS_MISSING;
    return hotlink_delete(doc, table, hotlink_id);
}

std::vector<uint32_t> hotlink_similar_frames(Document* doc, const HotlinkPlace& place) {
    std::vector<uint32_t> similar;
    const HotlinkTable* table = hotlink_table_find(doc, MEDIA_ANIMATION);
    if (!table) return similar;
    const HotlinkRect& r = place.rect;
    for (uint32_t frame : hotlink_grid_frames(animation_grid_of(doc), place.frame))
        if (hotlink_find_matching(table, frame, r.x, r.y, r.width, r.height) != 0) similar.push_back(frame);
    return similar;
}

void hotlink_delete_similar(Document* doc, const HotlinkPlace& place, std::span<const uint32_t> frames) {
    const HotlinkRect& r = place.rect;
    for (uint32_t frame : frames) hotlinks_delete_matching(doc, frame, r.x, r.y, r.width, r.height);
}
