#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "imaging/jpeg_codec.h"
#include "imaging/jpeg_memory.h"

namespace {

// A picture whose top half is red and bottom half blue, with a soft horizontal ramp.
Raster two_band_picture(uint32_t width, uint32_t height) {
    Raster r;
    r.width = width;
    r.height = height;
    r.bytes_per_pixel = 4;
    r.pixels.reset(static_cast<uint8_t*>(std::calloc(size_t{width} * height, 4)));
    for (uint32_t row = 0; row < height; ++row) {
        const bool top = row >= height / 2;   // memory row 0 is the bottom
        for (uint32_t x = 0; x < width; ++x) {
            uint8_t* p = raster_row(r, row) + 4 * x;
            p[0] = top ? 0 : 220;
            p[1] = static_cast<uint8_t>(x * 60 / width);
            p[2] = top ? 220 : 0;
        }
    }
    return r;
}

struct Stream {
    uint8_t* bytes = nullptr;
    uint32_t length = 0;
    ~Stream() { std::free(bytes); }
    std::vector<uint8_t> copy() const { return {bytes, bytes + length}; }
};

// A stream written with plain library calls: `settings` runs after the defaults, and row y (top
// first) is `row_at(y, samples)`, filled into a buffer of width x components samples.
std::vector<uint8_t> library_compress(J_COLOR_SPACE space, int components, uint32_t width, uint32_t height,
                                      const std::function<void(jpeg_compress_struct&)>& settings,
                                      const std::function<void(uint32_t, JSAMPLE*)>& row_at) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    jpeg_set_defaults(&cinfo);
    settings(cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(size_t{width} * components);
    JSAMPROW rows[1] = {row.data()};
    while (cinfo.next_scanline < cinfo.image_height) {
        row_at(cinfo.next_scanline, row.data());
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8_t> stream(out, out + size);
    std::free(out);
    return stream;
}

// A flat stream of `value` samples, for inputs our encoder never makes.
std::vector<uint8_t> library_stream(J_COLOR_SPACE space, int components, uint32_t width, uint32_t height,
                                    uint8_t value) {
    return library_compress(
        space, components, width, height, [](jpeg_compress_struct&) {},
        [&](uint32_t, JSAMPLE* samples) { std::fill_n(samples, size_t{width} * components, value); });
}

// The stream the library makes from RGB rows (top row first) with encode_jpeg's settings: the
// Raster's rows handed over as they lie must give exactly these bytes.
std::vector<uint8_t> rgb_row_stream(const Raster& r, int level, bool optimize, bool baseline) {
    return library_compress(
        JCS_RGB, 3, r.width, r.height,
        [&](jpeg_compress_struct& cinfo) {
            cinfo.optimize_coding = optimize;
            jpeg_set_quality(&cinfo, jpeg_quality_scaling(level), baseline);
        },
        [&](uint32_t y, JSAMPLE* samples) {
            const uint8_t* p = raster_row(r, r.height - 1 - y);
            for (uint32_t x = 0; x < r.width; ++x)
                for (int c = 0; c < 3; ++c) samples[3 * x + c] = p[4 * x + 2 - c];
        });
}

int first_luminance_quantiser(const std::vector<uint8_t>& stream) {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, stream.data(), stream.size());
    jpeg_read_header(&cinfo, TRUE);
    const int q = cinfo.quant_tbl_ptrs[0]->quantval[0];
    jpeg_destroy_decompress(&cinfo);
    return q;
}

TEST(Jpeg, DecodeEncodeDecodeKeepsThePictureUpright) {
    const Raster original = two_band_picture(64, 48);
    Stream first;
    ASSERT_EQ(encode_jpeg(&original, &first.bytes, &first.length, 75, true, false), 0);
    Raster decoded;
    ASSERT_EQ(decode_jpeg(first.bytes, first.length, &decoded), 0);
    Stream second;
    ASSERT_EQ(encode_jpeg(&decoded, &second.bytes, &second.length, 75, true, false), 0);
    Raster again;
    ASSERT_EQ(decode_jpeg(second.bytes, second.length, &again), 0);
    ASSERT_EQ(again.width, 64u);
    ASSERT_EQ(again.height, 48u);
    EXPECT_EQ(again.bytes_per_pixel, 4);
    for (uint32_t row : {0u, 47u}) {
        const uint8_t* p = raster_row(again, row) + 4 * 32;
        const uint8_t* o = raster_row(original, row) + 4 * 32;
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], o[c], 12) << "row " << row << " channel " << c;
        EXPECT_EQ(p[3], 0);
    }
}

