#pragma once
// The text block of a HotlinkAction: what the player opens when the hotlink is clicked. The
// encoder and the one decoder of the block live together so that both sides agree on its form.
// Link to HTML: u16 n, the target frame with its NUL (n bytes, 0 when there is none), then the
// URL with its NUL. Replace file and play audio: one file name with its NUL.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Longest text a decoded field gives back: the properties dialog holds 255 characters per field.
constexpr size_t ACTION_TEXT_MAX = 255;

// One action's texts as plain strings. `text` is the file name or the URL; `target_frame` is
// used by link to HTML only.
struct ActionText {
    std::string text;
    std::string target_frame;
};

// The block for an action code; a text not given is left out (an empty block when neither is).
std::vector<uint8_t> action_text_encode(uint8_t action, const char* text, const char* target_frame);

// Reads a stored block, which may come from a damaged or hostile file: the target length is cut
// to what the block holds after its 2-byte count, every string ends at its NUL or at the end of
// its part of the block, and each is cut to ACTION_TEXT_MAX bytes.
ActionText action_text_decode(uint8_t action, std::span<const uint8_t> block);
