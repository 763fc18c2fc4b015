#pragma once
// The tool's own resources (bitmaps, the bitmap font, the icon and the pointing cursor), embedded
// in the binary at build time. Lookup never fails loudly: an unknown type/id pair gives an empty
// span, which every caller treats as "resource missing".
#include <cstdint>
#include <span>
#include <vector>

enum class ResourceType {
    bitmap,   // ids 200-235, 300-335, 500, 600: a DIB starting at its 40-byte header (no file header)
    font,     // the "pfnt" bitmap font, id 2
    icon,     // id 101: an icon group in .ico file layout (directory + 32-bit DIB images with masks)
    cursor,   // id 104: hot spot x and y (16-bit little-endian each), then a 32-bit DIB whose header
              // height counts the colour rows and the mask rows, as a cursor resource holds it
};

// Resource ids the tool asks for by number.
constexpr int RESOURCE_FONT_ID = 2;
constexpr int RESOURCE_ICON_ID = 101;
constexpr int RESOURCE_CURSOR_ID = 104;
constexpr int RESOURCE_SPLASH_ID = 500;
constexpr int RESOURCE_PALETTE_BITMAP_ID = 300;   // its colour table is the 8-bit display palette
constexpr int RESOURCE_8BIT_OFFSET = 100;         // id + 100 is the 8-bit variant of a bitmap

// The stored bytes of one resource; empty when there is none of that type and id. The bytes live
// as long as the program.
std::span<const uint8_t> find_resource(ResourceType type, int id);

// Every id stored for a type, ascending (for the gallery and for checks over all resources).
std::vector<int> resource_ids(ResourceType type);

// The "pfnt" name the font resource is known by, for callers that look it up by type name.
constexpr const char* FONT_RESOURCE_TYPE_NAME = "pfnt";
