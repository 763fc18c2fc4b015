/*
 * Imports picture files as animation frames or as a thumbnail and checks the stored bytes, the
 * frame count, the media type and the returned status. Inputs are fixtures copied under chosen
 * names, JPEGs encoded on the spot, and GIFs assembled byte by byte for sizes and damage that a
 * test needs. The tests show the routes a file can take: a GIF of several images is decoded to one
 * wide strip and cut into JPEG frames, a single-image GIF or a JPEG is kept as it is, and PNG or
 * WebP is converted to JPEG. Results are read back by decoding the stored frames or comparing them
 * with the source bytes. Tests that loop over cases with a new document each time do so because
 * imports add to what is already there.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "imaging/gif_decoder.h"
#include "imaging/jpeg_codec.h"
#include "model/animation_grid.h"
#include "model/document.h"
#include "model/file_read.h"
#include "model/media.h"
#include "model/project_file.h"
#include "panels/frame_edit.h"
#include "panels/frame_import.h"
#include "tests/support/fixture_files.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// An animated GIF of `frames` images, every index a literal LZW code (a clear code keeps the
// codes at 9 bits), each frame different noise through a 256-entry table, so that its JPEG is large.
void write_animated_gif(const fs::path& path, uint16_t width, uint16_t height, uint32_t frames) {
    // GIF stores its 16-bit sizes low byte first, hence each value followed by its upper half. The
    // colour table written next has to have the 256 entries that the flags byte announces.
    std::vector<uint8_t> out = {
        'G',  'I', 'F', '8', '9', 'a', uint8_t(width), uint8_t(width >> 8), uint8_t(height), uint8_t(height >> 8),
        0xF7, 0,   0};
    for (int i = 0; i < 256; ++i) out.insert(out.end(), {uint8_t(i), uint8_t(i / 2), uint8_t(255 - i)});
    for (uint32_t k = 0; k < frames; ++k) {
        // Each image covers the whole screen from the top left corner and has no colour table of
        // its own. The last byte is the LZW code size of 8, which makes 256 the clear code, 257
        // the end code and 9 bits the starting width.
        out.insert(out.end(), {0x2C, 0, 0, 0, 0, uint8_t(width), uint8_t(width >> 8), uint8_t(height),
                               uint8_t(height >> 8), 0, 8});
        std::vector<uint8_t> packed;
        // Starting at 254 forces a clear code before the first pixel. All of this state is
        // declared inside the loop, because every image is a separate LZW stream.
        uint32_t bits = 0, count = 0, since_clear = 254;
        // Packs codes lowest bit first, as GIF requires. Code 256 on an empty buffer gives count
        // 9, sends out one byte 0 and leaves a single 1 bit waiting. At most 7 bits wait between
        // calls, so 16 bits are the most ever held.
        const auto put = [&](uint32_t code) {
            bits |= code << count;
            for (count += 9; count >= 8; count -= 8, bits >>= 8) packed.push_back(uint8_t(bits));
        };
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x) {
                // Clears after every 254 pixels. A decoder adds one table entry for each code
                // after the first, 253 entries from 258 to 510, so it never fills entry 511, the
                // point at which codes would widen to 10 bits and this writer would no longer
                // match. The count restarts at 1 because the pixel below is already the first.
                if (since_clear++ == 254) put(256), since_clear = 1;
                // The remainder keeps indexes at 250 or below, clear of the two control codes, and
                // the frame number shifts the pattern so that neighbouring frames differ.
                put((x * 7919 + y * 104729 + k * 31 + (x ^ y) * 613) % 251);
            }
        put(257);
        // Flushes the bits of the last code that did not fill a byte; without it the end code
        // could be lost.
        if (count) packed.push_back(uint8_t(bits));
        // Image data travels in blocks of at most 255 bytes, each led by its length, and a zero
        // length ends the image. 600 packed bytes would go out as 255, 255 and 90.
        for (size_t at = 0; at < packed.size(); at += 255) {
            const size_t n = std::min<size_t>(255, packed.size() - at);
            out.push_back(uint8_t(n));
            out.insert(out.end(), packed.begin() + ptrdiff_t(at), packed.begin() + ptrdiff_t(at + n));
        }
        out.push_back(0);
    }
    out.push_back(0x3B);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and can be read as soon as the function returns.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), ptrdiff_t(out.size()));
}

std::string data_file(const char* name) { return std::string(VARNELIO_TEST_DATA) + "/" + name; }

// A scratch folder with copies of fixtures under the names a test needs.
class ImportTest : public testing::Test {
protected:
    ScratchFolder dir;
    std::unique_ptr<Document> doc = document_new();

    std::string copy_as(const char* fixture, const char* name) {
        const fs::path to = dir / name;
        // Overwriting is needed by tests that copy different fixtures to the same name in a loop.
        fs::copy_file(data_file(fixture), to, fs::copy_options::overwrite_existing);
        return to.string();
    }
    // A small JPEG file made by our encoder.
    std::string jpeg_file(const char* name) {
        Raster r;
        r.width = 8;
        r.height = 6;
        r.bytes_per_pixel = 4;
        r.pixels.reset(static_cast<uint8_t*>(std::calloc(8 * 6, 4)));
        uint8_t* bytes = nullptr;
        uint32_t length = 0;
        // The encoder hands back a buffer that the caller must release with free(), here and in
        // the thread test.
        EXPECT_EQ(encode_jpeg(&r, &bytes, &length, 75, true, false), 0);
        const fs::path to = dir / name;
        std::ofstream(to, std::ios::binary).write(reinterpret_cast<const char*>(bytes), length);
        std::free(bytes);
        return to.string();
    }
    Raster frame_picture(int index) {
        Raster r;
        const std::span<const uint8_t> image = frame_image(frame_get(doc.get(), MEDIA_ANIMATION, index));
        EXPECT_EQ(decode_jpeg(image.data(), image.size(), &r), 0);
        return r;
    }
    // Reads the type through the animation's media record without a null check, so call it only
    // after a frame has been added.
    uint8_t animation_type() {
        return media_find(doc.get(), SUBTYPE_DATA, MEDIA_ANIMATION)->image[media_field::media_type];
    }
};

TEST_F(ImportTest, AnimatedGifBecomesOneJpegFramePerImage) {
    ASSERT_EQ(import_frame_file(doc.get(), copy_as("animated_4x50x40.gif", "walk.gif").c_str(), 0), 0);
    ASSERT_EQ(frame_total(doc.get(), MEDIA_ANIMATION), 4);
    EXPECT_EQ(animation_type(), MEDIA_JPEG_FRAMES);
    const std::array<std::array<int, 3>, 4> colours = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(frame_tag(frame_get(doc.get(), MEDIA_ANIMATION, k)), 0u);
        const Raster r = frame_picture(k);
        ASSERT_EQ(r.width, 50u);
        ASSERT_EQ(r.height, 40u);
        // Samples the centre of the 50 by 40 picture, at 4 bytes a pixel, away from the edges.
        const uint8_t* p = raster_row(r, 20) + 4 * 25;
        // Pixels are stored blue, green, red, so 2 - c turns the RGB index of the table into a
        // byte offset. The margin of 8 allows for JPEG loss.
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[2 - c], colours[k][c], 8) << "frame " << k;
    }
}

// The frames are encoded on several threads but added in order: the project is the same bytes
// whatever the number of threads, and each frame is the JPEG of that piece of the whole strip.
TEST_F(ImportTest, FramesAreTheSameBytesOnAnyNumberOfThreads) {
    // More frames than the encoders hold at once, and bytes for several batches of additions.
    constexpr uint32_t W = 240, H = 180, FRAMES = 23;
    const fs::path gif = dir / "many.gif";
    write_animated_gif(gif, W, H, FRAMES);
    std::vector<uint8_t> first_project;
    // The one-thread run comes first and sets the reference that the runs with 2, 3 and 8 threads
    // must match. Comparing whole saved projects also catches frames added in the wrong order.
    for (unsigned threads : {1u, 2u, 3u, 8u}) {
        doc = document_new();
        ASSERT_EQ(import_gif_frames(doc.get(), gif.c_str(), 0, threads), 0);
        ASSERT_EQ(frame_total(doc.get(), MEDIA_ANIMATION), int{FRAMES});
        std::vector<uint8_t> project;
        ASSERT_EQ(project_save_bytes(doc.get(), project), 0);
        if (first_project.empty())
            first_project = project;
        else
            EXPECT_EQ(project, first_project) << threads << " threads";
    }
    // Guards the test itself: if the frames shrank below 256 KiB in total, the additions might no
    // longer be split into batches and the comparison would prove less.
    EXPECT_GT(media_data_size(*media_find(doc.get(), SUBTYPE_DATA, MEDIA_ANIMATION)), size_t{256} << 10);
    const std::vector<uint8_t> bytes = read_fixture_bytes(gif.string());
    Raster strip, piece;
    ASSERT_EQ(decode_gif(bytes.data(), bytes.size(), &strip, nullptr), 0);
    piece.width = W;
    piece.height = H;
    piece.bytes_per_pixel = 4;
    piece.pixels.reset(static_cast<uint8_t*>(std::malloc(W * H * 4)));
    // Rebuilds each frame independently. The strip holds the images side by side, so frame k
    // starts k * 960 bytes into every row: 240 pixels of 4 bytes.
    for (uint32_t k = 0; k < FRAMES; ++k) {
        for (uint32_t row = 0; row < H; ++row)
            std::memcpy(raster_row(piece, row), raster_row(strip, row) + k * W * 4, W * 4);
        uint8_t* jpeg = nullptr;
        uint32_t length = 0;
        // Must use the same level and options as the import, or the bytes would differ even for
        // identical pixels.
        ASSERT_EQ(encode_jpeg(&piece, &jpeg, &length, GIF_FRAME_COMPRESSION_LEVEL, true, false), 0);
        const auto stored = frame_image(frame_get(doc.get(), MEDIA_ANIMATION, int(k)));
        // Giving both end points makes a difference in length fail as well, not just a difference
        // in content.
        EXPECT_TRUE(std::equal(stored.begin(), stored.end(), jpeg, jpeg + length)) << "frame " << k;
        std::free(jpeg);
    }
}

// The upper-case endings must not matter, and neither file may be encoded again, which would
// change its bytes. The JPEG added second keeps its own format although the animation is already
// marked as GIF frames.
TEST_F(ImportTest, SingleImageGifAndJpegAreStoredUnchanged) {
    const std::string gif = copy_as("single_image.gif", "still.GIF");
    const std::string jpeg = jpeg_file("photo.JPG");
    ASSERT_EQ(import_frame_file(doc.get(), gif.c_str(), 0), 0);
    ASSERT_EQ(import_frame_file(doc.get(), jpeg.c_str(), 1), 0);
    ASSERT_EQ(frame_total(doc.get(), MEDIA_ANIMATION), 2);
    EXPECT_EQ(animation_type(), MEDIA_GIF_FRAMES);   // the first frame ever added decides
    const auto stored = [&](int i) {
        const auto image = frame_image(frame_get(doc.get(), MEDIA_ANIMATION, i));
        return std::vector<uint8_t>(image.begin(), image.end());
    };
    EXPECT_EQ(stored(0), read_fixture_bytes(gif));
    EXPECT_EQ(stored(1), read_fixture_bytes(jpeg));
    EXPECT_EQ(frame_tag(frame_get(doc.get(), MEDIA_ANIMATION, 1)), 1u);
}

TEST_F(ImportTest, TheFirstBytesDecideTheKindWhateverTheName) {
    // Nothing ever writes to the pipe, so a plain blocking open for reading would hang the test
    // instead of failing it.
    const fs::path text = dir / "fake.jpg", empty = dir / "empty.gif", fifo = dir / "pipe.jpg";
    std::ofstream(text) << "not a picture\n";
    std::ofstream(empty).flush();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::pair<std::string, ImageFileKind> cases[] = {
        {jpeg_file("photo.jpeg"), IMAGE_FILE_JPEG},
        {jpeg_file("PHOTO.JPG"), IMAGE_FILE_JPEG},
        {jpeg_file("photo.Jpe"), IMAGE_FILE_JPEG},
        {jpeg_file("named.gif"), IMAGE_FILE_JPEG},
        {copy_as("single_image.gif", "still.jpg"), IMAGE_FILE_GIF},
        {text.string(), IMAGE_FILE_OTHER},
        {empty.string(), IMAGE_FILE_OTHER},
        // What cannot be opened as a plain file goes by its name, and its reading then fails.
        {fifo.string(), IMAGE_FILE_JPEG},
        {(dir / "gone.GIF").string(), IMAGE_FILE_GIF},
        {(dir / "gone.txt").string(), IMAGE_FILE_OTHER},
    };
    for (const auto& [path, kind] : cases) EXPECT_EQ(image_file_kind(path.c_str()), kind) << path;
    // A file of another kind is no error: the status is 0 and the document stays empty. The pipe
    // below does fail, since its name promises a JPEG that cannot be read.
    EXPECT_EQ(import_frame_file(doc.get(), text.c_str(), 0), 0);
    EXPECT_EQ(frame_total(doc.get(), MEDIA_ANIMATION), 0) << "a text file adds no broken frame";
    EXPECT_EQ(import_frame_file(doc.get(), fifo.c_str(), 0), STATUS_FILE_ERROR);
    EXPECT_EQ(import_frame_file(doc.get(), jpeg_file("photo2.jpeg").c_str(), 0), 0);
    EXPECT_EQ(frame_total(doc.get(), MEDIA_ANIMATION), 1);
}

// Every failing file must leave the document without frames. The GIF without images is 14 bytes: 6
// of signature, 7 of screen description and the trailer. Its length is given explicitly because
// the text contains zero bytes.
TEST_F(ImportTest, FailuresReportTheirStatus) {
    EXPECT_EQ(import_frame_file(doc.get(), (dir / "missing.gif").c_str(), 0), STATUS_FILE_ERROR);
    EXPECT_EQ(import_frame_file(doc.get(), (dir / "missing.jpg").c_str(), 0), STATUS_FILE_ERROR);
    // A GIF without any image gives no picture.
    std::ofstream(dir / "empty.gif", std::ios::binary).write("GIF89a\1\0\1\0\0\0\0;", 14);
    EXPECT_EQ(import_frame_file(doc.get(), (dir / "empty.gif").c_str(), 0), STATUS_NO_MEMORY);
    // Images on a screen 0 pixels wide decode to frames with no pixels, which are no picture.
    EXPECT_EQ(import_frame_file(doc.get(), data_file("gif_regressions/zero_width.gif").c_str(), 0), STATUS_NO_MEMORY);
    EXPECT_EQ(frame_total(doc.get(), MEDIA_ANIMATION), 0);
}

TEST_F(ImportTest, PicturesPastThePixelCeilingAreToldAsTooLarge) {
    // A 65535 x 65535 screen (16 GiB of pixels) holding 1 x 1 images, one and two of them.
    const char screen[] =
        "GIF89a\xff\xff\xff\xff\x80\0\0"
        "\0\0\0\xff\xff\xff";   // two-colour table
    const char image[] =
        "\x2c\0\0\0\0\1\0\1\0\0"
        "\2\2\x44\1\0";   // 1 x 1, clear, 0, end
    // One image and several take different routes, as the first would otherwise be stored
    // unchanged, so the size limit has to hold for both.
    for (int images : {1, 2}) {
        SCOPED_TRACE(images);
        // Subtracting 1 drops the terminating zero of the literal while keeping the zeros inside
        // it, which a plain conversion from a C string would cut at.
        std::string bytes(screen, sizeof screen - 1);
        for (int i = 0; i < images; ++i) bytes.append(image, sizeof image - 1);
        bytes += ';';
        std::ofstream(dir / "huge.gif", std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        EXPECT_EQ(import_frame_file(doc.get(), (dir / "huge.gif").c_str(), 0), STATUS_TOO_LARGE);
        EXPECT_EQ(import_thumbnail_file(doc.get(), (dir / "huge.gif").c_str()), STATUS_TOO_LARGE);
        EXPECT_EQ(frame_total(doc.get(), MEDIA_ANIMATION), 0);
    }
}

// The strip must be cut by the images that were decoded. A width of 4 and one colour across the
// whole row, red and then blue, show that no piece reaches into its neighbour.
TEST_F(ImportTest, DamagedLaterImageDoesNotShiftThePieces) {
    ASSERT_EQ(import_frame_file(doc.get(), copy_as("third_image_bad.gif", "bad.gif").c_str(), 0), IMPORT_CUT_SHORT);
    ASSERT_EQ(frame_total(doc.get(), MEDIA_ANIMATION), 2);   // only the decoded images
    const int reds[] = {255, 0}, blues[] = {0, 255};
    for (int k = 0; k < 2; ++k) {
        const Raster r = frame_picture(k);
        ASSERT_EQ(r.width, 4u);
        for (uint32_t x = 0; x < 4; ++x) {
            EXPECT_NEAR(raster_row(r, 0)[4 * x + 2], reds[k], 8) << k;
            EXPECT_NEAR(raster_row(r, 0)[4 * x], blues[k], 8) << k;
        }
    }
}

// A file that stops early keeps the frames before it and says how many came; one whose data
// ends with its block terminator instead of an end code is read whole.
TEST_F(ImportTest, AFileThatStopsEarlySaysHowManyFramesCame) {
    // A fixture with the status and the number of frames it must give. A cut-short status comes
    // with frames, so a status other than 0 does not mean that nothing was added.
    struct Case {
        const char* fixture;
        int status;
        int frames;
    };
    for (const Case& c : {Case{"third_image_bad.gif", IMPORT_CUT_SHORT, 2}, Case{"truncated.gif", IMPORT_CUT_SHORT, 1},
                          Case{"pictures/terminator_without_end_code.gif", STATUS_OK, 3}}) {
        SCOPED_TRACE(c.fixture);
        doc = document_new();
        const std::string path = copy_as(c.fixture, "walk.gif");
        EXPECT_EQ(import_frame_file(doc.get(), path.c_str(), 0), c.status);
        EXPECT_EQ(frame_total(doc.get(), MEDIA_ANIMATION), c.frames);
    }
    EXPECT_EQ(import_failure("walk.gif", IMPORT_CUT_SHORT, 60),
              "walk.gif: 60 frames came; the rest of the file could not be read");
}

TEST_F(ImportTest, AThumbnailStripWiderThanJpegIsToldSo) {
    // A JPEG header holds each side in 16 bits, at most 65,535, so the strip cannot be encoded
    // although it has few pixels. The height of 1 keeps it well away from the separate limit on
    // total pixels.
    write_animated_gif(dir / "wide.gif", 20000, 1, 4);   // 80,000 pixels side by side
    const int status = import_thumbnail_file(doc.get(), (dir / "wide.gif").c_str());
    EXPECT_EQ(status, IMPORT_TOO_WIDE);
    // The refused strip must not leave a half-made thumbnail in the document.
    EXPECT_FALSE(doc->thumbnail);
    EXPECT_NE(import_failure("wide.gif", status).find("wider or taller than a JPEG picture can be"), std::string::npos);
}

// PNG and WebP pictures are stored as JPEG frames and thumbnails, their transparent pixels white.
TEST_F(ImportTest, PngAndWebpAreStoredAsJpegOnWhite) {
    for (const char* fixture : {"pictures/transparent.png", "pictures/transparent.webp"}) {
        SCOPED_TRACE(fixture);
        doc = document_new();
        // Gives the copy the ending that fits its format, so name and content agree here.
        const std::string path =
            copy_as(fixture, std::string(fixture).find(".png") != std::string::npos ? "a.png" : "a.webp");
        ASSERT_EQ(import_frame_file(doc.get(), path.c_str(), 0), STATUS_OK);
        ASSERT_EQ(frame_total(doc.get(), MEDIA_ANIMATION), 1);
        EXPECT_EQ(animation_type(), MEDIA_JPEG_FRAMES);
        const Raster r = frame_picture(0);
        ASSERT_EQ(r.width, 32u);
        ASSERT_EQ(r.height, 20u);
        // The bottom-left quadrant is wholly transparent.
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(raster_row(r, 2)[4 * 3 + c], 255, 8) << "channel " << c;
        // Imports the same file again as a thumbnail, which must turn into JPEG too.
        ASSERT_EQ(import_thumbnail_file(doc.get(), path.c_str()), STATUS_OK);
        EXPECT_EQ(doc->thumbnail->image[thumbnail_field::image_type], THUMB_JPEG);
    }
}

// Starts from a stored block with 0 frames and 3 tracks and checks how each mode recounts it. For
// 4 frames, mode 1 puts all in one track with 4 columns, while mode 2 keeps the 3 tracks and
// rounds 4 / 3 down to 1 column.
TEST_F(ImportTest, LayoutCountsFollowTheFrames) {
    // u8 1, u32 count, u16 mode, u16 columns, u16 tracks, u16 1, three zero bytes.
    const auto layout = [](uint8_t mode) {
        // Big-endian fields, 16 bytes in all. The count therefore starts at byte 1, the columns at
        // byte 7 and the tracks at byte 9, the offsets read back below.
        return std::vector<uint8_t>{1, 0, 0, 0, 0, 0, mode, 0, 0, 0, 3, 0, 1, 0, 0, 0};
    };
    for (uint8_t mode : {1, 2}) {
        doc = document_new();
        ASSERT_EQ(media_add_layout(doc.get(), MEDIA_JPEG_FRAMES, layout(mode), MEDIA_ANIMATION), 0);
        ASSERT_EQ(import_frame_file(doc.get(), copy_as("animated_4x50x40.gif", "walk.gif").c_str(), 0), 0);
        layout_follow_frames(doc.get(), MEDIA_ANIMATION);
        const std::span<uint8_t> block = media_layout(doc.get(), MEDIA_ANIMATION);
        ASSERT_EQ(block.size(), 16u);
        EXPECT_EQ(load_be32(&block[1]), 4u);
        EXPECT_EQ(load_be16(&block[7]), mode == 1 ? 4 : 1) << "columns: the frames in one track, or over three";
        EXPECT_EQ(load_be16(&block[9]), mode == 1 ? 1 : 3) << "tracks";
    }
}

// Four images of 50 by 40 become one JPEG of 200 by 40, while a single image keeps its GIF bytes
// and replaces the strip.
TEST_F(ImportTest, GifThumbnailIsAStripOrTheFileItself) {
    ASSERT_EQ(import_thumbnail_file(doc.get(), copy_as("animated_4x50x40.gif", "t.gif").c_str()), 0);
    EXPECT_EQ(doc->thumbnail->image[thumbnail_field::image_type], THUMB_JPEG);
    Raster strip;
    ASSERT_EQ(decode_jpeg(doc->thumbnail->data.data(), doc->thumbnail->data.size(), &strip), 0);
    EXPECT_EQ(strip.width, 200u);
    EXPECT_EQ(strip.height, 40u);

    const std::string single = copy_as("single_image.gif", "s.gif");
    ASSERT_EQ(import_thumbnail_file(doc.get(), single.c_str()), 0);
    EXPECT_EQ(doc->thumbnail->image[thumbnail_field::image_type], THUMB_GIF);
    EXPECT_EQ(doc->thumbnail->data, read_fixture_bytes(single));
    // The file was never created, and its ending is not one of the imported kinds, so the status
    // differs from that of a missing GIF or JPEG frame.
    EXPECT_EQ(import_thumbnail_file(doc.get(), (dir / "x.bmp").c_str()), STATUS_MISSING);
}

}   // namespace
