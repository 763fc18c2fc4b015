#pragma once
// Control ids of template 127, Hotlink Properties: the template, the dialog and its tests name
// the controls from here.
namespace hotlink_properties_ids {
enum Control : int {
    TOOLTIP_LABEL = 1036,
    TARGET_LABEL = 1037,
    TOOLTIP = 1038,
    TARGET = 1039,
    TARGET_FRAME = 1046,
    REPLACE_FILE = 1047,
    PLAY_AUDIO = 1048,
    LINK_HTML = 1049,
    TARGET_FRAME_LABEL = 1050,
    TARGET_HINT = 1051,
    TARGET_FRAME_HINT = 1052,
    COPY_COLUMN = 1053,
    COPY_ROW = 1054,
    COPY_ALL = 1055,
};
}   // namespace hotlink_properties_ids
