// The icon group reader and the PNG writer the desktop icons are made with.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "imaging/icon_group.h"
#include "imaging/png_writer.h"

namespace {

void put_le16(std::vector<uint8_t>& out, size_t at, uint16_t v) {
    out[at] = uint8_t(v);
    out[at + 1] = uint8_t(v >> 8);
}
void put_le32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// A group of two images: a 16 x 16 one of 4 bytes at offset 38 and a "256" x 256 one (stored
// sides 0) of 2 bytes right after it.
std::vector<uint8_t> two_image_group() {
    // 44 bytes: a 6-byte header, 16-byte entries at 6 and 22, and the image bytes from 38 on.
    std::vector<uint8_t> g(6 + 2 * 16 + 6, 0);
    put_le16(g, 2, 1);   // type: icon
    put_le16(g, 4, 2);   // two images
    g[6] = g[7] = 16;
    // An entry holds its image's size at byte 8 and its offset at byte 12. The second image ends
    // at 42 + 2 = 44, exactly the end of the group, so one byte more or less is already damage.
    put_le32(g, 6 + 8, 4);
    put_le32(g, 6 + 12, 38);
    put_le32(g, 22 + 8, 2);
    put_le32(g, 22 + 12, 42);
    for (size_t i = 38; i < g.size(); ++i) g[i] = uint8_t(i);
    return g;
}

TEST(IconGroup, ReadsEveryImageOfTheDirectory) {
    const std::vector<uint8_t> g = two_image_group();
    std::vector<IconImage> images;
    ASSERT_EQ(icon_group_parse(g, images), ICON_OK);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].width, 16);
    // Equal addresses, not just equal bytes: the images point into the group, which must outlive
    // them.
    EXPECT_EQ(images[0].bytes.data(), g.data() + 38);
    EXPECT_EQ(images[0].bytes.size(), 4u);
    EXPECT_EQ(images[1].width, 256) << "a stored side of 0 is 256";
    EXPECT_EQ(images[1].height, 256);
    EXPECT_EQ(images[1].bytes.data(), g.data() + 42);
    EXPECT_EQ(images[1].bytes.size(), 2u);
}

TEST(IconGroup, RefusesDamagedDirectoriesAndLeavesNothing) {
    struct Case {
        const char* what;
        size_t field;   // where `value` goes (a 32-bit field from offset 6 on, else 16-bit)
        uint32_t value;
        size_t keep;   // bytes kept of the group
        int status;
    };
    // Each case does one kind of damage to the 44-byte group. Three entries would need 6 + 48 = 54
    // bytes, and a second image of 3 bytes would end at 45. The size 0xFFFFFFFF plus the offset 38
    // is 37 in 32 bits, which would pass a careless range check.
    const Case cases[] = {
        {"shorter than the directory header", 0, 0, 5, ICON_TRUNCATED},
        {"entries cut off", 0, 0, 6 + 16 + 8, ICON_TRUNCATED},
        {"reserved word not 0", 0, 1, 44, ICON_UNSUPPORTED},
        {"cursor type", 2, 2, 44, ICON_UNSUPPORTED},
        {"no images", 4, 0, 44, ICON_UNSUPPORTED},
        {"more entries than bytes", 4, 3, 44, ICON_TRUNCATED},
        {"image past the end", 22 + 8, 3, 44, ICON_TRUNCATED},
        {"offset past the end", 22 + 12, 45, 44, ICON_TRUNCATED},
        {"size that wraps around", 22 + 8, 0xFFFFFFFF, 44, ICON_TRUNCATED},
        {"last byte missing", 0, 0, 43, ICON_TRUNCATED},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> g = two_image_group();
        if (c.field >= 6)
            put_le32(g, c.field, c.value);
        else if (c.value != 0 || c.field != 0)
            put_le16(g, c.field, uint16_t(c.value));
        g.resize(c.keep);
        // Starts with one image, so that the check below shows a refusal clears the list.
        std::vector<IconImage> images(1);
        EXPECT_EQ(icon_group_parse(g, images), c.status) << c.what;
        EXPECT_TRUE(images.empty()) << c.what;
    }
}

