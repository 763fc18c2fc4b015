// What the Thumbnail and Composite tabs' dialogs and `zpk options` accept, where the thumbnail is
// drawn, and the defaults that follow the pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "model/byte_order.h"
#include "model/document.h"
#include "model/file_read.h"
#include "model/media.h"
#include "panels/applet_size.h"
#include "panels/bmp_picture.h"
#include "panels/frame_import.h"
#include "panels/option_values.h"
#include "test_images.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Zero is kept as zero, but a negative number lands on the upper limit, not on zero: -1 gives
// 100000 for the delay, 32767 for the frames and 10000 for a side. The three limits differ, so
// 32768 is still a valid delay while it is already too large for the other two.
TEST(OptionValues, TypedNumbersAreHeldToTheirRangeAsAWhole) {
    struct Case {
        int64_t typed;
        uint32_t delay;
        uint16_t frames, side;
    };
    // The whole value is clamped before it is cut to 16 bits: 65536 and 70000 must not wrap to
    // 0 and 4464.
    const Case cases[] = {
        {0, 0, 0, 0},
        {100, 100, 100, 100},
        {10001, 10001, 10001, 10000},
        {32768, 32768, 32767, 10000},
        {65536, 65536, 32767, 10000},
        {70000, 70000, 32767, 10000},
        {100001, 100000, 32767, 10000},
        {-1, 100000, 32767, 10000},
        {std::numeric_limits<int64_t>::max(), 100000, 32767, 10000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clamp_effect_delay(c.typed), c.delay) << c.typed;
        EXPECT_EQ(clamp_effect_frames(c.typed), c.frames) << c.typed;
        EXPECT_EQ(clamp_applet_side(c.typed), c.side) << c.typed;
    }
}

