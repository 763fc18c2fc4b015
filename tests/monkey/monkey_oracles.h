#pragma once
// What the monkey checks around every event, beyond "the project still saves": that the project
// holds what the user entered and what the windows show.
// - An option dialog's OK stores what its fields showed (File Options' title and applet size,
//   Animation Options' tracks and frame interval, where the fields hold numbers).
// - An option dialog closes only when the event acted on it, or when another project took the
//   place of this one.
// - Accepting the hotlink editor leaves the project with exactly the editor's hotlinks.
// - After the frame list grew or shrank, the layout block counts the frames and its columns are
//   the ones the grid draws; every frame has a drawn cell.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/handles.h"

struct AppState;
struct Document;

class MonkeyOracles {
public:
    explicit MonkeyOracles(AppState* app) : app_(app) {}
    // Takes note of what the next event may change.
    void before_event();
    // Takes note of what the option dialogs' fields show now: called before every click and key in
    // a dialog, since one event may type into a field and press OK.
    void note_shown_fields();
    // What the event broke, one line each; `acted_on` is the dialog the event was aimed at, if any.
    std::vector<std::string> after_event(WindowHandle acted_on);

private:
    struct ShownField {
        WindowHandle dialog;
        int control;
        std::string text;
    };
    AppState* app_;
    std::vector<ShownField> shown_;
    std::vector<std::pair<const char*, WindowHandle>> open_dialogs_;
    std::unique_ptr<Document> editor_copy_;   // the hotlink editor's working copy, when open
    const void* first_state_ = nullptr;       // changes when another project took the place
    size_t current_step_ = 0;
    int frames_ = 0;
};
