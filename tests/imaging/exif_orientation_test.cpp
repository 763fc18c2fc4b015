#include <gtest/gtest.h>

#include <vector>

#include "imaging/exif_orientation.h"

namespace {

// An APP1 block: "Exif\0\0", a TIFF header in the given byte order, one directory of `tags`
// (tag, type, count 1, value), each 12 bytes.
struct Tag {
    uint16_t tag, type, value;
};
std::vector<uint8_t> exif_block(bool big_endian, std::vector<Tag> tags) {
    std::vector<uint8_t> out = {'E', 'x', 'i', 'f', 0, 0};
    const auto u16 = [&](uint32_t v) {
        if (big_endian)
            out.insert(out.end(), {uint8_t(v >> 8), uint8_t(v)});
        else
            out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8)});
    };
    const auto u32 = [&](uint32_t v) { big_endian ? (u16(v >> 16), u16(v)) : (u16(v), u16(v >> 16)); };
    out.insert(out.end(),
               big_endian ? std::initializer_list<uint8_t>{'M', 'M'} : std::initializer_list<uint8_t>{'I', 'I'});
    u16(42);
    u32(8);   // the first directory right after the header
    u16(static_cast<uint32_t>(tags.size()));
    for (const Tag& t : tags) {
        u16(t.tag);
        u16(t.type);
        u32(1);
        u16(t.value);
        u16(0);
    }
    u32(0);   // no next directory
    return out;
}

TEST(ExifOrientation, ReadsTheFirstDirectorysTagAndNothingElse) {
    struct Case {
        const char* what;
        std::vector<uint8_t> block;
        int orientation;
    };
    std::vector<uint8_t> cut = exif_block(false, {{0x0100, 3, 640}, {0x0112, 3, 6}});
    cut.resize(cut.size() - 12);   // the orientation entry is cut off
    const Case cases[] = {
        {"little-endian, after another tag", exif_block(false, {{0x0100, 3, 640}, {0x0112, 3, 6}}), 6},
        {"big-endian", exif_block(true, {{0x0112, 3, 8}}), 8},
        {"no orientation tag", exif_block(true, {{0x0100, 3, 640}}), 1},
        {"a value outside 1-8", exif_block(false, {{0x0112, 3, 9}}), 1},
        {"not a short", exif_block(false, {{0x0112, 4, 6}}), 1},
        {"entries past the end", cut, 1},
        {"not EXIF", {'J', 'F', 'I', 'F', 0}, 1},
        {"empty", {}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(exif_orientation(c.block), c.orientation) << c.what;
}

}   // namespace