// Spaces around the number, a plus sign and leading zeros are accepted. Digits too many for 64
// bits give the largest int64_t instead of a failure, so the clamps above can still hold the value
// to their limits. Anything left over after the number, such as a fraction or a second number,
// refuses the whole text.
TEST(OptionValues, OnlyWholeNumbersAreTyped) {
    const std::pair<const char*, std::optional<int64_t>> cases[] = {
        {"12", 12},
        {" 12 ", 12},
        {"+5", 5},
        {"-1", -1},
        {"007", 7},
        {"99999999999999999999999", std::numeric_limits<int64_t>::max()},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"12abc", std::nullopt},
        {"1.5", std::nullopt},
        {"1,5", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(parse_typed_int(text), expected) << text;
}

// The second argument is a limit in bytes, not characters. Two euro signs take 6 bytes, so a limit
// of 5 falls inside the second one and the cut goes back to byte 3. When not even the first
// character fits, the result is empty.
TEST(OptionValues, CutsNeverSplitACharacter) {
    EXPECT_EQ(cut_utf8("abc", 5), "abc");
    EXPECT_EQ(cut_utf8("abc", 2), "ab");
    EXPECT_EQ(cut_utf8("a\xC3\xA9", 2), "a");                             // é is two bytes
    EXPECT_EQ(cut_utf8("\xE2\x82\xAC\xE2\x82\xAC", 5), "\xE2\x82\xAC");   // € is three
    EXPECT_EQ(cut_utf8("\xF0\x9F\x98\x80", 3), "");                       // a four-byte emoji does not fit
}

// The expected numbers follow from a free area that starts at 134, 134 and is 144 smaller than the
// client each way. For 600 × 400 that is 456 × 256; a 1000 × 100 picture shrinks to 456 × 45, and
// its top is 134 + (256 - 45) / 2 = 239. For 300 × 200 the floor gives 406 × 156, the box is cut
// to 312 × 156, and the picture is centred in the 406: 134 + (406 - 156) / 2 = 259.
TEST(OptionValues, ThumbnailBoxFitAndPosition) {
    struct Case {
        uint32_t client_w, client_h, image_w, image_h;
        ThumbnailPlacement expected;
    };
    const Case cases[] = {
        {600, 400, 1000, 100, {456, 256, 456, 45, 134, 239}},
        {600, 400, 100, 50, {456, 256, 100, 50, 312, 237}},        // small pictures are not enlarged
        {600, 400, 100, 1000, {456, 256, 25, 256, 349, 134}},      // a tall picture is held by the height
        {1400, 400, 2000, 1000, {512, 256, 512, 256, 506, 134}},   // the box is at most twice as wide as high
        {600, 1400, 1000, 2000, {456, 912, 456, 912, 134, 306}},   // and at most twice as high as wide
        {300, 200, 1000, 1000, {312, 156, 156, 156, 259, 134}},    // below 550 × 300 the floor sizes
    };
    for (const Case& c : cases) {
        const ThumbnailPlacement p = place_thumbnail(c.client_w, c.client_h, c.image_w, c.image_h);
        const ThumbnailPlacement& e = c.expected;
        EXPECT_EQ(std::tie(p.box_width, p.box_height, p.width, p.height, p.left, p.top),
                  std::tie(e.box_width, e.box_height, e.width, e.height, e.left, e.top))
            << c.client_w << "x" << c.client_h << " with " << c.image_w << "x" << c.image_h;
    }
}

// Only the lowest bit may change. The case with the top bit set shows that flags with no meaning
// here come through whole.
TEST(OptionValues, TransitionChoiceKeepsTheOtherFlags) {
    EXPECT_EQ(with_transition(0xF1, false), 0xF0u);
    EXPECT_EQ(with_transition(0xF0, true), 0xF1u);
    EXPECT_EQ(with_transition(0x80000000, true), 0x80000001u);
}

std::string stored_text(const Document* doc, InfoText which) { return info_text(*doc->info, which); }

TEST(OptionValues, StoredTextsKeepOnEmptyAndCutTheAuthorOnACharacter) {
    auto doc = document_new();
    ASSERT_EQ(store_info_texts(doc.get(), {"Spring", "Ann", "(c) us", "fields"}), STATUS_OK);
    // An empty text means "leave what is stored", so only the last of the four changes here.
    ASSERT_EQ(store_info_texts(doc.get(), {"", "", "", "meadows"}), STATUS_OK);
    EXPECT_EQ(stored_text(doc.get(), TEXT_TITLE), "Spring");
    EXPECT_EQ(stored_text(doc.get(), TEXT_AUTHOR), "Ann");
    EXPECT_EQ(stored_text(doc.get(), TEXT_DESCRIPTION), "meadows");

    // Repeats é, which is two bytes in UTF-8, so the byte length is twice the count.
    const auto e_acute = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += "\xC3\xA9";
        return text;
    };
    struct Case {
        std::string typed, stored;
    };
    const Case cases[] = {
        // 150 two-byte characters: 300 bytes, of which the author's field holds 254 (127 whole ones).
        {e_acute(150), e_acute(127)},
        // One more byte in front moves every boundary: 1 + 126 × 2 = 253 bytes fit.
        {"x" + e_acute(150), "x" + e_acute(126)},
    };
    // The other three texts are empty in each round, so only the author is replaced, and each case
    // overwrites the author the one before stored.
    for (const Case& c : cases) {
        ASSERT_EQ(store_info_texts(doc.get(), {"", c.typed, "", ""}), STATUS_OK);
        EXPECT_EQ(stored_text(doc.get(), TEXT_AUTHOR), c.stored) << c.typed.size() << " bytes typed";
    }
}

// A 2 × 2 BMP file of 24 bits: bottom row blue, green; top row red, white.
std::vector<uint8_t> small_bmp() {
    // The size field says 70: 54 bytes of headers and two rows of 8. Each row has two pixels of 3
    // bytes in blue, green, red order, then 2 bytes of padding, because BMP rows are filled up to
    // a multiple of four.
    std::vector<uint8_t> b = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  40,
                              0,   0,   0,  2, 0, 0, 0, 2, 0, 0, 0,  1, 0, 24, 0};
    // Fills the rest of the info header with zeros, which among other things says that the pixels
    // are not compressed. The pixel data must start exactly at byte 54, the offset given in the
    // file header.
    b.resize(54, 0);
    const uint8_t rows[] = {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0};
    b.insert(b.end(), std::begin(rows), std::end(rows));
    return b;
}

