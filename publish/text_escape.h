#pragma once
// Texts of the project (titles, file names) written into pages and scripts in pure ASCII, so a
// browser shows them right whatever character set it assumes for the file. Stored texts are read
// as UTF-8 when they are valid UTF-8 (the tool writes UTF-8), else as Windows-1252.
#include <string>
#include <string_view>

// & < > and " as character references, so that a title or a folder name cannot add markup, and
// every character outside ASCII as a numeric reference (&#233;).
std::string markup_ascii(std::string_view text);
// The text as the inside of a JavaScript double-quoted string: \" \\ and every character outside
// printable ASCII as \uXXXX (a pair for characters beyond the first 65536), "<" as \u003C so the
// text cannot close a script element.
std::string js_string_ascii(std::string_view text);
