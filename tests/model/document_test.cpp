/*
 * Checks the document's file information record, its directory of media entries, and copying a
 * whole document. Most tests change a document through the info_ and media_ functions and then
 * read the big-endian fields straight from the record's bytes, so sizes, lengths and counts are
 * checked as they are stored. The author and clone tests also save the document, since the stored
 * lengths must agree with the texts for a load to find them again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/document.h"
#include "model/media.h"
#include "model/project_file.h"
#include "sample_projects.h"

namespace {

const uint8_t* info_image(const Document& doc) { return doc.info->image.data(); }
uint16_t title_length(const Document& doc) { return load_be16(info_image(doc) + info_field::title_length); }
uint32_t text_size(const Document& doc) { return load_be32(info_image(doc) + info_field::text_size); }

// The last check loads from an odd offset: bytes 1 and 2 of 01 02 03 04 give 0x0203, so a value
// need not be aligned.
TEST(ByteOrder, SwapsBothWaysAndStoresBigEndian) {
    EXPECT_EQ(swap16(0x1234), 0x3412);
    EXPECT_EQ(swap32(0x12345678u), 0x78563412u);
    uint8_t bytes[4];
    store_be32(bytes, 0x01020304);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[3], 4);
    EXPECT_EQ(load_be16(bytes + 1), 0x0203);
}

TEST(Document, NewHasDefaultInfoTitledUntitled) {
    auto doc = document_new();
    EXPECT_EQ(info_text(*doc->info, TEXT_TITLE), "untitled");
    // The text size starts at 24 even without texts, and "untitled" adds 8 characters and a NUL:
    // 24 + 9 = 33. The record is 16 bytes larger than that, 49.
    EXPECT_EQ(text_size(*doc), 33u);
    EXPECT_EQ(record_size(doc->info->image), 49u);
    EXPECT_EQ(load_be16(info_image(*doc) + info_field::applet_width), 320);
    EXPECT_EQ(load_be16(info_image(*doc) + info_field::applet_height), 200);
    EXPECT_EQ(record_sequence(doc->info->image), SEQUENCE_UNSET);
    // Freeing takes over the document, hence the move; a null one is reported, not ignored.
    EXPECT_EQ(document_free(std::move(doc)), STATUS_OK);
    EXPECT_EQ(document_free(nullptr), STATUS_MISSING);
}

TEST(Document, SetTextsReplacesEveryText) {
    auto doc = document_new();
    ASSERT_EQ(info_set_texts(doc.get(), "T", "Ann", "C", "D"), STATUS_OK);
    // Every text counts with its NUL: "T" takes 2 bytes, "Ann" 4, "C" and "D" 2 each, 34 with the
    // fixed 24.
    EXPECT_EQ(text_size(*doc), 24u + 2 + 4 + 2 + 2);
    // Only a title: the others become absent.
    info_set_texts(doc.get(), "Title", nullptr, nullptr, nullptr);
    EXPECT_EQ(info_text(*doc->info, TEXT_AUTHOR), "");
    EXPECT_EQ(info_image(*doc)[info_field::author_length], 0);
    EXPECT_EQ(load_be16(info_image(*doc) + info_field::description_length), 0);
    EXPECT_EQ(text_size(*doc), 24u + 6);
    // An empty title is absent and not counted.
    info_set_texts(doc.get(), "", nullptr, nullptr, nullptr);
    EXPECT_EQ(title_length(*doc), 0);
    EXPECT_EQ(text_size(*doc), 24u);
    EXPECT_EQ(record_size(doc->info->image), 40u);
}

TEST(Document, AuthorLengthIsCutAt254Characters) {
    struct Case {
        size_t chars;
        uint8_t length_field;
        size_t stored_chars;
    };
    // The author's length is a single byte that includes the NUL, so 255 stands for 254
    // characters. An author of 255 characters would need 256, which does not fit, and is cut to
    // 254.
    for (Case c : {Case{253, 254, 253}, Case{254, 255, 254}, Case{255, 255, 254}, Case{400, 255, 254}}) {
        auto doc = document_new();
        std::string author(c.chars, 'a');
        info_set_texts(doc.get(), "t", author.c_str(), nullptr, nullptr);
        EXPECT_EQ(info_image(*doc)[info_field::author_length], c.length_field) << c.chars;
        EXPECT_EQ(info_text(*doc->info, TEXT_AUTHOR).size(), c.stored_chars) << c.chars;
        // What is stored survives a save and a load.
        std::vector<uint8_t> saved;
        ASSERT_EQ(project_save_bytes(doc.get(), saved), STATUS_OK);
        auto loaded = project_load_bytes(saved);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(info_text(*loaded->info, TEXT_AUTHOR), std::string(c.stored_chars, 'a')) << c.chars;
    }
}

TEST(Document, AppletSizeAndTransitionFlag) {
    auto doc = document_new();
    info_set_applet_size(doc.get(), 640, 480);
    info_set_automatic_transition(doc.get(), true);
    EXPECT_EQ(load_be16(info_image(*doc) + info_field::applet_width), 640);
    // The whole flags word is compared, so setting the transition must not switch on other bits.
    EXPECT_EQ(load_be32(info_image(*doc) + info_field::flags), INFO_AUTOMATIC_TRANSITION);
    info_set_automatic_transition(doc.get(), false);
    EXPECT_EQ(load_be32(info_image(*doc) + info_field::flags), 0u);
    EXPECT_EQ(info_set_applet_size(nullptr, 1, 1), STATUS_MISSING);
}

// A Document made any other way than document_new (the undo history makes them bare) still has
// the default file information, without a title, and every operation works on it.
TEST(Document, BareDocumentHasDefaultFileInformation) {
    Document bare;
    ASSERT_TRUE(bare.info);
    EXPECT_EQ(record_size(bare.info->image), 40u);
    EXPECT_EQ(load_be32(info_image(bare) + info_field::text_size), 24u);
    EXPECT_EQ(load_be16(info_image(bare) + info_field::version), 10);
    EXPECT_EQ(load_be16(info_image(bare) + info_field::applet_width), 320);
    uint8_t frame[4] = {};
    EXPECT_EQ(media_add_image(&bare, 0x31, nullptr, frame, 4, MEDIA_ANIMATION, 0), STATUS_OK);
    EXPECT_EQ(bare.info->entries.size(), 1u);
    EXPECT_EQ(media_delete(&bare, MEDIA_ANIMATION), STATUS_OK);
    EXPECT_TRUE(bare.info->entries.empty());
    std::vector<uint8_t> bytes;
    EXPECT_EQ(project_save_bytes(&bare, bytes), STATUS_OK);
    // Deleting the only media also removed its directory entry, so the file is again just the bare
    // 40-byte information record.
    EXPECT_EQ(bytes.size(), 40u);
}

TEST(Directory, EnsureKeepsOneEntryAndPruneDropsOrphans) {
    auto doc = document_new();
    media_entry_ensure(doc.get(), MEDIA_ANIMATION, 0x31);
    // An id that already has an entry keeps it as it is: the type stays 0x31 and 0x30 is ignored.
    media_entry_ensure(doc.get(), MEDIA_ANIMATION, 0x30);
    ASSERT_EQ(doc->info->entries.size(), 1u);
    EXPECT_EQ(doc->info->entries[0].image[entry_field::media_type], 0x31);
    EXPECT_EQ(load_be32(doc->info->entries[0].image.data() + entry_field::first_sequence), SEQUENCE_UNSET);
    // Each directory entry makes the record 24 bytes longer.
    EXPECT_EQ(record_size(doc->info->image), 49u + 24);

    // Two orphans in a row and a kept entry between: both orphans go.
    media_entry_ensure(doc.get(), 1, 0x31);
    media_entry_ensure(doc.get(), 2, 0x31);
    // Only id 2 gets an image. The entries for MEDIA_ANIMATION and id 1 stand next to each other
    // without media, so a prune that stepped on after removing one would miss the other.
    auto frame = fake_jpeg(10);
    media_add_image(doc.get(), 0x31, nullptr, frame.data(), frame.size(), 2, 0);
    media_entries_prune(doc.get());
    ASSERT_EQ(doc->info->entries.size(), 1u);
    EXPECT_EQ(entry_media_id(doc->info->entries[0]), 2);
    EXPECT_EQ(doc->info->image[info_field::entry_count], 1);
    EXPECT_EQ(record_size(doc->info->image), 49u + 24);
}

TEST(Document, CloneIsDeepAndSavesToTheSameBytes) {
    auto doc = sample_full_project();
    auto copy = document_clone(doc.get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(document_clone(nullptr), nullptr);
    auto dir = testing::TempDir();
    ASSERT_EQ(project_save(doc.get(), (dir + "/a.zpk").c_str()), STATUS_OK);
    ASSERT_EQ(project_save(copy.get(), (dir + "/b.zpk").c_str()), STATUS_OK);
    // Equal files show that the copy carries over everything that is saved. The deletion after
    // this shows that the two share no frame list that an edit could change for both.
    EXPECT_EQ(read_file_bytes(dir + "/a.zpk"), read_file_bytes(dir + "/b.zpk"));
    // Changing the copy leaves the original alone.
    frame_delete(copy.get(), MEDIA_ANIMATION, 0);
    EXPECT_EQ(frame_total(doc.get(), MEDIA_ANIMATION), 3);
    EXPECT_EQ(frame_total(copy.get(), MEDIA_ANIMATION), 2);
}

}   // namespace
