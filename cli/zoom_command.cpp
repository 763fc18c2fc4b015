/*
 * Adds zoom sequences to a project's animation, one for each rectangle on the command line. The
 * texts are parsed first into ZoomRectangle values and a size choice; then the project and the
 * picture are loaded, zoom_plan checks the rectangles against the picture, zoom_generate adds the
 * frames to the document, and the save comes last. With --plan the command ends after zoom_plan.
 * parse_defaults, parse_rect and parse_size return an empty string on success and otherwise a
 * message, which run_zoom passes to fail.
 */
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/args.h"
#include "cli/command.h"
#include "cli/project_edit.h"
#include "cli/report.h"
#include "model/document.h"
#include "model/file_read.h"
#include "zoom/zoom_generate.h"
#include "zoom/zoom_source.h"

extern const char* const zoom_usage =
    "usage: zpk zoom FILE.zpk SOURCE --rect X,Y,W,H[:FRAMES[:PROGRESSION[:LEVEL]]] [--rect ...]\n"
    "                [--frames N] [--progression linear|geometric|trigonometric] [--level L]\n"
    "                [--size WxH|largest|smallest|applet|original|none] [--plan] [--json]\n"
    "Adds one zoom sequence per rectangle to the animation, as the zoom editor's OK does: each track\n"
    "moves from the whole SOURCE picture (JPEG, or GIF for any other name) to its rectangle, given in\n"
    "source pixels from the top-left corner. FRAMES (1-99) intermediate images, the PROGRESSION\n"
    "(linear, geometric, trigonometric) and the JPEG compression LEVEL (5-95) default to --frames,\n"
    "--progression and --level, which default to a new rectangle's 1, trigonometric, 75. Every track\n"
    "gets as many frames as the longest; shorter ones end with black 50x50 frames. --size (default\n"
    "largest) sizes every image like the size dialog: the largest or smallest rectangle, the applet,\n"
    "the source, WxH (1-9999), or none (each keeps its own size). --plan prints every step's\n"
    "rectangle and writes nothing. Prints N rectangles, K columns, the frames, their size and bytes.\n"
    "The whole animation is then laid out again as N tracks, one per rectangle, with as many columns\n"
    "as all its frames fill: frames already in it move into that grid. Unlike the editor, zpk does\n"
    "not ask first.\n"
    "Any error leaves the project file as it was.";

namespace {

// rects keeps the text of each --rect in the order given. It is parsed later, when the defaults
// are known, so a --frames that comes after a --rect still applies to it.
struct ZoomArgs {
    ParsedArgs parsed;
    std::vector<std::string> rects;
};

// --rect may be given many times; the shared parser keeps one value per option, so they are
// taken out first.
ZoomArgs split_rects(std::span<char*> args) {
    ZoomArgs out;
    std::vector<char*> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        // "--" and all that follows go to the shared parser untouched, so a "--rect" after it is
        // not taken as an option here.
        if (std::string_view(args[i]) == "--") {
            rest.insert(rest.end(), args.begin() + static_cast<ptrdiff_t>(i), args.end());
            break;
        }
        if (std::string_view(args[i]) != "--rect") {
            rest.push_back(args[i]);
        } else if (i + 1 < args.size()) {
            // Steps over the value, which is taken as it is even when it looks like an option.
            out.rects.emplace_back(args[++i]);
        } else {
            // Reported in the field that parse_args uses too, so run_zoom needs a single test for
            // both.
            out.parsed.error = "--rect needs a value";
            return out;
        }
    }
    out.parsed = parse_args(rest, {"--frames", "--progression", "--level", "--size"}, {"--plan", "--json"});
    return out;
}

// Takes digits only: from_chars accepts no sign or leading blank here, and the whole text must be
// used up. The limit of 12 characters keeps a value below 10^12, so parse_rect can add two of them
// without overflowing 64 bits.
bool parse_number(std::string_view text, uint64_t* value) {
    if (text.empty() || text.size() > 12) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return error == std::errc() && end == text.data() + text.size();
}

