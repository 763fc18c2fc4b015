#pragma once
// The toolkit's own file dialogs and message boxes behind plain calls. Tests answer them through
// the test driver instead of showing them.
#include <string>
#include <vector>

#include "platform/handles.h"

struct FileFilter {
    std::string description;   // e.g. "Varnelio Files (.zpk)"
    std::string pattern;       // e.g. "*.zpk"; several separated by ';'
};

struct FileDialogRequest {
    WindowHandle owner = nullptr;
    std::string title;   // empty: the toolkit's default title
    std::vector<FileFilter> filters;
    std::string initial_folder;   // empty: the current folder
    std::string initial_name;
    std::string default_extension;   // save: appended (with a dot) to a name without one
    bool multiple = false;           // open: several files may be chosen
    bool must_exist = true;          // open: only existing files
    bool confirm_overwrite = true;   // save: ask before replacing a file
};

// The chosen absolute paths; empty when the user cancelled.
std::vector<std::string> open_file_dialog(const FileDialogRequest& request);
// The chosen absolute path; empty when the user cancelled.
std::string save_file_dialog(const FileDialogRequest& request);

// The three-choice boxes guard work that would go: Cancel is their default button and Escape's
// answer, so that neither Enter nor Escape throws anything away (Yes/No/Cancel too).
enum MessageBoxKind {
    MESSAGE_BOX_OK,
    MESSAGE_BOX_YES_NO,
    MESSAGE_BOX_YES_NO_CANCEL,
    MESSAGE_BOX_SAVE_DISCARD_CANCEL,
    MESSAGE_BOX_KEEP_DISCARD_CANCEL
};
enum : int {
    ANSWER_OK = 1,
    ANSWER_CANCEL = 2,
    ANSWER_YES = 6,
    ANSWER_NO = 7,
    ANSWER_SAVE = 8,
    ANSWER_DISCARD = 9,
    ANSWER_KEEP = 10
};
// Modal over the owner (none: over no window); returns the ANSWER_* pressed.
int message_box(WindowHandle owner, const std::string& text, const std::string& caption, MessageBoxKind kind);
