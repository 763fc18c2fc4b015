/*
 * Changes a project's settings from command line options, then prints the values the document
 * holds. run_options passes one Edit, with the document, the parsed options and an error text,
 * through three steps that each read their own options, change the document in memory and return
 * false when a value is refused. The save comes after all three have succeeded, so what an earlier
 * step changed is dropped with the document when a later one fails. With no option to set, the
 * steps and the save are skipped.
 */
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "cli/args.h"
#include "cli/command.h"
#include "cli/project_edit.h"
#include "cli/report.h"
#include "model/animation_grid.h"
#include "model/animation_settings.h"
#include "model/byte_order.h"
#include "model/document.h"
#include "model/media.h"
#include "panels/animation_option_values.h"
#include "panels/applet_size.h"
#include "panels/option_values.h"

extern const char* const options_usage =
    "usage: zpk options FILE.zpk [OPTION VALUE]... [--json]\n"
    "Sets what the tool's option dialogs set, held to the same ranges: a number above its range (or\n"
    "negative) gives the range's limit, as the dialogs' fields do. With no option, prints the values.\n"
    "  File and Transition Options: --title T --author A --copyright C --description D\n"
    "    (an empty text keeps the stored one; the author is cut to 254 bytes of whole characters)\n"
    "    --applet-size WxH (each side 0..10000) --transition click|automatic\n"
    "  Animation Options: --tracks N --interval MS (0..10000) --startup none|step|loop|ping-pong\n"
    "    --wrap-columns on|off --wrap-tracks on|off --zoom-factor F (1..100000)\n"
    "  Thumbnail Image Effects: --scrolling on|off --snap N|off (N frames, 0..32767)\n"
    "    --scroll-mode looping|ping-pong --delay MS (0..100000, kept as the next power of two x 16);\n"
    "    a change here sets the applet size from the pictures again, as the dialog's OK does,\n"
    "    unless --applet-size is given too\n"
    "A value that is not understood is reported on one line (exit status 1) and the file is left\n"
    "as it was; the file is saved only when every value was taken.";

namespace {

// Indexed by the same TEXT_ numbers as the texts array in edit_file_options, so the order here
// must follow them.
const char* const TEXT_OPTIONS[TEXT_COUNT] = {"--title", "--author", "--copyright", "--description"};
// Indexed by settings.startup. The words given to --startup in edit_animation_options must keep
// this order too, because the index of the word is what gets stored.
const char* const STARTUP_NAMES[] = {"none", "step", "loop", "ping-pong"};

// Shared by the three edit steps. It holds the document by plain pointer and the options by
// reference, so both must outlive it; an empty error means that nothing has been refused so far.
struct Edit {
    Document* doc;
    const ParsedArgs& parsed;
    std::string error;

