#pragma once
// What the hotlink editor shows of one frame and makes of a drag, in pixels of its client area:
// no window needed, so the geometry is tested on its own.
#include <cstdint>
#include <optional>
#include <vector>

#include "hotlink/hotlink_units.h"
#include "model/records.h"

// The editor's hot areas run from 0x3000 to 0x3400; rectangles past that many are not shown, as
// their ids would run into other windows' ranges.
constexpr uint32_t HOTLINK_MAX_AREAS = 0x401;

// One rectangle element shown on the frame: the hotlink it belongs to and where it lies.
struct HotlinkArea {
    uint32_t hotlink_id = 0;
    PixelRect rect;
};

// Where the frame's picture is drawn in an image area of `width` × `height` pixels: as large as
// the area allows with the picture's own proportions, centred (bars above and below, or left and
// right); the whole area when the picture's size is unknown (0).
PixelRect hotlink_picture_rect(uint32_t picture_width, uint32_t picture_height, int width, int height);

// The rectangle elements of every hotlink (every table, in list and table order) that holds the
// frame, in pixels of the editor for the picture drawn at `picture`; each is clamped to the
// picture, at most HOTLINK_MAX_AREAS of them.
std::vector<HotlinkArea> hotlink_frame_areas(const Document* doc, uint32_t frame, const PixelRect& picture);

// The hotlink a drag from (x0, y0) to (x1, y1), in pixels of the editor, draws over the picture
// drawn at `picture`, in either direction and clamped to the picture; none when a side is too
// short.
std::optional<HotlinkRect> hotlink_drawn_rect(int x0, int y0, int x1, int y1, const PixelRect& picture);