TEST(BmpPicture, ReadsThroughTheBoundedReaderAndRefusesTheRest) {
    Raster picture;
    const std::vector<uint8_t> bmp = small_bmp();
    ASSERT_TRUE(decode_bmp_picture(bmp, &picture));
    ASSERT_EQ(std::make_pair(picture.width, picture.height), std::make_pair(2u, 2u));
    // Row 0 of the raster is the bottom row, as in the file. Each pixel has grown from 3 to 4
    // bytes with a zero at the end, and the row padding is gone, so 8 bytes are again two pixels.
    const uint8_t* bottom = raster_row(picture, 0);
    const uint8_t* top = raster_row(picture, 1);
    EXPECT_EQ(std::vector<uint8_t>(bottom, bottom + 8), (std::vector<uint8_t>{255, 0, 0, 0, 0, 255, 0, 0}));
    EXPECT_EQ(std::vector<uint8_t>(top, top + 8), (std::vector<uint8_t>{0, 0, 255, 0, 255, 255, 255, 0}));

    // The cuts leave nothing, the file header alone, part of the info header, and all but the last
    // pixel byte. The raster still holds the good picture before the first cut, so the check after
    // it also shows that a failed read empties the raster.
    for (size_t cut : {size_t{0}, size_t{14}, size_t{40}, bmp.size() - 1}) {
        EXPECT_FALSE(decode_bmp_picture(std::span(bmp).first(cut), &picture)) << cut;
        EXPECT_FALSE(raster_has_picture(picture));
    }
    std::vector<uint8_t> not_bmp = bmp;
    not_bmp[0] = 'X';
    EXPECT_FALSE(decode_bmp_picture(not_bmp, &picture));
}

// Pictures on disk for the applet size and thumbnail cases.
class PictureFiles : public testing::Test {
protected:
    // Each test gets its own folder, document and cache, so neither files nor decoded pictures
    // pass from one test to another.
    ScratchFolder dir;
    std::unique_ptr<Document> doc = document_new();
    RasterCache cache;

    std::string path(const char* name) { return (dir / name).string(); }
    // The copy fails if the target is already there, so call this once per test.
    std::string gif_strip() {
        const std::string to = path("walk.gif");
        fs::copy_file(std::string(VARNELIO_TEST_DATA) + "/animated_4x50x40.gif", to);
        return to;
    }
    // Reads the stored record itself, where both sides are big-endian 16-bit numbers.
    std::pair<uint16_t, uint16_t> applet_size() {
        const uint8_t* info = doc->info->image.data();
        return {load_be16(info + info_field::applet_width), load_be16(info + info_field::applet_height)};
    }
    void snap(uint16_t frames) {
        ASSERT_EQ(thumbnail_set_effects(doc.get(), EFFECT_AUTO_SCROLL | EFFECT_SNAP, frames, 512), STATUS_OK);
    }
};

// The GIF's four images of 50 × 40 become a strip 200 wide. Snapped to 4 frames, one piece is 200
// / 4 = 50 wide; with 1000 frames the division gives 0, which is raised to 1. The height stays 40
// throughout.
TEST_F(PictureFiles, AppletSizeFollowsOneSnappedPieceAndAtLeastOnePixel) {
    ASSERT_EQ(import_thumbnail_file(doc.get(), gif_strip().c_str()), STATUS_OK);
    snap(4);
    derive_applet_size(doc.get(), &cache);
    EXPECT_EQ(applet_size(), std::make_pair(uint16_t(50), uint16_t(40)));
    snap(1000);   // more frames than the strip has pixels across
    derive_applet_size(doc.get(), &cache);
    EXPECT_EQ(applet_size(), std::make_pair(uint16_t(1), uint16_t(40)));
}

