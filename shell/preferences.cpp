#include "shell/preferences.h"

#include "platform/settings.h"
#include "shell/app_state.h"

namespace {

void remember(std::string& field, const char* key, const std::string& chosen_file) {
    const std::string folder = folder_of(chosen_file);
    if (folder.empty() || folder == field) return;
    field = folder;
    // Note: a folder that cannot be stored (no writable configuration folder) is still used for
    // the rest of this run; the dialogs must not fail over a preference.
    settings_store(key, folder);
}

}   // namespace

void load_preferences(AppState* app) {
    const Settings settings = settings_load();
    app->last_image_folder = settings_get(settings, IMAGE_FOLDER_KEY);
    app->last_project_folder = settings_get(settings, PROJECT_FOLDER_KEY);
}

std::string folder_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

void remember_image_folder(AppState* app, const std::string& chosen_file) {
    remember(app->last_image_folder, IMAGE_FOLDER_KEY, chosen_file);
}

void remember_project_folder(AppState* app, const std::string& chosen_file) {
    remember(app->last_project_folder, PROJECT_FOLDER_KEY, chosen_file);
}
