/*
 * Checks how a hotlink's action is read from its stored bytes, built from plain values and written
 * back. The reading cases assemble an item byte by byte, put it in place of the action of a newly
 * created hotlink and read it through hotlink_action_read, so malformed items can be tried as
 * well. The remaining tests go through the editing calls and look at both the returned status and
 * the document's action tables, since a wrong write can show up as an extra table.
 */
#include <gtest/gtest.h>

#include <string>

#include "hotlink/hotlink_action.h"
#include "hotlink/hotlink_edit.h"
#include "model/document.h"

namespace {

// One stored action item for hotlink 1, head written field by field.
std::vector<uint8_t> action_item(uint8_t reserved, uint8_t code, uint16_t flags, std::vector<uint8_t> text,
                                 size_t extra_block = 0) {
    // With an extra block the item is the head plus that block and has no text length field;
    // otherwise it runs up to where the text begins.
    std::vector<uint8_t> item(extra_block ? action_field::head_bytes + extra_block : action_field::text_block);
    item[action_field::reserved] = reserved;
    item[action_field::action] = code;
    store_be16(item.data() + action_field::flags, flags);
    // Has to match the id of the hotlink that with_stored_action creates, which it expects to be
    // 1.
    store_be32(item.data() + action_field::hotlink_id, 1);
    // With flags 0x40 the 20-byte block sits where the text length would be; it is filled with 0x41.
    std::fill(item.begin() + action_field::head_bytes, item.end(), uint8_t{0x41});
    if (!extra_block) store_be16(item.data() + action_field::text_length, static_cast<uint16_t>(text.size()));
    item.insert(item.end(), text.begin(), text.end());
    // Written last because it covers the whole item, text included, while the text length above
    // counts the text alone.
    store_be16(item.data() + action_field::length, static_cast<uint16_t>(item.size()));
    return item;
}

// Puts the head bytes first and ends each part with a NUL. In the link case the head {0, 7} is the
// target's length, big-endian: "_blank" has 6 characters and its NUL makes 7.
std::vector<uint8_t> text_of(std::initializer_list<std::string> parts, std::vector<uint8_t> head = {}) {
    for (const std::string& part : parts) {
        head.insert(head.end(), part.begin(), part.end());
        head.push_back(0);
    }
    return head;
}

// A document whose hotlink 1 carries exactly the given action item.
std::unique_ptr<Document> with_stored_action(const std::vector<uint8_t>& item) {
    auto doc = document_new();
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(hotlink_create(doc.get(), MEDIA_ANIMATION, ACTION_REPLACE_FILE, 0, 0, 0, 0, 100, 100, "x", nullptr), 1u);
    // Replaces the bytes of the action just created, so the hotlink itself stays valid and only
    // its action is under test.
    doc->action_tables[0]->data = item;
    return doc;
}

TEST(HotlinkAction, ReadsStoredActions) {
    struct Case {
        const char* what;
        std::vector<uint8_t> item;
        bool readable;
        uint8_t code;
        std::string text, target;
    };
    const Case cases[] = {
        {"link as the tool writes it",
         action_item(0, ACTION_LINK_HTML, 0x80, text_of({"_blank", "https://www.example.com/"}, {0, 7})), true,
         ACTION_LINK_HTML, "https://www.example.com/", "_blank"},
        {"target length past the block", action_item(0, ACTION_LINK_HTML, 0x80, text_of({"_top"}, {0x7F, 0xFF})), true,
         ACTION_LINK_HTML, "", "_top"},
        {"no NUL anywhere", action_item(0, ACTION_REPLACE_FILE, 0x80, {'n', 'e', 'x', 't'}), true, ACTION_REPLACE_FILE,
         "next", ""},
        {"reserved byte set", action_item(1, ACTION_REPLACE_FILE, 0x80, text_of({"next.zpk"})), false, 0, "", ""},
        {"flags 0x40: block, text not read", action_item(0, ACTION_LINK_HTML, 0xC0, {}, action_field::block_bytes),
         true, ACTION_LINK_HTML, "", ""},
        {"empty name", action_item(0, ACTION_PLAY_AUDIO, 0x80, {0}), true, ACTION_PLAY_AUDIO, "", ""},
    };
    for (const Case& c : cases) {
        auto doc = with_stored_action(c.item);
        // Filled with values no case expects, so a field that was not written shows up, and an
        // unreadable item can be seen to leave the text alone.
        HotlinkAction read{9, "untouched", "untouched"};
        EXPECT_EQ(hotlink_action_read(doc.get(), 1, &read), c.readable) << c.what;
        if (!c.readable) {
            EXPECT_EQ(read.text, "untouched") << c.what;
            continue;
        }
        EXPECT_EQ(read.code, c.code) << c.what;
        EXPECT_EQ(read.text, c.text) << c.what;
        EXPECT_EQ(read.target_frame, c.target) << c.what;
    }
}

TEST(HotlinkAction, NoActionReadsAsNone) {
    auto doc = document_new();
    HotlinkAction read;
    EXPECT_FALSE(hotlink_action_read(doc.get(), 1, &read));
}

TEST(HotlinkAction, BuiltFromPlainValues) {
    HotlinkAction url = hotlink_action_url("https://www.example.com/", "");
    EXPECT_EQ(url.code, ACTION_LINK_HTML);
    // The empty target is already replaced when the action is built; the hand-built action at the
    // end of this test gets the same default only when its target is asked for.
    EXPECT_EQ(url.target_frame, "_blank");
    EXPECT_STREQ(hotlink_action_target(url), "_blank");
    EXPECT_EQ(hotlink_action_url("u", "main").target_frame, "main");

    HotlinkAction file = hotlink_action_file("another.zpk");
    EXPECT_EQ(file.code, ACTION_REPLACE_FILE);
    EXPECT_EQ(hotlink_action_target(file), nullptr);   // a file action stores no target
    // A hand-built link action with an empty target is still stored with "_blank".
    EXPECT_STREQ(hotlink_action_target(HotlinkAction{ACTION_LINK_HTML, "u", ""}), "_blank");
}

TEST(HotlinkAction, SetStoresAndReadsBack) {
    auto doc = document_new();
    uint32_t id = hotlink_create_at(doc.get(), {0, {10, 20, 300, 400}}, hotlink_action_file("a.zpk"));
    ASSERT_EQ(hotlink_action_set(doc.get(), id, HotlinkAction{ACTION_LINK_HTML, "https://www.example.com/", ""}),
              STATUS_OK);
    HotlinkAction read;
    ASSERT_TRUE(hotlink_action_read(doc.get(), id, &read));
    EXPECT_EQ(read.code, ACTION_LINK_HTML);
    EXPECT_EQ(read.text, "https://www.example.com/");
    EXPECT_EQ(read.target_frame, "_blank");
    // The hotlink was created with a file action, so a single table means that the link replaced
    // it and was not added beside it.
    EXPECT_EQ(doc->action_tables.size(), 1u);
}

TEST(HotlinkAction, SetOnAGoneHotlinkWritesNoOrphan) {
    // Properties opened on a hotlink that was deleted meanwhile: OK must not store an action.
    auto doc = document_new();
    uint32_t id = hotlink_create_at(doc.get(), {0, {10, 20, 300, 400}}, hotlink_action_file("a.zpk"));
    // A second hotlink keeps one action in the document, so the count below tells an added orphan
    // (2) from a lost neighbour (0).
    uint32_t other = hotlink_create_at(doc.get(), {1, {10, 20, 300, 400}}, hotlink_action_file("b.zpk"));
    ASSERT_EQ(hotlink_delete_by_id(doc.get(), id), STATUS_OK);
    EXPECT_EQ(hotlink_action_set(doc.get(), id, hotlink_action_url("u", "")), STATUS_MISSING);
    EXPECT_EQ(action_table_find(doc.get(), id), nullptr);
    EXPECT_EQ(doc->action_tables.size(), 1u);   // only the other hotlink's action
    EXPECT_NE(action_table_find(doc.get(), other), nullptr);
}

}   // namespace
