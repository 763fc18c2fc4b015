/*
 * Turns the option texts of the hotlink command into checked numbers, rectangles, actions and copy
 * modes. Each reader returns an empty optional and fills error with one line when the option is
 * missing or wrong, so callers can stop at the first failure. number_option and rect_option share
 * parse_number, which accepts plain decimal digits only. The frame has to be checked before the
 * rectangle, because --pixels measures against that frame's decoded picture. Nothing here changes
 * the document.
 */
#include "cli/hotlink_options.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <optional>

#include "imaging/image_decode.h"
#include "model/media.h"

namespace {

// The size of the picture a frame shows, decoded as the frame grid decodes it.
bool decoded_frame_size(Document* doc, uint32_t frame, int* width, int* height) {
    // The picture is decoded in full just to learn its size. width and height are written only on
    // success.
    Raster raster;
    if (!decode_image(frame_image(frame_get(doc, MEDIA_ANIMATION, static_cast<int>(frame))), &raster)) return false;
    *width = static_cast<int>(raster.width);
    *height = static_cast<int>(raster.height);
    return true;
}

// from_chars takes no leading blanks or plus sign and, for an unsigned type, no minus. It reports
// overflow as an error and stops at the first other character, so comparing end with the end of
// the text refuses "12x".
std::optional<uint32_t> parse_number(const std::string& text, uint32_t largest) {
    uint32_t value = 0;
    auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (problem != std::errc() || end != text.data() + text.size() || text.empty() || value > largest)
        return std::nullopt;
    return value;
}

// "X,Y,W,H" as four whole numbers.
std::optional<std::array<int, 4>> parse_quad(const std::string& text, uint32_t largest) {
    std::array<int, 4> values{};
    size_t start = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        // The last number takes the whole rest of the text. For "1,2,3,4,5" that is "4,5", which
        // parse_number refuses, so extra numbers are errors. With too few, find returns npos and
        // the next line refuses them.
        size_t comma = i + 1 < values.size() ? text.find(',', start) : text.size();
        if (comma == std::string::npos) return std::nullopt;
        auto value = parse_number(text.substr(start, comma - start), largest);
        if (!value) return std::nullopt;
        values[i] = static_cast<int>(*value);
        start = comma + 1;
    }
    return values;
}

std::string dimensions(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

}   // namespace

std::optional<uint32_t> number_option(const ParsedArgs& parsed, const std::string& name, uint32_t largest,
                                      std::string* error) {
    if (!parsed.has(name)) {
        *error = "give " + name;
        return std::nullopt;
    }
    auto value = parse_number(parsed.options.at(name), largest);
    if (!value) *error = name + " wants a whole number from 0 to " + std::to_string(largest);
    return value;
}

std::optional<uint32_t> frame_option(Document* doc, const ParsedArgs& parsed, std::string* error) {
    auto frame = number_option(parsed, "--frame", UINT16_MAX, error);
    if (!frame) return std::nullopt;
    const int total = frame_total(doc, MEDIA_ANIMATION);
    // Both sides are compared as signed values. With 3 frames, 2 passes and 3 is refused; an
    // animation without frames refuses every number.
    if (static_cast<int64_t>(*frame) >= total) {
        *error = "frame " + std::to_string(*frame) + " does not exist (the animation has " + std::to_string(total) +
                 (total == 1 ? " frame)" : " frames)");
        return std::nullopt;
    }
    return frame;
}

std::optional<HotlinkRect> rect_option(Document* doc, uint32_t frame, const ParsedArgs& parsed, std::string* error) {
    if (!parsed.has("--rect")) {
        *error = "give --rect X,Y,W,H";
        return std::nullopt;
    }
    const bool pixels = parsed.has("--pixels");
    // The bound depends on the unit, pixels up to 65535 or stored units up to HOTLINK_UNITS.
    // Either way the sums of two values below stay well within int.
    auto quad = parse_quad(parsed.options.at("--rect"), pixels ? UINT16_MAX : HOTLINK_UNITS);
    if (!quad) {
        *error = "--rect wants X,Y,W,H as four whole numbers" +
                 std::string(pixels ? "" : " from 0 to 10000 (ten-thousandths of the frame)");
        return std::nullopt;
    }
    auto [x, y, w, h] = *quad;
    HotlinkRect rect{x, y, w, h};
    if (pixels) {
        int width = 0, height = 0;
        if (!decoded_frame_size(doc, frame, &width, &height)) {
            *error = "frame " + std::to_string(frame) + " cannot be decoded, so --pixels cannot be measured";
            return std::nullopt;
        }
        // The edges may touch the border: x 100 with w 540 fits a frame 640 pixels wide, w 541
        // does not.
        if (x + w > width || y + h > height) {
            *error = "the rectangle runs outside the " + dimensions(width, height) + " pixels of frame " +
                     std::to_string(frame);
            return std::nullopt;
        }
        // From here on the rectangle is in stored units whichever way it was given, so the size
        // test below serves both.
        rect = hotlink_rect_from_corners(x, y, x + w, y + h, width, height);
    } else if (!hotlink_rect_inside(rect)) {
        *error = "the rectangle runs outside 0..10000 (its right or bottom edge passes 10000)";
        return std::nullopt;
    }
    // Checked after the conversion, so a pixel rectangle can be too small as well: one pixel of a
    // frame 4000 wide is only 2.5 ten-thousandths.
    if (!hotlink_rect_big_enough(rect)) {
        *error =
            "the rectangle is " + dimensions(rect.width, rect.height) + " ten-thousandths; each side must be above 3";
        return std::nullopt;
    }
    return rect;
}

std::optional<HotlinkAction> action_options(const ParsedArgs& parsed, std::string* error) {
    const bool file = parsed.has("--file"), url = parsed.has("--url");
    // Equal means both or neither were given. Past this test exactly one is present, so the lookup
    // of the text below finds its option.
    if (file == url) {
        *error = "give either --file NAME.zpk or --url URL";
        return std::nullopt;
    }
    if (file && parsed.has("--target")) {
        *error = "--target goes with --url only";
        return std::nullopt;
    }
    const std::string& text = parsed.options.at(file ? "--file" : "--url");
    // A missing --target and an empty one are treated alike from here on.
    const std::string target = parsed.has("--target") ? parsed.options.at("--target") : "";
    if (text.empty()) {
        *error = file ? "--file is empty" : "--url is empty";
        return std::nullopt;
    }
    // The properties dialog holds 255 characters a field and reads no more back: refuse, not cut.
    if (text.size() > ACTION_TEXT_MAX || target.size() > ACTION_TEXT_MAX) {
        *error = "texts are limited to " + std::to_string(ACTION_TEXT_MAX) + " bytes";
        return std::nullopt;
    }
    return file ? hotlink_action_file(text) : hotlink_action_url(text, target);
}

std::optional<HotlinkCopy> copy_option(const ParsedArgs& parsed, std::string* error) {
    // Leaving the option out is a valid choice with its own value, so an empty optional from this
    // function means only that the word was not recognised.
    if (!parsed.has("--copy")) return HOTLINK_COPY_NONE;
    const std::string& how = parsed.options.at("--copy");
    if (how == "column") return HOTLINK_COPY_COLUMN;
    if (how == "row") return HOTLINK_COPY_ROW;
    if (how == "all") return HOTLINK_COPY_ALL;
    *error = "--copy wants column, row or all";
    return std::nullopt;
}
