/*
 * Adds, changes, deletes and lists the hotlinks of a project's animation. run_hotlink picks a row
 * of SUBCOMMANDS, parses the arguments with that row's options, loads the project and calls the
 * row's function. These functions change only the document in memory and return the text to print,
 * or set error. The project is saved only when error stayed empty and the row asks for it, so a
 * failure halfway through leaves the file untouched. The text is printed last, after a successful
 * save.
 */
#include <cstdio>
#include <string>

#include "cli/args.h"
#include "cli/command.h"
#include "cli/hotlink_options.h"
#include "cli/project_edit.h"
#include "hotlink/hotlink_edit.h"
#include "model/document.h"
#include "model/hotlinks.h"

extern const char* const hotlink_usage =
    "usage: zpk hotlink add FILE.zpk --frame F --rect X,Y,W,H [--pixels] ACTION [--copy column|row|all]\n"
    "       zpk hotlink set FILE.zpk --id N ACTION [--copy column|row|all]\n"
    "       zpk hotlink delete FILE.zpk --id N [--similar]\n"
    "       zpk hotlink list FILE.zpk [--frame F]\n"
    "ACTION is --file NAME.zpk (replace the shown project by another) or --url URL [--target FRAME]\n"
    "(open a web page in a target frame; \"_blank\", a new page, when the target is empty or absent).\n"
    "Hotlinks of the animation, as the tool's hotlink editor makes them. The rectangle is in\n"
    "ten-thousandths of the frame's width (X, W) and height (Y, H), as stored, or with --pixels in\n"
    "pixels of the decoded frame; each side must be above 3 ten-thousandths. --copy puts the same\n"
    "hotlink with the same action on the other frames of its column, its track (row) or the whole\n"
    "grid, replacing any hotlink at the same rectangle there. --similar also deletes the hotlinks at\n"
    "the same rectangle on the grid's other frames. Prints \"hotlink ID on frame F\" and the frames\n"
    "copied to. On any error nothing is saved and the project file stays as it was.";

