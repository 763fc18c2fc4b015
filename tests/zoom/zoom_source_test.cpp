#include <gtest/gtest.h>

#include <cstdlib>

#include "imaging/jpeg_codec.h"
#include "zoom/zoom_source.h"
#include "zoom_fixtures.h"

namespace {

TEST(ZoomSource, KindFollowsTheName) {
    struct Case {
        const char* name;
        uint32_t kind;
    };
    for (Case c : {Case{"a.jpg", ZOOM_FILE_JPEG}, Case{"A.JPG", ZOOM_FILE_JPEG}, Case{"a.gif", ZOOM_FILE_GIF},
                   Case{"a.png", ZOOM_FILE_PNG_WEBP}, Case{"a.WEBP", ZOOM_FILE_PNG_WEBP}, Case{"a.bmp", ZOOM_FILE_BMP},
                   Case{"a.BMP", ZOOM_FILE_BMP}, Case{"a.bmp.gif", ZOOM_FILE_GIF},
                   Case{"a.jpg.bmp", ZOOM_FILE_JPEG | ZOOM_FILE_BMP}})
        EXPECT_EQ(zoom_file_kind(c.name), c.kind) << c.name;
}

TEST(ZoomSource, DecodesJpegAndRefusesWhatIsNoPicture) {
    const Raster pattern = pattern_picture(24, 16);
    uint8_t* bytes = nullptr;
    uint32_t length = 0;
    ASSERT_EQ(encode_jpeg(&pattern, &bytes, &length, 75, true, false), 0);
    const std::vector<uint8_t> jpeg(bytes, bytes + length);
    std::free(bytes);
    Raster picture;
    ASSERT_TRUE(zoom_decode_picture(jpeg, ZOOM_FILE_JPEG, &picture));
    EXPECT_EQ(picture.width, 24u);
    EXPECT_EQ(picture.height, 16u);
    // A JPEG under a PNG name is still a picture: those names decode by what the bytes are.
    ASSERT_TRUE(zoom_decode_picture(jpeg, ZOOM_FILE_PNG_WEBP, &picture));
    EXPECT_EQ(picture.width, 24u);
    // A BMP name is never decoded; JPEG bytes read as GIF, and nonsense, give no picture.
    const std::vector<uint8_t> nonsense = {'n', 'o', 'p', 'e'};
    for (auto [data, kind] : {std::pair{jpeg, uint32_t{ZOOM_FILE_BMP}}, std::pair{jpeg, uint32_t{ZOOM_FILE_GIF}},
                              std::pair{nonsense, uint32_t{ZOOM_FILE_JPEG}}}) {
        EXPECT_FALSE(zoom_decode_picture(data, kind, &picture)) << kind;
        EXPECT_FALSE(picture.pixels);
    }
}

}   // namespace
