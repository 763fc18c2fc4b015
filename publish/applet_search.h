#pragma once
// Where the player's class file lies: the page needs it to point the browser at the applet and
// the applet at the project file.
#include <string>

#include "publish/publish_run.h"

// The tool folder's parent followed by work/vn/data/ (a tool in X/bin gives X/work/vn/data/);
// the root itself when the tool lies directly in a root; empty when the tool's path is unknown.
std::string development_data_dir(const std::string& tool_path);

// Looks for the class file, first hit wins, and on a hit sets class_path (a full path) and
// class_found: the folder above data_dir; the current folder, then each folder of the CLASSPATH
// list; the project's folder and each folder above it; the page's folder and each folder above it.
void find_applet_class(PublishRun& run, const PublishEnvironment& env);
