#pragma once
// Bounded reading of an icon group in .ico file layout: a 6-byte directory header (reserved 0,
// type 1, image count), one 16-byte entry per image, then the images themselves (DIBs with masks,
// read with dib_parse_masked). The views point into the caller's bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

constexpr size_t ICON_DIRECTORY_SIZE = 6;
constexpr size_t ICON_ENTRY_SIZE = 16;

struct IconImage {
    int width = 0;   // as the directory entry says; a stored 0 means 256
    int height = 0;
    std::span<const uint8_t> bytes;   // the image, inside the group's bytes
};

enum IconStatus : int {
    ICON_OK = 0,
    ICON_TRUNCATED = 1,     // the directory or an image reaches past the end of the bytes
    ICON_UNSUPPORTED = 2,   // not an icon directory (reserved word, type) or no image at all
};

// Fills `out` with every image of the group in directory order; on a status other than ICON_OK
// `out` is left empty.
int icon_group_parse(std::span<const uint8_t> bytes, std::vector<IconImage>& out);
