// The bitmap reader on small hand-made pictures: layout of rows and padding, the colour count
// rule, and refusal of headers that would lead a reader past the end of its bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "imaging/dib.h"

namespace {

void put32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void put16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

struct HeaderFields {
    uint32_t size = 40;
    int32_t width = 3;
    int32_t height = 2;
    uint16_t planes = 1;
    uint16_t bits = 24;
    uint32_t compression = 0;
    uint32_t colours_used = 0;
};

std::vector<uint8_t> header(const HeaderFields& f) {
    std::vector<uint8_t> out;
    put32(out, f.size);                            // header size
    put32(out, static_cast<uint32_t>(f.width));    // width
    put32(out, static_cast<uint32_t>(f.height));   // height, positive: bottom row first
    put16(out, f.planes);                          // planes
    put16(out, f.bits);                            // bits per pixel
    put32(out, f.compression);                     // compression
    put32(out, 0);                                 // image size (may be 0 when uncompressed)
    put32(out, 2835);                              // pixels per metre, x
    put32(out, 2835);                              // pixels per metre, y
    put32(out, f.colours_used);                    // colours used
    put32(out, 0);                                 // colours important
    return out;
}

// A 3 x 2 24-bit picture: rows of 9 pixel bytes padded to 12. Bottom row first, so the top-left
// pixel sits in the second stored row.
std::vector<uint8_t> picture_24() {
    std::vector<uint8_t> out = header({});
    const uint8_t bottom[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0};
    const uint8_t top[] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 0, 0, 0};
    out.insert(out.end(), std::begin(bottom), std::end(bottom));
    out.insert(out.end(), std::begin(top), std::end(top));
    return out;
}

// A 2 x 2 8-bit picture with a two-entry table (colours used = 2); one pixel names entry 5.
std::vector<uint8_t> picture_8() {
    HeaderFields f;
    f.width = 2;
    f.bits = 8;
    f.colours_used = 2;
    std::vector<uint8_t> out = header(f);
    const uint8_t table[] = {255, 0, 0, 0, /* blue */ 0, 0, 255, 0 /* red */};
    const uint8_t rows[] = {1, 5, 0, 0, /* bottom row */ 0, 1, 0, 0 /* top row */};
    out.insert(out.end(), std::begin(table), std::end(table));
    out.insert(out.end(), std::begin(rows), std::end(rows));
    return out;
}

}   // namespace

TEST(Dib, ReadsBottomUpPaddedRows) {
    std::vector<uint8_t> bytes = picture_24();
    Dib dib;
    ASSERT_EQ(dib_parse(bytes, dib), DIB_OK);
    EXPECT_EQ(dib.stride, 12u);
    DibColour top_left = dib_pixel(dib, 0, 0);
    EXPECT_EQ(top_left.blue, 10);
    EXPECT_EQ(top_left.green, 20);
    EXPECT_EQ(top_left.red, 30);
    DibColour bottom_right = dib_pixel(dib, 2, 1);
    EXPECT_EQ(bottom_right.blue, 7);
    EXPECT_EQ(bottom_right.red, 9);
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}}) EXPECT_EQ(dib_pixel(dib, x, y).alpha, 0);
}

TEST(Dib, EightBitPixelsGoThroughTheTable) {
    std::vector<uint8_t> bytes = picture_8();
    Dib dib;
    ASSERT_EQ(dib_parse(bytes, dib), DIB_OK);
    EXPECT_EQ(dib.colour_count, 2u);
    EXPECT_EQ(dib_index(dib, 1, 0), 1);
    EXPECT_EQ(dib_pixel(dib, 1, 0).red, 255);
    EXPECT_EQ(dib_pixel(dib, 0, 0).blue, 255);
    // An index past the table is not read from beyond it.
    EXPECT_EQ(dib_index(dib, 1, 1), 5);
    EXPECT_EQ(dib_pixel(dib, 1, 1).alpha, 0);
    EXPECT_EQ(dib_table_colour(dib, 2).red, 0);
}

TEST(Dib, ColourCountRule) {
    struct Case {
        uint16_t bits;
        uint32_t colours_used;
        uint32_t expected;
    };
    const Case cases[] = {{1, 0, 2}, {4, 0, 16}, {8, 0, 256}, {8, 20, 20}, {24, 0, 0}, {24, 3, 3}, {32, 0, 0}};
    for (const Case& c : cases) {
        DibHeader h;
        h.bits_per_pixel = c.bits;
        h.colours_used = c.colours_used;
        EXPECT_EQ(dib_colour_count(h), c.expected) << c.bits << " bits, " << c.colours_used << " used";
    }
}

