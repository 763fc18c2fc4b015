/*
 * Asks where the project goes, writes it and records the outcome. Save and Save As both end in
 * write_project_file, where only a success updates the remembered folder and the current file. An
 * empty path means that there is no file to write to, whether the user cancelled or the project
 * was never saved.
 */
#include "shell/save_command.h"

#include "model/project_file.h"
#include "platform/window.h"
#include "shell/dialog_plumbing.h"
#include "shell/preferences.h"
#include "shell/unsaved_work.h"

namespace {

// Note: the save dialogs' path buffers hold 254 characters with the terminator; a longer choice
// is refused as the dialog would refuse it, never cut.
constexpr size_t SAVE_PATH_LIMIT = 253;

}   // namespace

std::string ask_save_path(AppState* app, const char* title, FileFilter filter, const char* extension,
                          const std::string& folder, const std::string& name) {
    FileDialogRequest request;
    Pane* pane = app->panes[PANE_MAIN].get();
    request.owner = pane ? pane->window : nullptr;
    request.title = title;
    request.filters = {std::move(filter)};
    request.default_extension = extension;
    request.initial_folder = folder;
    request.initial_name = name;
    request.confirm_overwrite = true;
    std::string path = save_file_dialog(request);
    // A path of 253 characters passes; one of 254 comes back empty, which callers treat like
    // Cancel.
    return path.size() > SAVE_PATH_LIMIT ? std::string() : path;
}

std::string ask_project_path(AppState* app, const std::string& folder, const std::string& name) {
    return ask_save_path(app, "Save Varnelio File", {"Varnelio File (.zpk)", "*.zpk"}, "zpk", folder, name);
}

bool write_project_file(AppState* app, const std::string& path) {
    set_cursor(app->wait_cursor);
    const int saved = project_save(app->document.get(), path.c_str());
    set_cursor(app->arrow_cursor);
    if (saved != STATUS_OK) {
        show_message(app->panes[PANE_MAIN].get(),
                     "The project file could not be written:\n" + path +
                         "\n\nCheck that the folder exists, that you may write there and that the disk has room. "
                         "The project is still open and a previous file there is unchanged.");
        return false;
    }
    // When save_project calls, path is a reference to app->saved.path itself, so changing that
    // string before this point would change path too.
    remember_project_folder(app, path);
    project_file_matches(app, path);
    return true;
}

bool save_project(AppState* app) {
    return app->saved.path.empty() ? save_project_as(app) : write_project_file(app, app->saved.path);
}

bool save_project_as(AppState* app) {
    const std::string& current = app->saved.path;
    const std::string folder = current.empty() ? app->last_project_folder : folder_of(current);
    // For "/w/tour.zpk" folder_of gives "/w/", three characters, which leaves "tour.zpk". A bare
    // name has an empty folder and is kept whole, and an empty path proposes no name.
    const std::string name = current.substr(folder_of(current).size());
    const std::string path = ask_project_path(app, folder, name);
    return !path.empty() && write_project_file(app, path);
}
