/*
 * Compares the leading bytes with known signatures and returns a static string; input shorter than
 * a signature cannot match it, so empty input gives "unknown".
 */
#include "cli/image_format.h"

#include <cstring>

const char* sniff_image_format(std::span<const uint8_t> bytes) {
    auto starts = [bytes](const char* magic, size_t length) {
        return bytes.size() >= length && std::memcmp(bytes.data(), magic, length) == 0;
    };
    if (starts("\xFF\xD8\xFF", 3)) return "jpeg";
    if (starts("GIF87a", 6) || starts("GIF89a", 6)) return "gif";
    if (starts("BM", 2)) return "bmp";
    if (starts("\x89PNG", 4)) return "png";
    return "unknown";
}
