#pragma once
// Start-up, the message loop and shutdown of the tool.
#include <string>
#include <string_view>

#include "shell/app_state.h"

constexpr const char* HOTLINK_WINDOW_CLASS = "ZPKMakeHotlink";
constexpr const char* ZOOM_WINDOW_CLASS = "ZPKMakeZoom";
constexpr const char* MAIN_WINDOW_TITLE_SUFFIX = " v1.0.7a";
// The path buffer of the command-line load holds 255 characters and its terminator.
constexpr size_t COMMAND_LINE_PATH_LIMIT = 255;

// The command line as the tool receives it: the arguments after the program's own name, joined
// by single blanks, with leading characters 1 to 32 skipped.
std::string command_line_from_arguments(int argc, char** argv);
// Loads the project the command line names, one leading and one trailing double quote removed.
// A line too long for the path buffer is refused; an unreadable project leaves the document.
// True when a project was installed.
bool load_command_line_project(AppState* app, std::string_view command_line);

// Registers the window classes, shows the splash, creates the main window, loads the command
// line's project and gets the pointing cursor. False when a class or window cannot be made.
bool start_tool(AppState* app, std::string_view command_line);
// Releases the main window's state, unregisters the classes and frees the state in the slot.
void shut_down_tool(AppState** slot);

// The whole life of the tool with the given operations connected; returns the exit code.
int tool_main(int argc, char** argv, const ToolOperations& operations);