uint32_t load_be32(const uint8_t* p) {
    // Widened before shifting, since a first byte of 128 or more would overflow an int.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

struct Chunk {
    std::string type;
    std::vector<uint8_t> data;
};

// Splits a PNG into its chunks, checking the signature and each chunk's CRC on the way.
std::vector<Chunk> chunks_of(const std::vector<uint8_t>& png) {
    static const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<Chunk> chunks;
    EXPECT_GE(png.size(), 8u);
    // EXPECT_GE does not stop the function, so the size is tested again before memcmp reads 8
    // bytes. The empty list then fails the caller's chunk count.
    if (png.size() < 8 || std::memcmp(png.data(), signature, 8) != 0) return chunks;
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = load_be32(&png[at]);
        // The 12 bytes are length, type and CRC. Subtracting keeps a huge length from wrapping a
        // sum, and the loop condition keeps the difference from going below 0.
        if (png.size() - at - 12 < length) {
            ADD_FAILURE() << "chunk runs past the end";
            break;
        }
        const uint8_t* type = &png[at + 4];
        // A chunk's CRC covers its type and data but not its length, and is stored right after the
        // data.
        EXPECT_EQ(crc32(0, type, 4 + length), load_be32(type + 4 + length)) << "CRC of chunk " << chunks.size();
        chunks.push_back({std::string(reinterpret_cast<const char*>(type), 4), {type + 4, type + 4 + length}});
        at += 12 + length;
    }
    return chunks;
}

TEST(PngWriter, WritesTheRowsAsGivenUnderValidChunks) {
    // 3 x 2 pixels, top row first, every byte different so that a swapped channel or row shows.
    std::vector<uint8_t> rgba(3 * 2 * 4);
    // The largest value is 7 * 23 + 1 = 162, so nothing wraps and no value repeats.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(7 * i + 1);
    const std::vector<uint8_t> png = png_encode_rgba(rgba, 3, 2);
    const std::vector<Chunk> chunks = chunks_of(png);
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    EXPECT_TRUE(chunks[2].data.empty());
    const std::vector<uint8_t> header = {0, 0, 0, 3, 0, 0, 0, 2, 8, 6, 0, 0, 0};
    EXPECT_EQ(chunks[0].data, header) << "3 x 2, 8-bit RGBA, deflate, no interlace";

    // Each row is a filter byte and 12 bytes of pixels, 26 in all. A longer picture would make
    // uncompress fail.
    std::vector<uint8_t> rows(2 * (1 + 12));
    uLongf size = uLongf(rows.size());
    ASSERT_EQ(uncompress(rows.data(), &size, chunks[1].data.data(), uLong(chunks[1].data.size())), Z_OK);
    ASSERT_EQ(size, rows.size());
    for (size_t y = 0; y < 2; ++y) {
        EXPECT_EQ(rows[y * 13], 0) << "filter byte of row " << y;
        // Row 1 has its filter byte at 13 and its pixels from 14 on, to match rgba from 12 on.
        EXPECT_TRUE(
            std::equal(rgba.begin() + long(y * 12), rgba.begin() + long(y * 12 + 12), rows.begin() + long(y * 13 + 1)))
            << "row " << y;
    }
}

TEST(PngWriter, RefusesWhatIsNoPicture) {
    const std::vector<uint8_t> four(4, 0xFF);
    EXPECT_TRUE(png_encode_rgba(four, 0, 1).empty());
    EXPECT_TRUE(png_encode_rgba(four, 1, 0).empty());
    EXPECT_TRUE(png_encode_rgba(four, 2, 1).empty()) << "fewer bytes than the picture";
    // 65536 x 32768 x 4 is 2 to the 33rd, which a 32-bit product would turn into 0.
    EXPECT_TRUE(png_encode_rgba(four, 1u << 16, 1u << 15).empty()) << "past 1 GiB";
    EXPECT_FALSE(png_encode_rgba(four, 1, 1).empty());
}

}   // namespace