namespace {

// The separator goes in front of every number but the first: 3, 7 and 9 give "3, 7, 9", and an
// empty vector gives an empty string.
std::string frame_list(const std::vector<uint32_t>& frames) {
    std::string list;
    for (uint32_t frame : frames) list += (list.empty() ? "" : ", ") + std::to_string(frame);
    return list;
}

// "hotlink ID on frame F[, copied to frames ...]"; a copy that found no frames says so.
std::string placed_line(uint32_t id, const HotlinkPlace& place, const ParsedArgs& parsed,
                        const std::vector<uint32_t>& copies) {
    // For id 5 on frame 2 with copies on 4 and 6 the line reads "hotlink 5 on frame 2, copied to
    // frames 4, 6".
    std::string line = "hotlink " + std::to_string(id) + " on frame " + std::to_string(place.frame);
    if (!copies.empty())
        line += ", copied to frames " + frame_list(copies);
    else if (parsed.has("--copy"))
        line += ", copied to no frames (the grid has no other frame there)";
    return line + "\n";
}

// What --copy asks for, done from the hotlink's place; the targets, or none with `error` set.
std::optional<std::vector<uint32_t>> copy_as_asked(Document* doc, const ParsedArgs& parsed, const HotlinkPlace& place,
                                                   const HotlinkAction& action, std::string* error) {
    // Without --copy this yields HOTLINK_COPY_NONE and the steps below run just the same; only a
    // bad value ends here. The hotlink itself has already been changed in the document by then, so
    // the caller depends on error to prevent the save.
    auto copy = copy_option(parsed, error);
    if (!copy) return std::nullopt;
    std::vector<uint32_t> targets = hotlink_copy_targets(animation_grid_of(doc), place.frame, *copy);
    if (hotlink_copy(doc, place, action, targets) != STATUS_OK) {
        *error = "the copies could not be stored (out of memory)";
        return std::nullopt;
    }
    return targets;
}

// The animation's hotlink of --id, or none with `error` set.
std::optional<std::pair<uint32_t, HotlinkPlace>> hotlink_of_id(Document* doc, const ParsedArgs& parsed,
                                                               std::string* error) {
    // Any 32-bit number passes as an id; whether it belongs to the animation is settled by
    // hotlink_place.
    auto id = number_option(parsed, "--id", UINT32_MAX, error);
    if (!id) return std::nullopt;
    auto place = hotlink_place(doc, *id);
    if (!place) {
        *error = "no hotlink " + std::to_string(*id) + " on the animation";
        return std::nullopt;
    }
    return std::pair{*id, *place};
}

// The options are read and checked before the document is touched. An empty result together with a
// filled error means failure.
std::string add(Document* doc, const ParsedArgs& parsed, std::string* error) {
    auto frame = frame_option(doc, parsed, error);
    if (!frame) return {};
    auto rect = rect_option(doc, *frame, parsed, error);
    // If the rectangle was refused, the action options are not read, so the first error message is
    // kept and the single test below covers both cases.
    auto action = rect ? action_options(parsed, error) : std::nullopt;
    if (!action) return {};
    const HotlinkPlace place{*frame, *rect};
    uint32_t id = hotlink_create_at(doc, place, *action);
    // Id 0 is the failure value of hotlink_create_at, not a hotlink.
    if (id == 0) {
        *error = "the hotlink could not be stored (out of memory)";
        return {};
    }
    auto copies = copy_as_asked(doc, parsed, place, *action, error);
    return copies ? placed_line(id, place, parsed, *copies) : std::string();
}

// Gives an existing hotlink a new action and leaves its rectangle and frame alone. With --copy,
// the copies are made from that existing place and carry the new action.
std::string set(Document* doc, const ParsedArgs& parsed, std::string* error) {
    auto found = hotlink_of_id(doc, parsed, error);
    auto action = found ? action_options(parsed, error) : std::nullopt;
    if (!action) return {};
    auto [id, place] = *found;
    if (hotlink_action_set(doc, id, *action) != STATUS_OK) {
        *error = "the action could not be stored (out of memory)";
        return {};
    }
    auto copies = copy_as_asked(doc, parsed, place, *action, error);
    return copies ? placed_line(id, place, parsed, *copies) : std::string();
}

// The place is fetched along with the id before anything is deleted, because the search for
// similar hotlinks and the printed line both need it afterwards.
std::string remove(Document* doc, const ParsedArgs& parsed, std::string* error) {
    auto found = hotlink_of_id(doc, parsed, error);
    if (!found) return {};
    auto [id, place] = *found;
    hotlink_delete_by_id(doc, id);
    std::string line = "deleted hotlink " + std::to_string(id) + " on frame " + std::to_string(place.frame);
    if (parsed.has("--similar")) {
        // The frames are collected before the deletion, as they are also what the printed line
        // names. When none are found, the line mentions only the hotlink given by --id.
        std::vector<uint32_t> similar = hotlink_similar_frames(doc, place);
        hotlink_delete_similar(doc, place, similar);
        if (!similar.empty()) line += ", and those at the same place on frames " + frame_list(similar);
    }
    return line + "\n";
}

// Separates a hotlink without an action table from one whose action cannot be read, so that list
// can show a line for either instead of failing.
std::string action_text(Document* doc, uint32_t id) {
    HotlinkAction action;
    if (!action_table_find(doc, id)) return "no action (dropped at the next save)";
    if (!hotlink_action_read(doc, id, &action)) return "an action this tool does not read";
    switch (action.code) {
    case ACTION_REPLACE_FILE: return "file " + action.text;
    case ACTION_PLAY_AUDIO: return "audio " + action.text;
    case ACTION_LINK_HTML: return "url " + action.text + " target " + action.target_frame;
    default: return "action " + std::to_string(action.code);
    }
}

// One line per hotlink of the animation, in table order; only those on --frame when given.
std::string list(Document* doc, const ParsedArgs& parsed, std::string* error) {
    std::optional<uint32_t> only;
    // The option is parsed inside the condition, and only when given. A bad number returns with
    // error set, while a frame that does not exist is no error and just matches nothing.
    if (parsed.has("--frame") && !(only = number_option(parsed, "--frame", UINT32_MAX, error))) return {};
    std::string lines;
    const HotlinkTable* table = hotlink_table_find(doc, MEDIA_ANIMATION);
    // An animation without a hotlink table skips the loop, so the result is empty with no error.
    for (int i = 0; table && i < table_count(table->image); ++i) {
        auto view = hotlink_get(table, i);
        if (!view) break;
        const uint32_t id = hotlink_view_id(*view);
        auto place = hotlink_place(doc, id);
        // Hotlinks for which no place is found are left out, with or without --frame.
        if (!place || (only && place->frame != *only)) continue;
        const HotlinkRect& r = place->rect;
        lines += "hotlink " + std::to_string(id) + " on frame " + std::to_string(place->frame) + " at " +
                 std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
                 std::to_string(r.height) + ": " + action_text(doc, id) + "\n";
    }
    return lines;
}

// valued names the options that take a value and switches those that take none; both go to
// parse_args. run reports failure through error, since an empty result can be valid. saves marks
// the subcommands that change the document.
struct Subcommand {
    const char* name;
    std::vector<std::string> valued, switches;
    std::string (*run)(Document* doc, const ParsedArgs& parsed, std::string* error);   // what to print
    bool saves;
};

// Each row must accept the options its function reads: an option added to a function also has to
// be entered here. Only list has saves false, so it never writes the project.
const Subcommand SUBCOMMANDS[] = {
    {"add", {"--frame", "--rect", "--file", "--url", "--target", "--copy"}, {"--pixels"}, add, true},
    {"set", {"--id", "--file", "--url", "--target", "--copy"}, {}, set, true},
    {"delete", {"--id"}, {"--similar"}, remove, true},
    {"list", {"--frame"}, {}, list, false},
};

}   // namespace

int run_hotlink(std::span<char*> args) {
    const Subcommand* sub = nullptr;
    // With no arguments the test fails for every row and sub stays null. A non-null sub therefore
    // proves that args has a first element, which the subspan(1) below relies on.
    for (const Subcommand& candidate : SUBCOMMANDS)
        if (!args.empty() && args[0] == std::string(candidate.name)) sub = &candidate;
    if (!sub) return fail("hotlink: give add, set, delete or list (zpk hotlink --help)");
    const std::string name = std::string("hotlink ") + sub->name + ": ";
    ParsedArgs parsed = parse_args(args.subspan(1), sub->valued, sub->switches);
    if (!parsed.error.empty()) return fail(name + parsed.error);
    if (parsed.positional.size() != 1) return fail(name + "give exactly one project file");
    const std::string& path = parsed.positional[0];
    std::string error;
    auto doc = load_for_edit(path, &error);
    if (!doc) return fail(name + error);

    std::string output = sub->run(doc.get(), parsed, &error);
    // The test is on error, not on output, because list returns an empty text when there are no
    // hotlinks. Returning here drops the edited document unsaved.
    if (!error.empty()) return fail(name + error + "; " + path + " is left as it was");
    if (sub->saves)
        if (std::string failure = save_edited(doc.get(), path); !failure.empty()) return fail(name + failure);
    // Printing waits until the save has succeeded, so the output does not announce a change that
    // was not stored.
    std::fputs(output.c_str(), stdout);
    return 0;
}