// Takes a name or its number, so "geometric" and "1" both give 1. The position in names is the
// value stored, so the order must not change. On failure the old progression stays.
bool parse_progression(std::string_view text, uint8_t* progression) {
    const char* names[] = {"linear", "geometric", "trigonometric"};
    for (uint8_t i = 0; i < 3; ++i)
        if (text == names[i] || text == std::to_string(i)) {
            *progression = i;
            return true;
        }
    return false;
}

// Frames and level are checked later with the rectangle, so a value outside its range is carried
// (held to what the field can take, still outside the range) to be reported there.
uint16_t frames_field(uint64_t n) { return static_cast<uint16_t>(std::min<uint64_t>(n, 1000)); }
// A plain cast would wrap: level 300 would become 44, which is a valid level, while this gives
// 255. In the same way 65537 frames would become 1 in frames_field.
uint8_t level_field(uint64_t n) { return static_cast<uint8_t>(std::min<uint64_t>(n, 255)); }

// Splits "a:b:c" into its parts.
std::vector<std::string_view> split(std::string_view text, char separator) {
    // Empty parts are kept and there is at least one part: "a::c" gives "a", "" and "c", and an
    // empty text gives one empty part, so fields[0] in parse_rect exists. The views point into the
    // text, which must outlive them.
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        // After a trailing separator start equals the size of the text, which substr allows; the
        // last part is then empty.
        start = end + 1;
    }
}

// "X,Y,W,H[:FRAMES[:PROGRESSION[:LEVEL]]]" on top of the defaults; an empty string on success.
std::string parse_rect(std::string_view text, const ZoomRectangle& defaults, ZoomRectangle* r) {
    const std::string bad = "--rect " + std::string(text) + ": ";
    const auto fields = split(text, ':');
    const auto box = split(fields[0], ',');
    uint64_t v[4];
    // Must come before the loop, which reads four parts of box.
    if (fields.size() > 4 || box.size() != 4) return bad + "expected X,Y,W,H[:FRAMES[:PROGRESSION[:LEVEL]]]";
    for (size_t i = 0; i < 4; ++i)
        if (!parse_number(box[i], &v[i])) return bad + "X, Y, W and H must be whole numbers";
    *r = defaults;
    // Edges past 32 bits are held there: still outside any picture, and reported so.
    auto edge = [](uint64_t at) { return static_cast<uint32_t>(std::min<uint64_t>(at, UINT32_MAX)); };
    // Edges are stored, not sizes: "10,20,30,40" gives left 10, top 20, right 40 and bottom 60.
    // The sums are made in 64 bits and only then held to 32.
    r->left = edge(v[0]);
    r->top = edge(v[1]);
    r->right = edge(v[0] + v[2]);
    r->bottom = edge(v[1] + v[3]);
    uint64_t n = 0;
    // An empty field keeps the default, so "0,0,50,50::geometric" changes the progression and
    // leaves the frames alone.
    if (fields.size() > 1 && !fields[1].empty()) {
        if (!parse_number(fields[1], &n)) return bad + "FRAMES must be a whole number";
        r->frames = frames_field(n);
    }
    if (fields.size() > 2 && !fields[2].empty() && !parse_progression(fields[2], &r->progression))
        return bad + "PROGRESSION must be linear, geometric or trigonometric";
    if (fields.size() > 3 && !fields[3].empty()) {
        if (!parse_number(fields[3], &n)) return bad + "LEVEL must be a whole number";
        r->level = level_field(n);
    }
    return {};
}

// The defaults that --frames, --progression and --level give every rectangle.
std::string parse_defaults(const ParsedArgs& parsed, ZoomRectangle* defaults) {
    // The caller hands in defaults already filled, and only the options that were given change a
    // field.
    uint64_t n = 0;
    if (parsed.has("--frames")) {
        if (!parse_number(parsed.options.at("--frames"), &n)) return "--frames must be a whole number";
        defaults->frames = frames_field(n);
    }
    if (parsed.has("--progression") && !parse_progression(parsed.options.at("--progression"), &defaults->progression))
        return "--progression must be linear, geometric or trigonometric";
    if (parsed.has("--level")) {
        if (!parse_number(parsed.options.at("--level"), &n)) return "--level must be a whole number";
        defaults->level = level_field(n);
    }
    return {};
}

