#pragma once
// Where a user clicks the main window's buttons: the middle of each, worked out from the layout
// the window draws (toolbar buttons 114 × 34 from y 10, left edges 20, 166, 313, 460; a tab's
// three panel buttons 114 × 24 from y 100, left edges 150, 300, 450).

// The toolbar.
constexpr int TOOLBAR_Y = 27;
constexpr int NEW_X = 77, OPEN_X = 223, TOOLBAR_OPTIONS_X = 370, PUBLISH_X = 517;

// A tab's panel buttons, left to right.
constexpr int PANEL_BUTTON_Y = 112;
constexpr int PANEL_LEFT_X = 207, PANEL_MIDDLE_X = 357, PANEL_RIGHT_X = 507;
// The Animation tab's.
constexpr int ADD_FRAME_X = PANEL_LEFT_X, DELETE_FRAME_X = PANEL_MIDDLE_X, ANIMATION_OPTIONS_X = PANEL_RIGHT_X;
// The Thumbnail tab's.
constexpr int OPEN_THUMBNAIL_X = PANEL_LEFT_X, DELETE_THUMBNAIL_X = PANEL_MIDDLE_X, IMAGE_EFFECTS_X = PANEL_RIGHT_X;
