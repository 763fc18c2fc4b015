#pragma once
// Control ids of dialog template 125, File Options: its template, its panel and the tests address
// the controls by these names only.

namespace file_options_ids {
enum Control : int {
    // The four text fields, in the order of the file's texts.
    TITLE = 1011,
    AUTHOR = 1012,
    COPYRIGHT = 1013,
    DESCRIPTION = 1014,
    FIRST_TEXT = TITLE,
    LAST_TEXT = DESCRIPTION,
    APPLET_WIDTH = 1015,
    APPLET_HEIGHT = 1016,
};
}   // namespace file_options_ids