// Tries the names first, then WxH. The two sides in inputs are set only for WxH, and neither
// choice nor inputs is changed when an error is returned.
std::string parse_size(const std::string& text, ZoomSizeChoice* choice, ZoomSizeInputs* inputs) {
    const std::pair<const char*, ZoomSizeChoice> names[] = {{"largest", ZOOM_SIZE_LARGEST},
                                                            {"smallest", ZOOM_SIZE_SMALLEST},
                                                            {"applet", ZOOM_SIZE_APPLET},
                                                            {"original", ZOOM_SIZE_ORIGINAL},
                                                            {"none", ZOOM_SIZE_NONE}};
    for (const auto& [name, named] : names)
        if (text == name) {
            *choice = named;
            return {};
        }
    // Only a small x splits the text, so "400X300" stays one part and is refused below.
    const auto sides = split(text, 'x');
    uint64_t w = 0, h = 0;
    if (sides.size() != 2 || !parse_number(sides[0], &w) || !parse_number(sides[1], &h))
        return "--size must be WxH, largest, smallest, applet, original or none";
    // parse_number lets through up to 12 digits, so the range is checked before the casts to 32
    // bits.
    if (w < 1 || w > 9999 || h < 1 || h > 9999) return "--size: width and height must be 1 to 9999";
    *choice = ZOOM_SIZE_ARBITRARY;
    inputs->arbitrary_width = static_cast<uint32_t>(w);
    inputs->arbitrary_height = static_cast<uint32_t>(h);
    return {};
}

// Turns the edges back into X,Y,W,H, the form the user typed, for the error message: left 10 and
// right 40 give a width of 30. parse_rect adds W and H to the corner, so the differences cannot
// fall below 0.
std::string describe_rect(const ZoomRectangle& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(uint64_t{r.right} - r.left) +
           "," + std::to_string(uint64_t{r.bottom} - r.top);
}

// Pad steps fill up a track that is shorter than the longest and have no rectangle, so both forms
// leave the edges out. A reader of the JSON must look at "pad" before it asks for "left".
void print_plan(const ZoomPlan& plan, bool json) {
    if (!json) {
        std::printf("rectangle step left top right bottom\n");
        for (const ZoomStep& s : plan.steps) {
            if (s.pad)
                std::printf("%u %u pad\n", s.rectangle, s.step);
            else
                std::printf("%u %u %u %u %u %u\n", s.rectangle, s.step, s.left, s.top, s.right, s.bottom);
        }
        return;
    }
    Report steps = Report::list();
    for (const ZoomStep& s : plan.steps) {
        Report step;
        step.add("rectangle", s.rectangle).add("step", s.step).add_flag("pad", s.pad);
        if (!s.pad) step.add("left", s.left).add("top", s.top).add("right", s.right).add("bottom", s.bottom);
        steps.push(std::move(step));
    }
    Report report;
    report.add("columns", plan.columns).add("steps", std::move(steps));
    print_json(stdout, report);
}

// Width and height appear only when the images were resized; otherwise each keeps its own size and
// there is no single one to print.
void print_outcome(const ZoomOutcome& done, const ZoomImageSize& size, bool json) {
    if (json) {
        Report report;
        report.add("rectangles", done.rectangles).add("columns", done.columns).add("frames", done.frames);
        report.add_flag("resized", size.resize);
        if (size.resize) report.add("width", size.width).add("height", size.height);
        report.add("bytes", done.bytes);
        print_json(stdout, report);
        return;
    }
    const std::string sized =
        size.resize ? std::to_string(size.width) + "x" + std::to_string(size.height) : "not resized";
    // The cast makes the argument fit %llu, whatever integer type bytes has.
    std::printf("%u rectangle%s, %u columns, %u frames (%s), %llu bytes\n", done.rectangles,
                done.rectangles == 1 ? "" : "s", done.columns, done.frames, sized.c_str(),
                static_cast<unsigned long long>(done.bytes));
}

}   // namespace

