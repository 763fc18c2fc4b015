// The table of `zpk` commands; each command lives in its own file.
#include "cli/command.h"

// These must match the definitions in the commands' files: a definition with another parameter
// type would be a separate overload and leave the one named here unresolved at link time.
int run_new(std::span<char*> args);
int run_info(std::span<char*> args);
int run_publish(std::span<char*> args);
int run_add_frames(std::span<char*> args);
int run_thumbnail(std::span<char*> args);
int run_extract(std::span<char*> args);
int run_zoom(std::span<char*> args);
int run_hotlink(std::span<char*> args);
int run_player(std::span<char*> args);
int run_options(std::span<char*> args);

// A const at namespace scope has internal linkage unless declared extern, so the definitions need
// the word as well, as the one of extract_usage shows.
extern const char* const new_usage;
extern const char* const info_usage;
extern const char* const publish_usage;
extern const char* const add_frames_usage;
extern const char* const thumbnail_usage;
extern const char* const extract_usage;
extern const char* const zoom_usage;
extern const char* const hotlink_usage;
extern const char* const player_usage;
extern const char* const options_usage;

// The columns follow the field order of Command: name, summary, usage, run. A new command needs a
// row here besides its two declarations above.
static const Command commands[] = {
    {"new", "write a new, empty project", new_usage, run_new},
    {"info", "print everything a project holds", info_usage, run_info},
    {"publish", "write the HTML pages that play a project (applet and HTML5)", publish_usage, run_publish},
    {"add-frames", "append image files to the animation", add_frames_usage, run_add_frames},
    {"thumbnail", "set or remove the thumbnail image", thumbnail_usage, run_thumbnail},
    {"extract", "write every frame and the thumbnail out as files", extract_usage, run_extract},
    {"zoom", "add zoom sequences cut from one source picture to the animation", zoom_usage, run_zoom},
    {"hotlink", "add, change, delete or list the animation's hotlinks", hotlink_usage, run_hotlink},
    {"player", "print the HTML5 player script", player_usage, run_player},
    {"options", "set or print the file, transition, animation and thumbnail effect options", options_usage,
     run_options},
};

// The span points into the static array, so it stays valid while the program runs, and its length
// follows the number of rows.
std::span<const Command> zpk_commands() { return commands; }
