/*
 * Turns typed option values into ones the project can hold, and works out where the thumbnail is
 * drawn. Numbers are parsed first and then clamped; texts are cut on character boundaries and
 * merged with the stored ones before they reach the document. Nothing here keeps state between
 * calls.
 */
#include "panels/option_values.h"

#include <algorithm>
#include <limits>

#include "model/document.h"
#include "model/media.h"

namespace {

// Compares in 64 bits, before the callers narrow the result: 70000 frames gives 32767, where a
// bare cast to 16 bits would give 4464.
int64_t clamp_to(int64_t typed, int64_t limit) { return typed < 0 || typed > limit ? limit : typed; }

}   // namespace

std::optional<int64_t> parse_typed_int(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    constexpr int64_t most = std::numeric_limits<int64_t>::max();
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const int digit = c - '0';
        // The test is the overflow check solved for value, so a product that would not fit is
        // never formed. Once saturated, value stays at the maximum while later characters are
        // still checked.
        value = value > (most - digit) / 10 ? most : value * 10 + digit;
    }
    // The saturated maximum can be negated without overflow.
    return negative ? -value : value;
}

uint32_t clamp_effect_delay(int64_t typed) { return uint32_t(clamp_to(typed, MAX_EFFECT_DELAY_MS)); }
uint16_t clamp_effect_frames(int64_t typed) { return uint16_t(clamp_to(typed, MAX_EFFECT_FRAMES)); }
uint16_t clamp_applet_side(int64_t typed) { return uint16_t(clamp_to(typed, MAX_APPLET_SIDE)); }
uint32_t stored_effect_delay(int64_t typed) { return delay_ms_for_code(delay_code_for_ms(clamp_effect_delay(typed))); }

std::string cut_utf8(std::string_view text, size_t max_bytes) {
    if (text.size() <= max_bytes) return std::string(text);
    // The text is longer than max_bytes here, so text[end] exists. For the bytes 61 C3 A9 and a
    // limit of 2, end moves from 2 to 1 and only 61 is kept.
    size_t end = max_bytes;
    // Step back over continuation bytes (10xxxxxx) to the start of the character cut in two.
    while (end > 0 && (uint8_t(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end));
}

int store_info_texts(Document* doc, const std::array<std::string, TEXT_COUNT>& texts) {
    std::array<std::string, TEXT_COUNT> kept = info_texts(doc);
    for (size_t which = 0; which < TEXT_COUNT; ++which)
        if (!texts[which].empty()) kept[which] = cut_utf8(texts[which], MAX_INFO_TEXT_BYTES);
    // Note: the author's length field is one byte, so the model cuts it; cut here first, so that
    // the cut never splits a character.
    kept[TEXT_AUTHOR] = cut_utf8(kept[TEXT_AUTHOR], MAX_AUTHOR_CHARS);
    const auto given = [&kept](int which) { return kept[which].empty() ? nullptr : kept[which].c_str(); };
    return info_set_texts(doc, given(TEXT_TITLE), given(TEXT_AUTHOR), given(TEXT_COPYRIGHT), given(TEXT_DESCRIPTION));
}

std::array<std::string, TEXT_COUNT> info_texts(const Document* doc) {
    std::array<std::string, TEXT_COUNT> texts;
    if (!doc) return texts;
    for (int which = 0; which < TEXT_COUNT; ++which) texts[which] = info_text(*doc->info, InfoText(which));
    return texts;
}

uint32_t with_transition(uint32_t flags, bool automatic) {
    return automatic ? flags | INFO_AUTOMATIC_TRANSITION : flags & ~uint32_t{INFO_AUTOMATIC_TRANSITION};
}

ThumbnailPlacement place_thumbnail(uint32_t client_width, uint32_t client_height, uint32_t image_width,
                                   uint32_t image_height) {
    // The floors keep the unsigned subtractions below from wrapping: at the smallest size they
    // leave 406 by 156.
    const uint32_t width = std::max(client_width, PANEL_FLOOR_WIDTH);
    const uint32_t height = std::max(client_height, PANEL_FLOOR_HEIGHT);
    ThumbnailPlacement place;
    place.box_width = width - 144;
    place.box_height = std::min(height - 144, 2 * place.box_width);
    place.box_width = std::min(place.box_width, 2 * place.box_height);
    // A 640 x 480 picture at the 550 x 300 floor gets a 312 x 156 box: the width step gives 312 x
    // 234, the height step 208 x 156, placed at left 233, top 134. A very thin picture can round
    // to a zero side.
    uint64_t w = image_width, h = image_height;
    if (w > place.box_width) {
        h = place.box_width * h / w;
        w = place.box_width;
    }
    if (h > place.box_height) {
        w = place.box_height * w / h;
        h = place.box_height;
    }
    place.width = uint32_t(w);
    place.height = uint32_t(h);
    place.left = int((width - 124 - place.width) / 2 + 124);
    place.top = int((height - 124 - place.height) / 2 + 124);
    return place;
}
