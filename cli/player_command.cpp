/*
 * Writes the whole player script to stdout and no other text, so that the output can be redirected
 * into a file.
 */
#include <cstdio>

#include "cli/args.h"
#include "cli/command.h"
#include "player/player_script.h"

extern const char* const player_usage =
    "usage: zpk player\n"
    "Prints the HTML5 player script (vnplayer.js), the one that published pages carry inline, for\n"
    "sites that share one copy between pages. Included in a page, it plays every element with a\n"
    "data-zpk=\"PROJECT.zpk\" attribute, and every APPLET of VN.class in that applet's place.";

int run_player(std::span<char*> args) {
    ParsedArgs parsed = parse_args(args, {}, {});
    if (!parsed.error.empty()) return fail("player: " + parsed.error);
    if (!parsed.positional.empty()) return fail("player: takes no arguments (zpk player --help)");
    std::string_view script = player_script();
    // Both a short write and a failed flush count as failure. A full disk may show only when the
    // buffer is written out, after fwrite has reported success.
    if (std::fwrite(script.data(), 1, script.size(), stdout) != script.size() || std::fflush(stdout) != 0)
        return fail("player: cannot write the script");
    return 0;
}
