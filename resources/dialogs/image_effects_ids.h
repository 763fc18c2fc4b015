#pragma once
// Control ids of dialog template 124, Thumbnail Image Effects: its template, its panel and the
// tests address the controls by these names only.

namespace image_effects_ids {
enum Control : int {
    PING_PONG = 1002,
    LOOPING = 1003,
    AUTOMATIC_SCROLLING = 1022,
    SNAP = 1032,
    DELAY = 1033,
    FRAMES = 1034,
    MS_LABEL = 1035,
    DELAY_LABEL = 1036,
    FRAMES_LABEL = 1037,
    FRAMES_RANGE = 1038,
};
}   // namespace image_effects_ids
