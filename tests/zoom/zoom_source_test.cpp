/*
 * Feeds zoom_decode_picture bare bytes with no file name: a freshly encoded JPEG and a GIF from
 * the test data must decode, the rest must be refused with the Raster left empty.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "imaging/jpeg_codec.h"
#include "zoom/zoom_source.h"
#include "zoom_fixtures.h"

namespace {

TEST(ZoomSource, ThePictureIsToldByItsBytesWhateverItsName) {
    const Raster pattern = pattern_picture(24, 16);
    uint8_t* bytes = nullptr;
    uint32_t length = 0;
    ASSERT_EQ(encode_jpeg(&pattern, &bytes, &length, 75, true, false), 0);
    // Copied before the encoder's buffer is freed on the next line.
    const std::vector<uint8_t> jpeg(bytes, bytes + length);
    std::free(bytes);
    std::ifstream gif_file(std::string(VARNELIO_TEST_DATA) + "/animated_4x50x40.gif", std::ios::binary);
    const std::vector<uint8_t> gif{std::istreambuf_iterator<char>(gif_file), {}};
    // A file that did not open reads as no bytes; stop here rather than blame the decoder.
    ASSERT_FALSE(gif.empty());
    std::vector<uint8_t> bmp = {'B', 'M'};
    bmp.resize(64);
    struct Case {
        const char* what;
        // Held by reference, so the vectors must outlive the cases.
        const std::vector<uint8_t>& bytes;
        uint32_t width, height;   // 0 x 0: refused
    };
    const std::vector<uint8_t> text = {'n', 'o', 'p', 'e'}, empty;
    // The GIF's images lie side by side: 4 x 50 = 200 wide, still 40 high.
    for (const Case& c : {Case{"JPEG", jpeg, 24, 16}, Case{"GIF of 4 images, its strip", gif, 200, 40},
                          Case{"BMP", bmp, 0, 0}, Case{"text", text, 0, 0}, Case{"nothing", empty, 0, 0}}) {
        Raster picture;
        EXPECT_EQ(zoom_decode_picture(c.bytes, &picture), c.width > 0) << c.what;
        EXPECT_EQ(picture.width, c.width) << c.what;
        EXPECT_EQ(picture.height, c.height) << c.what;
        EXPECT_EQ(picture.pixels != nullptr, c.width > 0) << c.what;
    }
}

}   // namespace
