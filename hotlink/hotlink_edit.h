#pragma once
// Changes the hotlink editor makes to the animation's hotlinks, shared with `zpk hotlink`:
// creating one with its action, copying it along the grid and deleting it with similar ones.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "hotlink/hotlink_action.h"
#include "hotlink/hotlink_grid.h"
#include "hotlink/hotlink_units.h"
#include "model/records.h"

// Where a hotlink lies: its (first) frame and its rectangle.
struct HotlinkPlace {
    uint32_t frame = 0;
    HotlinkRect rect;
};

// The place of the animation's hotlink with that id, or none when there is no such hotlink.
// Note: an id is looked up before its geometry is read, so a stale id can never hand out the
// place of whatever was read last.
std::optional<HotlinkPlace> hotlink_place(Document* doc, uint32_t hotlink_id);

// A new hotlink of the animation on the place's frame with the action; its id, 0 when it could
// not be stored (then nothing of it is kept).
uint32_t hotlink_create_at(Document* doc, const HotlinkPlace& place, const HotlinkAction& action);

// Puts the hotlink on each frame: first deletes the hotlinks there at the same rectangle, so a
// repeated copy does not double them. Stops at the first copy that cannot be stored and returns 2
// (with the action's texts already checked, only memory can run out there).
int hotlink_copy(Document* doc, const HotlinkPlace& place, const HotlinkAction& action,
                 std::span<const uint32_t> frames);

// Deletes the animation's hotlink with its action; STATUS_MISSING (and nothing deleted) when
// there is no such hotlink.
int hotlink_delete_by_id(Document* doc, uint32_t hotlink_id);

// The frames of the grid walk, other than the place's, that hold a hotlink at its rectangle.
std::vector<uint32_t> hotlink_similar_frames(Document* doc, const HotlinkPlace& place);

// Deletes on each frame every hotlink at the place's rectangle, with its action.
void hotlink_delete_similar(Document* doc, const HotlinkPlace& place, std::span<const uint32_t> frames);