// The library's own RGB rows, top row first.
std::vector<uint8_t> library_rgb(const Stream& s) {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, s.bytes, s.length);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    std::vector<uint8_t> rgb(size_t{cinfo.output_width} * cinfo.output_height * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row[1] = {&rgb[size_t{cinfo.output_scanline} * cinfo.output_width * 3]};
        jpeg_read_scanlines(&cinfo, row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return rgb;
}

// Pictures with odd widths, so that rows start off any alignment, decode to the library's pixels
// with the fourth byte 0, into a fresh Raster and into one whose block of the right size is full
// of 0xFF.
TEST(Jpeg, DecodesTheLibrarysPixelsWithTheFourthByteCleared) {
    for (const auto& [width, height] : {std::pair<uint32_t, uint32_t>{67, 45}, {1501, 300}}) {
        Raster picture = two_band_picture(width, height);
        for (size_t i = 0; i < size_t{width} * height * 4; ++i)
            if (i % 4 != 3) picture.pixels[i] = static_cast<uint8_t>(picture.pixels[i] + (i * 2654435761u >> 27));
        Stream s;
        ASSERT_EQ(encode_jpeg(&picture, &s.bytes, &s.length, 65, true, false), 0);
        const std::vector<uint8_t> rgb = library_rgb(s);
        Raster full = two_band_picture(width, height);
        std::memset(full.pixels.get(), 0xFF, size_t{width} * height * 4);
        Raster fresh;
        for (Raster* target : {&full, &fresh}) {
            ASSERT_EQ(decode_jpeg(s.bytes, s.length, target), 0);
            ASSERT_EQ(target->width, width);
            ASSERT_EQ(target->height, height);
            for (uint32_t y = 0; y < height; ++y) {
                const uint8_t* p = raster_row(*target, height - 1 - y);
                const uint8_t* q = &rgb[size_t{y} * width * 3];
                for (uint32_t x = 0; x < width; ++x) {
                    const uint8_t expected[4] = {q[3 * x + 2], q[3 * x + 1], q[3 * x], 0};
                    ASSERT_EQ(std::memcmp(p + 4 * x, expected, 4), 0) << width << " wide, at " << x << "," << y;
                }
            }
        }
    }
}

TEST(Jpeg, GreyscaleDecodesToEqualChannels) {
    const std::vector<uint8_t> stream = library_stream(JCS_GRAYSCALE, 1, 16, 8, 77);
    // A Raster that already holds a block of the right size, full of 0xFF: every byte must be
    // written again.
    Raster r;
    r.width = 8;
    r.height = 16;
    r.bytes_per_pixel = 4;
    r.pixels.reset(static_cast<uint8_t*>(std::malloc(16 * 8 * 4)));
    std::memset(r.pixels.get(), 0xFF, 16 * 8 * 4);
    ASSERT_EQ(decode_jpeg(stream.data(), stream.size(), &r), 0);
    EXPECT_EQ(r.height, 8u);
    ASSERT_EQ(r.width, 16u);
    for (size_t i = 0; i < size_t{16} * 8; ++i) {
        const uint8_t* p = r.pixels.get() + 4 * i;
        EXPECT_EQ(p[0], p[1]);
        EXPECT_EQ(p[1], p[2]);
        EXPECT_NEAR(p[0], 77, 1);
        EXPECT_EQ(p[3], 0);
    }
}

TEST(Jpeg, UnusableStreamsFail) {
    Raster r;
    EXPECT_EQ(decode_jpeg(nullptr, 0, &r), 1);
    // A mislabelled GIF: no start-of-image marker (0xFF 0xD8) where the stream must begin.
    const uint8_t not_jpeg[] = "GIF89a not a jpeg";
    EXPECT_EQ(decode_jpeg(not_jpeg, sizeof not_jpeg, &r), 1);
}

// Four-component streams show the colours browsers show: plain CMYK samples are ink, while with
// Adobe's marker (which the library writes for CMYK and YCCK unless told not to) they are
// 255 minus the ink, as Photoshop writes them.
TEST(Jpeg, FourComponentStreamsShowTheColoursBrowsersShow) {
    struct Case {
        const char* what;
        J_COLOR_SPACE stored;   // what the stream holds: CMYK or YCCK
        bool adobe_marker;
        std::array<uint8_t, 4> cmyk;   // the samples written
        std::array<int, 3> rgb;        // what a browser shows
    };
    const Case cases[] = {
        {"plain CMYK", JCS_CMYK, false, {0, 255, 255, 0}, {255, 0, 0}},
        {"plain CMYK with black", JCS_CMYK, false, {0, 0, 255, 128}, {127, 127, 0}},
        {"inverted CMYK", JCS_CMYK, true, {255, 0, 0, 255}, {255, 0, 0}},
        {"inverted CMYK with black", JCS_CMYK, true, {255, 255, 0, 127}, {127, 127, 0}},
        {"inverted YCCK", JCS_YCCK, true, {0, 255, 0, 200}, {0, 200, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> stream = library_compress(
            JCS_CMYK, 4, 16, 16,
            [&](jpeg_compress_struct& cinfo) {
                jpeg_set_colorspace(&cinfo, c.stored);
                cinfo.write_Adobe_marker = c.adobe_marker;
                jpeg_set_quality(&cinfo, 100, TRUE);
            },
            [&](uint32_t, JSAMPLE* samples) {
                for (uint32_t x = 0; x < 16; ++x) std::copy(c.cmyk.begin(), c.cmyk.end(), samples + 4 * x);
            });
        Raster r;
        ASSERT_EQ(decode_jpeg(stream.data(), stream.size(), &r), 0);
        ASSERT_EQ(r.width, 16u);
        for (uint32_t y : {0u, 15u}) {
            const uint8_t* p = raster_row(r, y) + 4 * 7;
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[2 - k], c.rgb[k], 3) << "channel " << k;
            EXPECT_EQ(p[3], 0);
        }
    }
}

TEST(Jpeg, StreamCutAfterItsHeaderStillDecodes) {
    const Raster original = two_band_picture(64, 64);
    Stream s;
    ASSERT_EQ(encode_jpeg(&original, &s.bytes, &s.length, 75, true, false), 0);
    // Keep the headers and a little scan data.
    const std::vector<uint8_t> full = s.copy();
    size_t scan = 0;
    for (size_t i = 0; i + 1 < full.size(); ++i)
        if (full[i] == 0xFF && full[i + 1] == 0xDA) scan = i;
    ASSERT_GT(scan, 0u);
    Raster r;
    EXPECT_EQ(decode_jpeg(full.data(), scan + 40, &r), 0);
    EXPECT_EQ(r.width, 64u);
    EXPECT_EQ(r.height, 64u);
    EXPECT_TRUE(r.pixels);
}

TEST(Jpeg, CompressionLevelGoesThroughTheQualityMappingTwice) {
    const Raster picture = two_band_picture(16, 16);
    // First luminance quantiser of the standard table is 16.
    const std::pair<int, int> cases[] = {{5, 1}, {50, 1}, {55, 3}, {65, 10}, {75, 16}, {85, 27}, {95, 80}};
    for (const auto& [level, quantiser] : cases) {
        Stream s;
        ASSERT_EQ(encode_jpeg(&picture, &s.bytes, &s.length, level, true, false), 0);
        EXPECT_EQ(first_luminance_quantiser(s.copy()), quantiser) << "level " << level;
    }
}

TEST(Jpeg, EncoderFailureReturnsWithoutABlock) {
    // Wider than the JPEG format allows: the library refuses, and we must come back from that.
    Raster wide;
    wide.width = 70000;
    wide.height = 1;
    wide.bytes_per_pixel = 4;
    wide.pixels.reset(static_cast<uint8_t*>(std::calloc(70000, 4)));
    uint8_t* out = reinterpret_cast<uint8_t*>(&wide);   // a stale pointer the call must clear
    uint32_t length = 99;
    EXPECT_EQ(encode_jpeg(&wide, &out, &length, 65, true, false), 1);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(length, 0u);
}

// Writes a stream through our destination with comments that add `padding` bytes, markers
// included; `padding` is 0 or at least 4.
std::vector<uint8_t> padded_stream(uint32_t padding, uint32_t* length_after_install) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    uint8_t* out = nullptr;
    uint32_t length = 12345;
    jpeg_growing_destination(&cinfo, &out, &length);
    *length_after_install = length;
    cinfo.image_width = 8;
    cinfo.image_height = 8;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    // A comment marker adds 4 bytes of its own besides its text, which is at most 65533 bytes.
    const std::vector<JOCTET> comment(60000, 'x');
    while (padding != 0) {
        uint32_t text = std::min<uint32_t>(60000, padding - 4);
        const uint32_t rest = padding - 4 - text;
        if (rest != 0 && rest < 4) text -= 4;   // leave room for a whole marker
        jpeg_write_marker(&cinfo, JPEG_COM, comment.data(), text);
        padding -= text + 4;
    }
    std::vector<JSAMPLE> row(24, 128);
    JSAMPROW rows[1] = {row.data()};
    while (cinfo.next_scanline < cinfo.image_height) jpeg_write_scanlines(&cinfo, rows, 1);
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8_t> stream(out, out + length);
    std::free(out);
    return stream;
}

// Streams that fill the first block exactly, and the doubled one, come out whole.
TEST(Jpeg, StreamsThatFillTheBlockExactlyAreHandedOverCompletely) {
    uint32_t installed = 1;
    const size_t bare = padded_stream(0, &installed).size();
    EXPECT_EQ(installed, 0u);   // the length starts at 0 whatever it held
    for (const size_t size : {JPEG_FIRST_BLOCK, 2 * JPEG_FIRST_BLOCK}) {
        const std::vector<uint8_t> stream = padded_stream(static_cast<uint32_t>(size - bare), &installed);
        ASSERT_EQ(stream.size(), size);
        EXPECT_EQ(stream[stream.size() - 2], 0xFF);
        EXPECT_EQ(stream[stream.size() - 1], 0xD9);   // ends with the end-of-image marker
        Raster r;
        EXPECT_EQ(decode_jpeg(stream.data(), stream.size(), &r), 0);
        EXPECT_EQ(r.width, 8u);
    }
}

// Every stream the tool stores (cut frames, zoom frames, thumbnails) is pinned to these bytes.
TEST(Jpeg, EncodesTheBytesTheLibraryMakesFromRgbRows) {
    struct Case {
        uint32_t width, height;
        int level;
        bool optimize, baseline;
    };
    const Case cases[] = {
        {67, 45, 65, true, false}, {16, 16, 75, false, true}, {1, 33, 95, true, true}, {130, 2, 10, false, false}};
    for (const Case& c : cases) {
        Raster r = two_band_picture(c.width, c.height);
        for (size_t i = 0; i < size_t{c.width} * c.height * 4; ++i)
            if (i % 4 != 3) r.pixels[i] = static_cast<uint8_t>(r.pixels[i] + (i * 2654435761u >> 26));
        Stream ours;
        ASSERT_EQ(encode_jpeg(&r, &ours.bytes, &ours.length, c.level, c.optimize, c.baseline), 0);
        EXPECT_EQ(ours.copy(), rgb_row_stream(r, c.level, c.optimize, c.baseline))
            << c.width << "x" << c.height << " level " << c.level;
    }
}

}   // namespace