TEST(Dib, RefusesHostileHeaders) {
    struct Case {
        const char* what;
        HeaderFields fields;
        int expected;
    };
    auto with = [](auto change) {
        HeaderFields f;
        change(f);
        return f;
    };
    const Case cases[] = {
        {"core header", with([](HeaderFields& f) { f.size = 12; }), DIB_UNSUPPORTED},
        {"v5 header", with([](HeaderFields& f) { f.size = 124; }), DIB_UNSUPPORTED},
        {"run-length compressed", with([](HeaderFields& f) { f.compression = 1; }), DIB_UNSUPPORTED},
        {"two planes", with([](HeaderFields& f) { f.planes = 2; }), DIB_UNSUPPORTED},
        {"4 bits", with([](HeaderFields& f) { f.bits = 4; }), DIB_UNSUPPORTED},
        {"16 bits", with([](HeaderFields& f) { f.bits = 16; }), DIB_UNSUPPORTED},
        {"zero width", with([](HeaderFields& f) { f.width = 0; }), DIB_UNSUPPORTED},
        {"negative width", with([](HeaderFields& f) { f.width = -3; }), DIB_UNSUPPORTED},
        {"top-down", with([](HeaderFields& f) { f.height = -2; }), DIB_UNSUPPORTED},
        {"most negative height", with([](HeaderFields& f) { f.height = INT32_MIN; }), DIB_UNSUPPORTED},
        {"huge width", with([](HeaderFields& f) { f.width = 0x7FFFFFFF; }), DIB_UNSUPPORTED},
        {"huge height", with([](HeaderFields& f) { f.height = 0x40000000; }), DIB_UNSUPPORTED},
        {"table past 256", with([](HeaderFields& f) { f.colours_used = 257; }), DIB_UNSUPPORTED},
        {"table of 2^32-1", with([](HeaderFields& f) { f.colours_used = 0xFFFFFFFF; }), DIB_UNSUPPORTED},
        {"table beyond the bytes", with([](HeaderFields& f) { f.colours_used = 200; }), DIB_TRUNCATED},
        {"rows beyond the bytes", with([](HeaderFields& f) { f.height = 3; }), DIB_TRUNCATED},
    };
    std::vector<uint8_t> pixels(24, 0);   // exactly the rows of the plain 3 x 2 picture
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = header(c.fields);
        bytes.insert(bytes.end(), pixels.begin(), pixels.end());
        Dib dib;
        EXPECT_EQ(dib_parse(bytes, dib), c.expected) << c.what;
    }
}

TEST(Dib, RefusesEveryTruncation) {
    for (const std::vector<uint8_t>& whole : {picture_24(), picture_8()}) {
        for (size_t length = 0; length < whole.size(); ++length) {
            std::vector<uint8_t> cut(whole.begin(), whole.begin() + length);
            Dib dib;
            EXPECT_EQ(dib_parse(cut, dib), DIB_TRUNCATED) << length << " of " << whole.size();
        }
    }
}

TEST(Dib, MaskedImagesCountColourRowsOnly) {
    // 8 x 2 picture at 32 bits plus its 1-bit mask: header height 4, colour rows 2 x 32 bytes,
    // mask rows 2 x 4 bytes (1 byte of bits padded to 4).
    HeaderFields f;
    f.width = 8;
    f.height = 4;
    f.bits = 32;
    std::vector<uint8_t> bytes = header(f);
    bytes.resize(bytes.size() + 2 * 32 + 2 * 4, 0x80);
    Dib dib;
    ASSERT_EQ(dib_parse_masked(bytes, dib), DIB_OK);
    EXPECT_EQ(dib.height, 2);
    EXPECT_EQ(dib_pixel(dib, 7, 1).alpha, 0x80);

    std::vector<uint8_t> no_mask(bytes.begin(), bytes.end() - 1);
    EXPECT_EQ(dib_parse_masked(no_mask, dib), DIB_TRUNCATED);
    f.height = 3;   // an odd total cannot split into colour and mask rows
    std::vector<uint8_t> odd = header(f);
    odd.resize(odd.size() + 200, 0);
    EXPECT_EQ(dib_parse_masked(odd, dib), DIB_UNSUPPORTED);
}
