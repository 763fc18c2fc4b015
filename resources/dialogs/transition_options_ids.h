#pragma once
// Control ids of dialog template 126, Transition Options: its template, its panel and the tests
// address the controls by these names only.

namespace transition_options_ids {
enum Control : int {
    MOUSE_CLICK = 1009,
    AUTOMATIC = 1010,
};
}   // namespace transition_options_ids
