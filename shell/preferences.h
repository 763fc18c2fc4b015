#pragma once
// The folders the file dialogs last showed, kept between runs in the user's settings, so that the
// next run's dialogs open where the user left off.
#include <string>

struct AppState;

// Settings keys.
inline constexpr const char* IMAGE_FOLDER_KEY = "last_image_folder";
inline constexpr const char* PROJECT_FOLDER_KEY = "last_project_folder";

// Takes the remembered folders into the AppState; called once at start.
void load_preferences(AppState* app);

// The folder of a file the user chose (with its closing '/'); empty for a bare name.
std::string folder_of(const std::string& path);

// Sets the folder of `chosen_file` as where the image (or project) dialogs open, and stores it.
void remember_image_folder(AppState* app, const std::string& chosen_file);
void remember_project_folder(AppState* app, const std::string& chosen_file);
