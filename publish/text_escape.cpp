/*
 * Decodes stored text into code points and writes them back as ASCII for markup or for JavaScript
 * strings. Both public functions share for_each_character, which settles the encoding once for the
 * whole text and then hands over one code point at a time; they differ only in how they escape it.
 */
#include "publish/text_escape.h"

#include <cstdint>
#include <cstdio>

namespace {

// Windows-1252 code points of the bytes 0x80..0x9F; the rest of the high half is Latin-1.
constexpr uint16_t WINDOWS_1252_HIGH[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                            0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

// Length of the valid UTF-8 sequence at `at` (shortest form, no surrogates, at most U+10FFFF)
// with its code point, or 0.
size_t utf8_at(std::string_view text, size_t at, uint32_t& code) {
    auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    uint8_t lead = byte(at);
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (!length || at + length > text.size()) return 0;
    // The mask keeps the payload bits of the lead byte, and each following byte adds six. E2 82 AC
    // starts with 2, grows to 0x82 and ends as 0x20AC, the euro sign.
    code = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(at + i) & 0x3F);
    }
    static constexpr uint32_t shortest[5] = {0, 0, 0x80, 0x800, 0x10000};
    // Overlong forms fail here: C0 AF decodes to 0x2F, which is below the 0x80 that two bytes must
    // reach.
    if (code < shortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

bool valid_utf8(std::string_view text) {
    uint32_t code;
    for (size_t at = 0; at < text.size();) {
        if (static_cast<uint8_t>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        size_t length = utf8_at(text, at, code);
        if (!length) return false;
        at += length;
    }
    return true;
}

// Calls `visit(code point)` for every character of the text.
template <typename Visit>
void for_each_character(std::string_view text, Visit visit) {
    // One bad sequence makes the whole text Windows-1252, so the two encodings are never mixed
    // within a text.
    const bool utf8 = valid_utf8(text);
    for (size_t at = 0; at < text.size();) {
        uint8_t byte = static_cast<uint8_t>(text[at]);
        uint32_t code = byte;
        size_t length = 1;
        if (byte >= 0x80 && utf8)
            length = utf8_at(text, at, code);
        else if (byte >= 0x80 && byte < 0xA0)
            code = WINDOWS_1252_HIGH[byte - 0x80];
        visit(code);
        at += length;
    }
}

// One UTF-16 code unit as \uXXXX.
void append_u_escape(std::string& out, uint16_t unit) {
    // Six characters and the closing zero need 7 bytes.
    char text[8];
    std::snprintf(text, sizeof text, "\\u%04X", unit);
    out += text;
}

}   // namespace

std::string markup_ascii(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for_each_character(text, [&](uint32_t c) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
            // Control characters below 0x20 pass through unchanged here, while js_string_ascii
            // escapes them.
            if (c < 0x80)
                out += static_cast<char>(c);
            else
                out += "&#" + std::to_string(c) + ";";
        }
    });
    return out;
}

std::string js_string_ascii(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for_each_character(text, [&](uint32_t c) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F && c != '<') {
            out += static_cast<char>(c);
        } else if (c >= 0x10000) {
            // U+1F600 leaves 0xF600 after the subtraction; its upper bits give D83D and its lower
            // ten bits DE00.
            append_u_escape(out, uint16_t(0xD800 + ((c - 0x10000) >> 10)));
            append_u_escape(out, uint16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            append_u_escape(out, uint16_t(c));
        }
    });
    return out;
}
