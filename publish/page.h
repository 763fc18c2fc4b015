#pragma once
// The published HTML page: the applet tag with its code base and the project file parameter,
// followed by a fixed box of tips.
#include <string>
#include <string_view>

#include "publish/publish_run.h"

struct Document;

// The web address in the two click-through examples of the tips box.
inline constexpr std::string_view EXAMPLE_WEB_ADDRESS = "http://www.example.com/";

// The whole page, every line ended by CR LF. The Document must have its file information.
std::string page_text(const Document& doc, const PublishRun& run);
// Writes the page at run.html_path through a temporary file: 5 when it cannot be written (a
// previous page there stays as it was), 4 without file information, else 0.
int page_write(const Document& doc, const PublishRun& run);
