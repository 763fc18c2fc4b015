/*
 * Checks how an animation's layout and settings are kept as byte blocks in the document's media
 * records. Each test stores values with layout_store or settings_store, or plants a short block by
 * hand, then compares the raw bytes and what layout_of and settings_of read back. The rule
 * throughout is that a stored block or item keeps its length: fields beyond its end read as
 * defaults and are not written.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/animation_settings.h"
#include "model/document.h"
#include "model/media.h"

namespace {

std::vector<uint8_t> layout_bytes(const Document* doc) {
    std::span<const uint8_t> block = media_layout(doc, MEDIA_ANIMATION);
    return {block.begin(), block.end()};
}

TEST(AnimationLayout, NewBlockHasEveryFieldAndTheThreeZeroBytes) {
    auto doc = document_new();
    ASSERT_EQ(layout_store(doc.get(), MEDIA_ANIMATION, {7, LAYOUT_FIXED_TRACKS, 3, 2, 1}), STATUS_OK);
    // One marker byte, the image count in four big-endian bytes, then two bytes each for the mode,
    // columns, tracks and the last value given, and three zeros: 1 + 4 + 4 * 2 + 3 = 16 bytes.
    const std::vector<uint8_t> expected = {1, 0, 0, 0, 7, 0, 2, 0, 3, 0, 2, 0, 1, 0, 0, 0};
    EXPECT_EQ(layout_bytes(doc.get()), expected);
    const AnimationLayout read = layout_of(doc.get(), MEDIA_ANIMATION);
    EXPECT_EQ(read.image_count, 7u);
    EXPECT_EQ(read.mode, LAYOUT_FIXED_TRACKS);
    EXPECT_EQ(read.columns, 3);
    EXPECT_EQ(read.tracks, 2);
}

TEST(AnimationLayout, ShortBlockIsReadAndPatchedOnlyWhereItReaches) {
    // A foreign block of 8 bytes: marker, image count 5, mode 2, then one byte of columns.
    auto doc = document_new();
    const std::vector<uint8_t> short_block = {1, 0, 0, 0, 5, 0, 2, 0x44};
    ASSERT_EQ(media_add_layout(doc.get(), MEDIA_JPEG_FRAMES, short_block, MEDIA_ANIMATION), STATUS_OK);
    AnimationLayout layout = layout_of(doc.get(), MEDIA_ANIMATION);
    EXPECT_EQ(layout.image_count, 5u);
    EXPECT_EQ(layout.mode, 2);
    EXPECT_EQ(layout.columns, 0) << "a half-covered field reads as its default";
    EXPECT_EQ(layout.tracks, 0);

    layout.image_count = 9;
    layout.columns = 0x1234;
    ASSERT_EQ(layout_store(doc.get(), MEDIA_ANIMATION, layout), STATUS_OK);
    // Only the count changes. The columns need two bytes and the block holds one of them, so 0x44
    // stays instead of becoming 0x12.
    const std::vector<uint8_t> patched = {1, 0, 0, 0, 9, 0, 2, 0x44};
    EXPECT_EQ(layout_bytes(doc.get()), patched);
    size_t layouts = 0;
    for (const auto& record : doc->media) layouts += media_subtype(*record) == SUBTYPE_LAYOUT;
    EXPECT_EQ(layouts, 1u) << "a short block is patched, never joined by a second one";
}

TEST(AnimationSettings, DefaultsThenStoredItemsInKeyOrder) {
    auto doc = document_new();
    const AnimationSettings defaults = settings_of(doc.get(), MEDIA_ANIMATION);
    EXPECT_EQ(defaults.startup, STARTUP_LOOP);
    EXPECT_EQ(defaults.interval_ms, 1000u);
    EXPECT_EQ(defaults.zoom_factor, 1500u);

    AnimationSettings chosen;
    chosen.wrap_tracks = 1;
    chosen.interval_ms = 250;
    chosen.zoom_factor = 2250;
    ASSERT_EQ(settings_store(doc.get(), MEDIA_ANIMATION, chosen), STATUS_OK);
    const MediaRecord* record = media_find(doc.get(), SUBTYPE_SETTINGS, MEDIA_ANIMATION);
    ASSERT_NE(record, nullptr);
    // Each item opens with a two-byte key and a two-byte length that counts this head too: 8 is 4
    // + 4 bytes of value. Item 1 holds the startup in two bytes, the interval in four and four
    // more kept bytes, 14 in all. 2250 is 0x08CA.
    const std::vector<uint8_t> expected = {0, 0, 0, 8,  0, 1, 0,    0,                         // key 0: wrap
                                           0, 1, 0, 14, 0, 2, 0,    0,   0, 250, 0, 0, 0, 0,   // key 1
                                           0, 2, 0, 8,  0, 0, 0x08, 0xCA};                     // key 2: 2250
    EXPECT_EQ(record->data, expected);
    const AnimationSettings read = settings_of(doc.get(), MEDIA_ANIMATION);
    EXPECT_EQ(read.wrap_tracks, 1);
    EXPECT_EQ(read.interval_ms, 250u);
    EXPECT_EQ(read.zoom_factor, 2250u);
}

TEST(AnimationSettings, ShortItemKeepsItsLengthAndReadsDefaultsPastItsEnd) {
    // Item 1 claims 4 bytes (its head only): no startup, interval or kept value stored.
    auto doc = document_new();
    const std::vector<uint8_t> head_only = {0, 1, 0, 4};
    ASSERT_EQ(media_add_setting(doc.get(), MEDIA_JPEG_FRAMES, head_only, MEDIA_ANIMATION), STATUS_OK);
    AnimationSettings settings = settings_of(doc.get(), MEDIA_ANIMATION);
    EXPECT_EQ(settings.interval_ms, 1000u);
    settings.interval_ms = 42;
    ASSERT_EQ(settings_store(doc.get(), MEDIA_ANIMATION, settings), STATUS_OK);
    const MediaRecord* record = media_find(doc.get(), SUBTYPE_SETTINGS, MEDIA_ANIMATION);
    ASSERT_NE(record, nullptr);
    // The interval of 42 has no room in item 1 and is not stored. The missing items go after it,
    // so the record then no longer runs in key order.
    EXPECT_EQ(record->data.size(), 4u + 8 + 8) << "the short item stays; items 0 and 2 are added";
    EXPECT_EQ(std::vector<uint8_t>(record->data.begin(), record->data.begin() + 4), head_only);
}

TEST(AnimationLayout, GridTracksStayWithinOneAndTheFrameCount) {
    struct Case {
        uint32_t stored, frames, tracks;
    };
    // The stored number is held between 1 and the frame count: 50 tracks for 12 frames become 12.
    // With no frames the lower bound wins, so 4 of 0 gives 1.
    for (const Case& c : {Case{0, 12, 1}, Case{3, 12, 3}, Case{50, 12, 12}, Case{0, 0, 1}, Case{4, 0, 1}})
        EXPECT_EQ(grid_tracks(c.stored, c.frames), c.tracks) << c.stored << " of " << c.frames;
}

}   // namespace
