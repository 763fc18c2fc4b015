/*
 * Builds an empty document, fills in its file information from the options and saves it. The
 * arguments and the check for an existing file come first and the save comes last, so a bad
 * --applet-size ends the command with nothing written.
 */
#include <cstdio>
#include <filesystem>
#include <string>

#include "cli/args.h"
#include "cli/command.h"
#include "model/document.h"
#include "model/project_file.h"

extern const char* const new_usage =
    "usage: zpk new FILE.zpk [--title T] [--author A] [--copyright C] [--description D] [--applet-size WxH] [--force]\n"
    "Writes a new project holding only its file information. The title defaults to \"untitled\";\n"
    "an author longer than 254 characters is cut there. The applet size defaults to 320x200.\n"
    "An existing file is left alone unless --force is given.";

// "WxH" with both sides 1..65535.
static bool parse_size(const std::string& text, uint16_t& width, uint16_t& height) {
    unsigned w = 0, h = 0;
    char x = 0, extra = 0;
    // The last %c catches leftovers: "400x300" converts 3 items and passes, "400x300a" converts 4
    // and "400x" only 2, so both are refused.
    if (std::sscanf(text.c_str(), "%u%c%u%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X')) return false;
    // Checked before the casts below, which would turn 65536 into 0.
    if (w == 0 || h == 0 || w > 0xFFFF || h > 0xFFFF) return false;
    width = static_cast<uint16_t>(w);
    height = static_cast<uint16_t>(h);
    return true;
}

int run_new(std::span<char*> args) {
    ParsedArgs parsed =
        parse_args(args, {"--title", "--author", "--copyright", "--description", "--applet-size"}, {"--force"});
    if (!parsed.error.empty()) return fail("new: " + parsed.error);
    if (parsed.positional.size() != 1) return fail("new: give exactly one project file (zpk new --help)");
    const std::string& path = parsed.positional[0];
    if (!parsed.has("--force") && std::filesystem::exists(path))
        return fail("new: " + path + " already exists (use --force to replace it)");

    // Null stands for an option that was not given, which keeps it apart from an empty text. The
    // pointer leads into parsed.options, so the map must not change while it is in use.
    auto text = [&](const char* name) { return parsed.has(name) ? parsed.options[name].c_str() : nullptr; };
    auto doc = document_new();
    info_set_texts(doc.get(), parsed.has("--title") ? text("--title") : "untitled", text("--author"),
                   text("--copyright"), text("--description"));
    if (parsed.has("--applet-size")) {
        uint16_t width, height;
        if (!parse_size(parsed.options["--applet-size"], width, height))
            return fail("new: --applet-size takes WIDTHxHEIGHT, e.g. 400x300");
        info_set_applet_size(doc.get(), width, height);
    }
    if (int status = project_save(doc.get(), path.c_str()))
        return fail("new: cannot write " + path + ": " + status_message(status));
    return 0;
}