TEST_F(PictureFiles, PicturesThatDoNotDecodeLeaveTheAppletSize) {
    info_set_applet_size(doc.get(), 320, 240);
    // Fourteen bytes are a BMP file header with nothing behind it. The thumbnail setter takes the
    // bytes without decoding them, so the failure first shows when the size is derived.
    const uint8_t bmp[] = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0};
    ASSERT_EQ(thumbnail_set_data(doc.get(), bmp, sizeof bmp, THUMB_BMP), STATUS_OK);
    derive_applet_size(doc.get(), &cache);
    EXPECT_EQ(applet_size(), std::make_pair(uint16_t(320), uint16_t(240)));

    // A BMP that reads gives its size like any thumbnail.
    raster_cache_release_all(&cache);
    const std::vector<uint8_t> readable = small_bmp();
    ASSERT_EQ(thumbnail_set_data(doc.get(), readable.data(), readable.size(), THUMB_BMP), STATUS_OK);
    derive_applet_size(doc.get(), &cache);
    EXPECT_EQ(applet_size(), std::make_pair(uint16_t(2), uint16_t(2)));
    info_set_applet_size(doc.get(), 320, 240);

    // The start of a JPEG and no more. With this as the animation's frame the size stays at 320 ×
    // 240, although the thumbnail, still the readable BMP, gave 2 × 2 just before.
    const uint8_t damaged[] = {0xFF, 0xD8, 0xFF, 0x00};
    ASSERT_EQ(media_add_image(doc.get(), MEDIA_JPEG_FRAMES, nullptr, damaged, sizeof damaged, MEDIA_ANIMATION, 0),
              STATUS_OK);
    derive_applet_size(doc.get(), &cache);
    EXPECT_EQ(applet_size(), std::make_pair(uint16_t(320), uint16_t(240)));
}

TEST_F(PictureFiles, ThumbnailFilesByName) {
    const std::string jpeg = write_jpeg(path("source.jpg"), 30, 20, 200, 0, 0);
    for (const std::string& name : {std::string("a.jpg"), std::string("A.JPG")}) {
        // Overwriting is allowed because on a file system that ignores case both names are the
        // same file.
        fs::copy_file(jpeg, path(name.c_str()), fs::copy_options::overwrite_existing);
        ASSERT_EQ(import_thumbnail_file(doc.get(), path(name.c_str()).c_str()), STATUS_OK) << name;
        std::vector<uint8_t> bytes;
        ASSERT_EQ(read_whole_file(jpeg.c_str(), bytes), STATUS_OK);
        // A JPEG is stored byte for byte as it was on disk, not encoded again.
        EXPECT_EQ(doc->thumbnail->data, bytes) << name;
        EXPECT_EQ(doc->thumbnail->image[thumbnail_field::image_type], THUMB_JPEG) << name;
    }
    const std::vector<uint8_t> kept = doc->thumbnail->data;
    // The bytes tell the type whatever the name's case; a file that is no picture, or a name that
    // cannot be read, keeps the thumbnail there is.
    fs::copy_file(jpeg, path("x.Jpg"));
    EXPECT_EQ(import_thumbnail_file(doc.get(), path("x.Jpg").c_str()), STATUS_OK);
    std::ofstream(path("notes.jpg")) << "not a picture";
    // A file that reads but holds no picture has its own status, apart from the file error given
    // for a missing file or a folder.
    EXPECT_EQ(import_thumbnail_file(doc.get(), path("notes.jpg").c_str()), STATUS_MISSING);
    EXPECT_EQ(import_thumbnail_file(doc.get(), path("gone.jpg").c_str()), STATUS_FILE_ERROR);
    fs::create_directories(dir / "folder.jpg");
    EXPECT_EQ(import_thumbnail_file(doc.get(), path("folder.jpg").c_str()), STATUS_FILE_ERROR);
    EXPECT_EQ(doc->thumbnail->data, kept);
    EXPECT_EQ(doc->thumbnail->image[thumbnail_field::image_type], THUMB_JPEG);
}

}   // namespace
