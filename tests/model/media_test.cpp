/*
 * Checks the records a Document keeps in memory for its thumbnail and its media items. Except for
 * the file name test, the tests build their own Document, change it through the model's functions,
 * then read the record images back at their field offsets. A record is 20 bytes plus its data, and
 * a frame inside a frame list costs 8 bytes plus its image, which is where the sums in the
 * expected sizes come from. Frames of one id share one record, while layout and settings are
 * records of their own under the same id. The frame order tests work as a pair: numbered_frames
 * marks the images and frame_order reads the marks back.
 */
#include <gtest/gtest.h>

#include "model/document.h"
#include "model/media.h"
#include "model/project_file.h"
#include "sample_projects.h"

namespace {

TEST(Thumbnail, DelayCodesRoundUpToPowersOfTwo) {
    struct Case {
        uint32_t ms;
        uint8_t code;
        uint32_t reported;
    };
    // Code n above 0 stands for 16 << n milliseconds, and a delay takes the smallest code that
    // holds it: 100 is above 64 and so becomes 128, code 3, while 513 just misses 512 and becomes
    // 1024, code 6. Code 0 is kept for no delay. Code 28 would mean 2 to the 32nd, which does not
    // fit the result, so it is reported as the largest 32-bit value.
    const Case cases[] = {{0, 0, 0},     {1, 1, 32},     {100, 3, 128},        {500, 5, 512},
                          {512, 5, 512}, {513, 6, 1024}, {100000, 13, 131072}, {0xFFFFFFFFu, 28, 0xFFFFFFFFu}};
    for (const Case& c : cases) {
        auto doc = document_new();
        ASSERT_EQ(thumbnail_set_effects(doc.get(), EFFECT_SNAP, 3, c.ms), STATUS_OK);
        EXPECT_EQ(doc->thumbnail->image[thumbnail_field::delay_code], c.code) << c.ms;
        // Starts at a value that no case reports, so a call that leaves it unwritten fails even
        // where 0 is expected.
        uint32_t delay = 1;
        thumbnail_get_effects(doc.get(), nullptr, nullptr, &delay);
        EXPECT_EQ(delay, c.reported) << c.ms;
    }
}

TEST(Thumbnail, GetEffectsCreatesDefaultThumbnail) {
    auto doc = document_new();
    // The three starting values differ from the expected defaults, which shows that the call wrote
    // them all.
    uint8_t flags = 0;
    uint16_t frames = 9;
    uint32_t delay = 0;
    ASSERT_EQ(thumbnail_get_effects(doc.get(), &flags, &frames, &delay), STATUS_OK);
    EXPECT_EQ(flags, 4);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(delay, 512u);
    ASSERT_TRUE(doc->thumbnail);
    EXPECT_EQ(record_size(doc->thumbnail->image), 20u);
    // The first call frees the thumbnail that the getter made; the second finds none and says so.
    EXPECT_EQ(thumbnail_free(doc.get()), STATUS_OK);
    EXPECT_EQ(thumbnail_free(doc.get()), STATUS_MISSING);
}

TEST(Thumbnail, TypeFollowsTheFileName) {
    struct Case {
        const char* path;
        uint8_t type;
    };
    // Case does not matter, and a .jpg inside the name wins over the extension at its end, as
    // x.jpg.gif shows. The .png case shows a name of none of the three types ending up as
    // THUMB_GIF.
    for (Case c : {Case{"a/photo.JPG", THUMB_JPEG}, Case{"x.jpg.gif", THUMB_JPEG}, Case{"anim.gif", THUMB_GIF},
                   Case{"pic.bmp", THUMB_BMP}, Case{"pic.png", THUMB_GIF}})
        EXPECT_EQ(thumbnail_type_for_path(c.path), c.type) << c.path;
}

TEST(Thumbnail, LoadFileStoresBytesAndFailureLeavesNoImage) {
    auto doc = document_new();
    std::string path = testing::TempDir() + "/thumb.JPG";
    write_file_bytes(path, fake_jpeg(1000));
    thumbnail_set_effects(doc.get(), EFFECT_AUTO_SCROLL, 5, 64);
    ASSERT_EQ(thumbnail_load_file(doc.get(), path.c_str()), STATUS_OK);
    EXPECT_EQ(doc->thumbnail->image[thumbnail_field::image_type], THUMB_JPEG);
    EXPECT_EQ(doc->thumbnail->data.size(), 1000u);
    EXPECT_EQ(record_size(doc->thumbnail->image), 1020u);

    // A missing file or a folder: the old image is gone, the effects stay.
    for (std::string bad : {testing::TempDir() + "/none.jpg", testing::TempDir()}) {
        // Puts a good image back on each round, so that the second bad path also has something to
        // lose.
        thumbnail_load_file(doc.get(), path.c_str());
        EXPECT_EQ(thumbnail_load_file(doc.get(), bad.c_str()), STATUS_FILE_ERROR);
        EXPECT_TRUE(doc->thumbnail->data.empty());
        // The length field and the record size must shrink together with the data, or the record
        // would promise bytes it does not hold.
        EXPECT_EQ(load_be32(doc->thumbnail->image.data() + thumbnail_field::data_length), 0u);
        EXPECT_EQ(record_size(doc->thumbnail->image), 20u);
        EXPECT_EQ(doc->thumbnail->image[thumbnail_field::effect_flags], EFFECT_AUTO_SCROLL);
    }
    // A null path is no error: it takes away the whole thumbnail, effects included.
    EXPECT_EQ(thumbnail_load_file(doc.get(), nullptr), STATUS_OK);
    EXPECT_FALSE(doc->thumbnail);
}

TEST(Frames, AddingFramesBuildsOneFrameList) {
    auto doc = document_new();
    for (size_t bytes : {1000, 2000, 3000}) {
        auto frame = fake_jpeg(bytes);
        ASSERT_EQ(
            media_add_image(doc.get(), MEDIA_JPEG_FRAMES, nullptr, frame.data(), frame.size(), MEDIA_ANIMATION, 42),
            STATUS_OK);
    }
    ASSERT_EQ(doc->media.size(), 1u);
    // Three frames with their 8-byte heads: 1000 + 2000 + 3000 + 24 = 6024.
    EXPECT_EQ(record_size(doc->media[0]->image), 20u + 6024);
    EXPECT_EQ(load_be32(doc->media[0]->image.data() + media_field::next_offset), NEXT_OFFSET_NONE);
    EXPECT_EQ(frame_total(doc.get(), MEDIA_ANIMATION), 3);
    ASSERT_EQ(doc->info->entries.size(), 1u);
    EXPECT_EQ(doc->info->entries[0].image[entry_field::media_type], MEDIA_JPEG_FRAMES);
    auto second = frame_get(doc.get(), MEDIA_ANIMATION, 1);
    EXPECT_EQ(frame_tag(second), 42u);
    EXPECT_EQ(frame_image(second).size(), 2000u);
    EXPECT_TRUE(frame_get(doc.get(), MEDIA_ANIMATION, 3).empty());
    // A GIF frame joins the list under the type of the first frame.
    auto gif = fake_jpeg(10);
    media_add_image(doc.get(), MEDIA_GIF_FRAMES, nullptr, gif.data(), gif.size(), MEDIA_ANIMATION, 0);
    EXPECT_EQ(media_type(*doc->media[0]), MEDIA_JPEG_FRAMES);
}

// The frame list's record size is 32 bits: growth past it would wrap the size and corrupt the
// saved file, so it is refused with nothing changed.
TEST(Frames, FrameListsStopAtTheRecordSizeLimit) {
    auto doc = document_new();
    const auto frame = fake_jpeg(100);
    media_add_image(doc.get(), MEDIA_JPEG_FRAMES, nullptr, frame.data(), frame.size(), MEDIA_ANIMATION, 0);
    std::vector<uint8_t> before, after;
    project_save_bytes(doc.get(), before);
    // Never read: the sizes alone are refused. Two halves that only together pass the limit.
    const uint8_t byte = 0;
    // The sizes add up to exactly 2 to the 32nd, which a 32-bit sum would turn into 0.
    const FrameBytes huge[] = {{1, {&byte, size_t{1} << 31}}, {2, {&byte, size_t{1} << 31}}};
    EXPECT_EQ(media_add_images(doc.get(), MEDIA_JPEG_FRAMES, huge, MEDIA_ANIMATION), STATUS_NO_MEMORY);
    // This image would fit a list of its own. The list already takes 20 + 8 + 100 = 128 bytes, and
    // the new frame's head adds 8, so the total passes the 32-bit limit by 6 and would wrap to 5.
    EXPECT_EQ(media_add_image(doc.get(), MEDIA_JPEG_FRAMES, nullptr, &byte, UINT32_MAX - 130, MEDIA_ANIMATION, 3),
              STATUS_NO_MEMORY);
    EXPECT_EQ(media_add_layout(doc.get(), MEDIA_JPEG_FRAMES, {&byte, UINT32_MAX}, MEDIA_ANIMATION), STATUS_NO_MEMORY);
    project_save_bytes(doc.get(), after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(frame_total(doc.get(), MEDIA_ANIMATION), 1);
}

TEST(Frames, AddingSeveralFramesAtOnceKeepsTheirOrderAndTags) {
    auto doc = document_new();
    const auto a = fake_jpeg(10), b = fake_jpeg(20);
    const FrameBytes frames[] = {{5, a}, {6, b}};
    ASSERT_EQ(media_add_images(doc.get(), MEDIA_JPEG_FRAMES, frames, MEDIA_ANIMATION), STATUS_OK);
    // The same call again must append to the list rather than replace it, giving the tags 5, 6, 5,
    // 6.
    ASSERT_EQ(media_add_images(doc.get(), MEDIA_JPEG_FRAMES, frames, MEDIA_ANIMATION), STATUS_OK);
    ASSERT_EQ(frame_total(doc.get(), MEDIA_ANIMATION), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(frame_tag(frame_get(doc.get(), MEDIA_ANIMATION, i)), uint32_t(5 + i % 2));
        EXPECT_EQ(frame_image(frame_get(doc.get(), MEDIA_ANIMATION, i)).size(), i % 2 ? 20u : 10u);
    }
    EXPECT_EQ(record_size(doc->media[0]->image), 20u + 2 * (18 + 28));
}

TEST(Frames, AddFromPathReadsTheWholeFile) {
    auto doc = document_new();
    std::string path = testing::TempDir() + "/frame.jpg";
    write_file_bytes(path, fake_jpeg(777));
    ASSERT_EQ(media_add_image(doc.get(), MEDIA_JPEG_FRAMES, path.c_str(), nullptr, 0, MEDIA_ANIMATION, 1), STATUS_OK);
    EXPECT_EQ(frame_image(frame_get(doc.get(), MEDIA_ANIMATION, 0)).size(), 777u);
    // The path is read before the list grows: a failed read leaves the one frame there was.
    EXPECT_EQ(media_add_image(doc.get(), MEDIA_JPEG_FRAMES, "/no/such.jpg", nullptr, 0, MEDIA_ANIMATION, 1),
              STATUS_FILE_ERROR);
    EXPECT_EQ(frame_total(doc.get(), MEDIA_ANIMATION), 1);
}

// Frame k of these lists is fake_jpeg(10 + k, k): its fill byte names it.
std::vector<int> frame_order(Document& doc) {
    std::vector<int> order;
    for (int i = 0; i < frame_total(&doc, MEDIA_ANIMATION); ++i)
        order.push_back(frame_image(frame_get(&doc, MEDIA_ANIMATION, i)).back());
    return order;
}

// The images differ in length as well as in fill byte, so moving or deleting one shifts its
// neighbours by unequal amounts. The fill byte is a single byte, so above 256 frames the marks
// would repeat.
std::unique_ptr<Document> numbered_frames(int count) {
    auto doc = document_new();
    for (int k = 0; k < count; ++k) {
        auto frame = fake_jpeg(10 + k, static_cast<uint8_t>(k));
        media_add_image(doc.get(), MEDIA_JPEG_FRAMES, nullptr, frame.data(), frame.size(), MEDIA_ANIMATION, 0);
    }
    return doc;
}

TEST(Frames, MoveShiftsTheFramesBetween) {
    struct Case {
        int from, to;
        std::vector<int> order;
    };
    // The target is the frame's index after the move: taking frame 0 out of 0, 1, 2 leaves 1, 2,
    // and putting it back at index 2 gives 1, 2, 0.
    const Case cases[] = {{0, 2, {1, 2, 0}}, {2, 0, {2, 0, 1}}, {1, 2, {0, 2, 1}}, {1, 0, {1, 0, 2}}};
    for (const Case& c : cases) {
        auto doc = numbered_frames(3);
        uint32_t size = record_size(doc->media[0]->image);
        ASSERT_EQ(frame_move(doc.get(), MEDIA_ANIMATION, c.from, c.to), STATUS_OK);
        EXPECT_EQ(frame_order(*doc), c.order) << c.from << "->" << c.to;
        EXPECT_EQ(record_size(doc->media[0]->image), size);
    }
    auto doc = numbered_frames(3);
    // Refused with the order unchanged: a move onto itself, a target one past the last index, and
    // a negative source.
    for (auto [from, to] : {std::pair{1, 1}, {0, 3}, {-1, 0}})
        EXPECT_EQ(frame_move(doc.get(), MEDIA_ANIMATION, from, to), STATUS_MISSING);
    EXPECT_EQ(frame_order(*doc), (std::vector<int>{0, 1, 2}));
}

TEST(Frames, DeleteClosesTheGapAndTheLastTakesTheMediaItem) {
    auto doc = numbered_frames(3);
    add_animation(*doc, 0, 0);   // layout and settings records for the animation
    ASSERT_EQ(doc->media.size(), 3u);
    ASSERT_EQ(frame_delete(doc.get(), MEDIA_ANIMATION, 1), STATUS_OK);
    EXPECT_EQ(frame_order(*doc), (std::vector<int>{0, 2}));
    // Frames 0 and 2 remain, at 8 + 10 and 8 + 12 bytes. The list is the last record because
    // layout and settings go before it.
    EXPECT_EQ(record_size(doc->media.back()->image), 20u + 18 + 20);
    EXPECT_EQ(frame_delete(doc.get(), MEDIA_ANIMATION, 2), STATUS_MISSING);
    frame_delete(doc.get(), MEDIA_ANIMATION, 0);
    // Taken while one frame is left, so the entry is still counted.
    uint32_t size_with_entry = record_size(doc->info->image);
    // With its last frame the item loses its layout and settings records too, and its 24-byte
    // entry in the directory.
    ASSERT_EQ(frame_delete(doc.get(), MEDIA_ANIMATION, 0), STATUS_OK);
    EXPECT_TRUE(doc->media.empty());
    EXPECT_TRUE(doc->info->entries.empty());
    EXPECT_EQ(record_size(doc->info->image), size_with_entry - 24);
}

TEST(LayoutAndSettings, PlacedBeforeTheFrameListWhenItExists) {
    auto doc = numbered_frames(2);
    add_animation(*doc, 0, 0);
    ASSERT_EQ(doc->media.size(), 3u);
    EXPECT_EQ(media_subtype(*doc->media[0]), SUBTYPE_LAYOUT);
    EXPECT_EQ(media_subtype(*doc->media[1]), SUBTYPE_SETTINGS);
    EXPECT_EQ(media_subtype(*doc->media[2]), SUBTYPE_DATA);

    // Without a frame list, a settings record goes at the end.
    auto empty = document_new();
    auto other = fake_jpeg(5);
    media_add_image(empty.get(), MEDIA_JPEG_FRAMES, nullptr, other.data(), other.size(), 1, 0);
    // Key 2, then length 8, which counts these four leading bytes too, then the value 0x5DC, which
    // is 1500.
    uint8_t zoom[8] = {0, 2, 0, 8, 0, 0, 5, 0xDC};
    media_add_setting(empty.get(), MEDIA_JPEG_FRAMES, zoom, MEDIA_ANIMATION);
    EXPECT_EQ(media_id(*empty->media.back()), MEDIA_ANIMATION);
    // A setting alone is enough to give its id a directory entry, beside the one for id 1.
    EXPECT_EQ(empty->info->entries.size(), 2u);
}

TEST(LayoutAndSettings, FoundAndPatchedInPlace) {
    auto doc = numbered_frames(2);
    add_animation(*doc, 2, 10);
    auto layout = media_layout(doc.get(), MEDIA_ANIMATION);
    ASSERT_EQ(layout.size(), 16u);
    // The span points into the record itself, so a write through it must show up in the next
    // lookup.
    store_be16(layout.data() + 9, 2);   // two tracks
    EXPECT_EQ(load_be16(media_layout(doc.get(), MEDIA_ANIMATION).data() + 9), 2);
    auto timing = media_setting_find(doc.get(), 1, MEDIA_ANIMATION);
    ASSERT_EQ(timing.size(), 14u);
    EXPECT_EQ(load_be32(timing.data() + 6), 1000u);
    EXPECT_EQ(media_setting_find(doc.get(), 2, MEDIA_ANIMATION).size(), 8u);
    // A key that was not set, or an id without a layout, gives an empty span, so callers must
    // check before reading.
    EXPECT_TRUE(media_setting_find(doc.get(), 9, MEDIA_ANIMATION).empty());
    EXPECT_TRUE(media_layout(doc.get(), 1).empty());
    // An item whose length does not fit what it is given is refused.
    uint8_t bad[4] = {0, 3,     // setting_key 3
                      0, 40};   // setting_length 40, but the item is only these 4 bytes
    EXPECT_EQ(media_add_setting(doc.get(), 0x31, bad, MEDIA_ANIMATION), STATUS_MISSING);
}

TEST(Media, DeleteRemovesEveryRecordOfTheIdButNotItsHotlinks) {
    auto doc = sample_full_project();
    // Counted before the deletion, since the hotlink tables must outlive the media they belong to.
    size_t tables = doc->hotlink_tables.size();
    ASSERT_EQ(media_delete(doc.get(), MEDIA_ANIMATION), STATUS_OK);
    EXPECT_TRUE(doc->media.empty());
    EXPECT_EQ(doc->hotlink_tables.size(), tables);
    EXPECT_EQ(frame_total(doc.get(), MEDIA_ANIMATION), 0);
}

}   // namespace
