/*
 * Converts between an action's strings and its stored block. The encoder measures both strings
 * first, then moves one write pointer through the block; the decoder splits the block at the
 * stored count and hands each part to bounded_string. Only ACTION_LINK_HTML has the count and the
 * target part.
 */
#include "model/action_text.h"

#include <algorithm>
#include <cstring>

#include "model/byte_order.h"
#include "model/hotlinks.h"

namespace {

constexpr size_t TARGET_COUNT_BYTES = 2;

// The string that starts the bytes: up to its NUL or their end, then cut to the field size.
std::string bounded_string(std::span<const uint8_t> bytes) {
    // Without a NUL, find gives the end, so an unterminated string is taken whole before the cut.
    auto end = std::find(bytes.begin(), bytes.end(), uint8_t{0});
    size_t length = std::min<size_t>(static_cast<size_t>(end - bytes.begin()), ACTION_TEXT_MAX);
    return std::string(reinterpret_cast<const char*>(bytes.data()), length);
}

}   // namespace

std::vector<uint8_t> action_text_encode(uint8_t action, const char* text, const char* target_frame) {
    const bool has_target_count = action == ACTION_LINK_HTML;
    // Counting the NUL keeps an empty string (1 byte) apart from a null one (0 bytes); "_top"
    // takes 5.
    const size_t target_bytes = has_target_count && target_frame ? std::strlen(target_frame) + 1 : 0;
    const size_t text_bytes = text ? std::strlen(text) + 1 : 0;
    // Sized once and filled in place: each string goes in with its NUL.
    std::vector<uint8_t> block((has_target_count ? TARGET_COUNT_BYTES : 0) + target_bytes + text_bytes);
    uint8_t* at = block.data();
    if (has_target_count) {
        store_be16(at, static_cast<uint16_t>(target_bytes));
        at += TARGET_COUNT_BYTES;
        if (target_bytes) std::memcpy(at, target_frame, target_bytes);
        at += target_bytes;
    }
    if (text_bytes) std::memcpy(at, text, text_bytes);
    return block;
}

ActionText action_text_decode(uint8_t action, std::span<const uint8_t> block) {
    ActionText decoded;
    if (action != ACTION_LINK_HTML) {
        decoded.text = bounded_string(block);
        return decoded;
    }
    if (block.size() < TARGET_COUNT_BYTES) return decoded;
    std::span<const uint8_t> rest = block.subspan(TARGET_COUNT_BYTES);
    // A count of 300 with 10 bytes left becomes 10: the target part takes them all and the text
    // comes out empty.
    size_t target_bytes = std::min<size_t>(load_be16(block.data()), rest.size());
    decoded.target_frame = bounded_string(rest.first(target_bytes));
    decoded.text = bounded_string(rest.subspan(target_bytes));
    return decoded;
}