int run_zoom(std::span<char*> args) {
    ZoomArgs zoom_args = split_rects(args);
    const ParsedArgs& parsed = zoom_args.parsed;
    if (!parsed.error.empty()) return fail("zoom: " + parsed.error);
    if (parsed.positional.size() != 2) return fail("zoom: give a project file and a source picture");
    if (zoom_args.rects.empty()) return fail("zoom: give at least one --rect X,Y,W,H");
    // Counted before any rectangle is parsed, so too many of them are reported ahead of a mistake
    // inside one.
    if (zoom_args.rects.size() > ZOOM_MAX_RECTANGLES) return fail("zoom: at most 100 zoom rectangles can be given");
    ZoomRectangle defaults = ZOOM_NEW_RECTANGLE;
    // The defaults must be complete before the first parse_rect, which copies them into the
    // rectangle and then replaces single fields.
    if (std::string problem = parse_defaults(parsed, &defaults); !problem.empty()) return fail("zoom: " + problem);
    std::vector<ZoomRectangle> rectangles(zoom_args.rects.size());
    for (size_t i = 0; i < rectangles.size(); ++i)
        if (std::string problem = parse_rect(zoom_args.rects[i], defaults, &rectangles[i]); !problem.empty())
            return fail("zoom: " + problem);
    ZoomSizeChoice choice = ZOOM_SIZE_LARGEST;
    ZoomSizeInputs inputs;
    if (parsed.has("--size"))
        if (std::string problem = parse_size(parsed.options.at("--size"), &choice, &inputs); !problem.empty())
            return fail("zoom: " + problem);

    // The options have been parsed by now, so a mistyped one is reported without opening a file.
    const std::string& path = parsed.positional[0];
    const std::string& source_path = parsed.positional[1];
    std::string error;
    // Used for --plan too, so a damaged project is refused even when nothing would be written.
    auto doc = load_for_edit(path, &error);
    if (!doc) return fail("zoom: " + error);
    std::vector<uint8_t> source_bytes;
    if (read_whole_file(source_path.c_str(), source_bytes) != 0)
        return fail("zoom: " + source_path + ": cannot be opened or read whole");
    Raster picture;
    if (!zoom_decode_picture(source_bytes, &picture))
        return fail("zoom: " + source_path + ": the file could not be read as JPEG, GIF, PNG or WebP");
    source_bytes = {};

    ZoomPlan plan;
    uint32_t bad = 0;
    // A status other than 0 means a rectangle was refused. bad is its index from 0, so the message
    // adds 1 to count as the user does.
    if (ZoomStatus status = zoom_plan(picture.width, picture.height, rectangles, &plan, &bad))
        return fail("zoom: rectangle " + std::to_string(bad + 1) + " (" + describe_rect(rectangles[bad]) + " in a " +
                    std::to_string(picture.width) + "x" + std::to_string(picture.height) +
                    " picture): " + zoom_status_message(status));
    // Leaves before the document is changed. --size has been parsed but plays no part in the plan.
    if (parsed.has("--plan")) {
        print_plan(plan, parsed.has("--json"));
        return 0;
    }
    // Everything a size choice may need is filled in, whichever was made; the sides for WxH were
    // already set by parse_size.
    inputs.rectangles = rectangles;
    inputs.picture_width = picture.width;
    inputs.picture_height = picture.height;
    const AppletSize applet = info_applet_size(doc.get());
    inputs.applet_width = applet.width;
    inputs.applet_height = applet.height;
    ZoomJob job;
    // Points at the local picture, which must stay alive until zoom_generate has returned.
    job.source = &picture;
    job.rectangles = rectangles;
    job.size = zoom_image_size(choice, inputs);
    ZoomOutcome done;
    // Works on the document in memory, so returning here without a save keeps the file unchanged.
    if (ZoomStatus status = zoom_generate(doc.get(), job, &done))
        return fail("zoom: " + std::string(zoom_status_message(status)) + " (" + path + " is left as it was)");
    if (std::string failure = save_edited(doc.get(), path); !failure.empty()) return fail("zoom: " + failure);
    // Printed only once the save has succeeded, so the summary describes what is in the file.
    print_outcome(done, job.size, parsed.has("--json"));
    return 0;
}