    // Null means the option was not given, which differs from one given an empty text.
    const std::string* value(const char* option) const {
        auto found = parsed.options.find(option);
        return found == parsed.options.end() ? nullptr : &found->second;
    }
    // Returns false so that a step can refuse and leave in one statement. A later refusal replaces
    // an earlier one, so when two words in one step are wrong, the last one read is reported.
    bool refuse(const char* option, const std::string& given, const char* expected) {
        error = std::string(option) + " " + given + ": expected " + expected;
        return false;
    }
    // on|off, looping|ping-pong and the like: the index of the word in `words`.
    std::optional<int> word(const char* option, std::initializer_list<const char*> words, const char* expected) {
        const std::string* given = value(option);
        if (!given) return std::nullopt;
        int index = 0;
        for (const char* w : words) {
            if (*given == w) return index;
            ++index;
        }
        // An empty result now means "refused" as well as "not given". Only the error tells them
        // apart, so a caller must test it before it acts on the result.
        refuse(option, *given, expected);
        return std::nullopt;
    }
    // Gives the number as typed, not yet held to a range; the caller clamps it. As with word, an
    // empty result can mean absent or refused.
    std::optional<int64_t> number(const char* option, const char* expected) {
        const std::string* given = value(option);
        if (!given) return std::nullopt;
        const std::optional<int64_t> typed = parse_typed_int(*given);
        if (!typed) refuse(option, *given, expected);
        return typed;
    }
};

// Stores the texts and the applet size before --transition is checked. A refusal after that still
// leaves the file alone, because run_options then returns without saving.
bool edit_file_options(Edit& edit) {
    Document* doc = edit.doc;
    // Texts that were not given stay empty, and an empty text keeps the stored one, so --title
    // alone does not touch the author.
    std::array<std::string, TEXT_COUNT> texts;
    bool any_text = false;
    for (int which = 0; which < TEXT_COUNT; ++which)
        if (const std::string* given = edit.value(TEXT_OPTIONS[which])) {
            texts[which] = *given;
            any_text = true;
        }
    if (any_text) store_info_texts(doc, texts);
    if (const std::string* size = edit.value("--applet-size")) {
        // For "400x300" x is 3 and the parts are "400" and "300". Without an x it is npos: the
        // first part is then the whole text, the height stays empty and the value is refused.
        const size_t x = size->find_first_of("xX");
        const std::optional<int64_t> width = parse_typed_int(std::string_view(*size).substr(0, x));
        const std::optional<int64_t> height =
            x == std::string::npos ? std::nullopt : parse_typed_int(std::string_view(*size).substr(x + 1));
        if (!width || !height) return edit.refuse("--applet-size", *size, "WIDTHxHEIGHT, two whole numbers");
        info_set_applet_size(doc, clamp_applet_side(*width), clamp_applet_side(*height));
    }
    const std::optional<int> transition = edit.word("--transition", {"click", "automatic"}, "click or automatic");
    if (!edit.error.empty()) return false;
    // Index 1 is "automatic" in the list above, so the order of those two words must not change.
    if (transition) info_set_automatic_transition(doc, *transition == 1);
    return true;
}

// Reads and checks its options before it stores anything, so a refusal in this step leaves the
// layout and the animation settings in the document as they were.
bool edit_animation_options(Edit& edit) {
    Document* doc = edit.doc;
    // Starts from the stored settings, because the whole struct is written back and fields without
    // an option must keep their values.
    AnimationSettings settings = settings_of(doc, MEDIA_ANIMATION);
    const std::optional<int64_t> tracks = edit.number("--tracks", "a whole number");
    const std::optional<int64_t> interval = edit.number("--interval", "milliseconds, a whole number");
    const std::optional<int> startup =
        edit.word("--startup", {"none", "step", "loop", "ping-pong"}, "none, step, loop or ping-pong");
    // With "off" first the index is also the flag to store: off gives 0 and on gives 1.
    const std::optional<int> wrap_columns = edit.word("--wrap-columns", {"off", "on"}, "on or off");
    const std::optional<int> wrap_tracks = edit.word("--wrap-tracks", {"off", "on"}, "on or off");
    std::optional<uint32_t> zoom;
    if (const std::string* given = edit.value("--zoom-factor")) {
        double parsed = 0;
        // The whole text must be one finite number, so "1.5x" and "inf" are refused. This test
        // must stay ahead of parse_zoom_factor, whose result is used directly.
        const auto [end, failure] = std::from_chars(given->data(), given->data() + given->size(), parsed);
        if (failure != std::errc() || end != given->data() + given->size() || !std::isfinite(parsed))
            return edit.refuse("--zoom-factor", *given, "a number such as 1.5");
        zoom = parse_zoom_factor(*given)->thousandths;
    }
    if (!edit.error.empty()) return false;
    // A negative total is held at 0 before the cast, which would otherwise turn it into a huge
    // count.
    const uint32_t frames = uint32_t(std::max(frame_total(doc, MEDIA_ANIMATION), 0));
    if (tracks) {
        if (frames == 0) {
            edit.error = "--tracks: the project has no animation frames to lay out";
            return false;
        }
        layout_store(doc, MEDIA_ANIMATION,
                     layout_with_tracks(layout_of(doc, MEDIA_ANIMATION), clamp_tracks(*tracks, frames), frames));
    }
    // Turned back into text because parse_frame_interval takes a string.
    if (interval) settings.interval_ms = *parse_frame_interval(std::to_string(*interval));
    if (startup) settings.startup = uint16_t(*startup);
    if (wrap_columns) settings.wrap_columns = uint8_t(*wrap_columns);
    if (wrap_tracks) settings.wrap_tracks = uint8_t(*wrap_tracks);
    if (zoom) settings.zoom_factor = *zoom;
    // Skipped when --tracks is the only animation option, as that changes the layout and not the
    // settings.
    if (interval || startup || wrap_columns || wrap_tracks || zoom) settings_store(doc, MEDIA_ANIMATION, settings);
    return true;
}

// Changes the thumbnail's flags, frame count and delay in one read, change and write. It returns
// early when none of its options is given, since reading the effects would add a record to a
// project that has none.
bool edit_image_effects(Edit& edit) {
    const std::optional<int> scrolling = edit.word("--scrolling", {"off", "on"}, "on or off");
    // "looping" comes second here, so that index 1 means the loop bit is on.
    const std::optional<int> mode = edit.word("--scroll-mode", {"ping-pong", "looping"}, "looping or ping-pong");
    const std::optional<int64_t> delay = edit.number("--delay", "milliseconds, a whole number");
    std::optional<int64_t> snap;
    const std::string* snap_text = edit.value("--snap");
    // For "off" snap stays empty while snap_text is set; the pair tells "clear the bit" from
    // "option not given".
    if (snap_text && *snap_text != "off") {
        snap = parse_typed_int(*snap_text);
        if (!snap) return edit.refuse("--snap", *snap_text, "a number of frames or off");
    }
    if (!edit.error.empty()) return false;
    if (!scrolling && !mode && !delay && !snap_text) return true;
    uint8_t flags = EFFECT_LOOP;
    uint16_t frames = 0;
    uint32_t delay_ms = 512;
    thumbnail_get_effects(edit.doc, &flags, &frames, &delay_ms);   // makes the record when there is none
    // Touches one bit and leaves the others, so effects without an option keep their stored state.
    const auto set_bit = [&flags](uint8_t bit, bool on) { flags = on ? flags | bit : flags & ~bit; };
    if (scrolling) set_bit(EFFECT_AUTO_SCROLL, *scrolling == 1);
    if (mode) set_bit(EFFECT_LOOP, *mode == 1);
    if (snap_text) set_bit(EFFECT_SNAP, snap.has_value());
    // With --snap off only the bit is cleared, and the frame count is written back as it was read.
    if (snap) frames = clamp_effect_frames(*snap);
    if (delay) delay_ms = clamp_effect_delay(*delay);
    thumbnail_set_effects(edit.doc, flags, frames, delay_ms);
    // As the dialog's OK: snapping changes the applet width, unless a size is given here.
    if (!edit.value("--applet-size")) {
        RasterCache pictures;
        derive_applet_size(edit.doc, &pictures);
    }
    return true;
}

// Reads from the document and not from the options, so after an edit the output shows what was
// kept: a number above its range appears as the limit.
Report current_options(Document* doc) {
    Report report;
    const std::array<std::string, TEXT_COUNT> texts = info_texts(doc);
    const uint8_t* info = doc->info ? doc->info->image.data() : nullptr;
    // Without an info record the flags count as 0, which prints as "on mouse click".
    const uint32_t flags = info ? load_be32(info + info_field::flags) : 0;
    report.add("title", texts[TEXT_TITLE])
        .add("author", texts[TEXT_AUTHOR])
        .add("copyright", texts[TEXT_COPYRIGHT])
        .add("description", texts[TEXT_DESCRIPTION])
        .add("applet_width", info_applet_size(doc).width)
        .add("applet_height", info_applet_size(doc).height)
        .add("transition", flags & INFO_AUTOMATIC_TRANSITION ? "automatic" : "on mouse click");
    const AnimationLayout layout = layout_of(doc, MEDIA_ANIMATION);
    const AnimationSettings settings = settings_of(doc, MEDIA_ANIMATION);
    // A stored startup of 4 or more would index past STARTUP_NAMES, so it prints as "unknown".
    report.add("tracks", layout.tracks)
        .add("interval_ms", settings.interval_ms)
        .add("startup", settings.startup < 4 ? STARTUP_NAMES[settings.startup] : "unknown")
        .add_flag("wrap_columns", settings.wrap_columns != 0)
        .add_flag("wrap_tracks", settings.wrap_tracks != 0)
        .add("zoom_factor", format_zoom_factor(settings.zoom_factor));
    // Without a thumbnail record these members are left out of the report altogether.
    if (doc->thumbnail) {
        const uint8_t* thumbnail = doc->thumbnail->image.data();
        const uint8_t effects = thumbnail[thumbnail_field::effect_flags];
        report.add_flag("scrolling", effects & EFFECT_AUTO_SCROLL)
            .add("snap",
                 effects & EFFECT_SNAP ? std::to_string(load_be16(thumbnail + thumbnail_field::frame_count)) : "off")
            .add("scroll_mode", effects & EFFECT_LOOP ? "looping" : "ping-pong")
            .add("delay_ms", delay_ms_for_code(thumbnail[thumbnail_field::delay_code]));
    }
    return report;
}

}   // namespace

