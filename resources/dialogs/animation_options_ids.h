#pragma once
// Control ids of dialog template 123, Animation Options: its template, its panel and the tests
// address the controls by these names only.

namespace animation_options_ids {
enum Control : int {
    TRACKS = 1000,
    // The startup radio buttons, in the order of the stored startup behaviour (0..3).
    NO_ANIMATION = 1002,
    STEP_AND_STOP = 1003,
    LOOP = 1004,
    PING_PONG = 1005,
    STARTUP_FIRST = NO_ANIMATION,
    STARTUP_LAST = PING_PONG,
    FRAME_INTERVAL = 1006,
    COLUMNS = 1007,
    TOTAL_IMAGES = 1008,
    ZOOM_FACTOR = 1017,
    WRAP_COLUMNS = 1020,
    WRAP_TRACKS = 1021,
    NOT_PLAYED_NOTE = 1041,
    TRACKS_RANGE = 1042,
    ZOOM_FACTOR_RANGE = 1043,
};
}   // namespace animation_options_ids
