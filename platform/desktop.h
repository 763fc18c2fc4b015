#pragma once
// Pages the user reads outside the tool: a local HTML file handed to the desktop's handler for
// file URLs (the default browser). The test driver records the request instead.
#include <string>

// Only a local file path goes in, turned into a file URL here, so that nothing a project holds
// can name what the desktop starts. False when the desktop could not hand it on.
bool open_local_page(const std::string& path);