int run_options(std::span<char*> args) {
    ParsedArgs parsed =
        parse_args(args,
                   {"--title", "--author", "--copyright", "--description", "--applet-size", "--transition", "--tracks",
                    "--interval", "--startup", "--wrap-columns", "--wrap-tracks", "--zoom-factor", "--scrolling",
                    "--snap", "--scroll-mode", "--delay"},
                   {"--json"});
    if (!parsed.error.empty()) return fail("options: " + parsed.error);
    if (parsed.positional.size() != 1) return fail("options: give exactly one project file (zpk options --help)");
    const std::string& path = parsed.positional[0];
    std::string error;
    auto doc = load_for_edit(path, &error);
    if (!doc) return fail("options: " + error);

    // The options map also holds the flags that were given, so --json is taken off the count. With
    // --json alone the test is 1 > 1, which is false, and the file is only read.
    const bool editing = parsed.options.size() > size_t(parsed.has("--json"));
    if (editing) {
        Edit edit{doc.get(), parsed, {}};
        // The chain stops at the first step that fails, so edit.error is the message of that step.
        if (!edit_file_options(edit) || !edit_animation_options(edit) || !edit_image_effects(edit))
            return fail("options: " + edit.error + "; " + path + " is left as it was");
        if (std::string failure = save_edited(doc.get(), path); !failure.empty()) return fail("options: " + failure);
    }
    const Report report = current_options(doc.get());
    if (parsed.has("--json"))
        print_json(stdout, report);
    else
        print_text(stdout, report);
    return 0;
}
