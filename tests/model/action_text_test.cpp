/*
 * Checks how an action's text and target frame turn into the byte block stored with the action,
 * and back. A table of hand-made blocks, whole and damaged, goes through action_text_decode alone,
 * and then the output of action_text_encode is fed to it for a round trip. The last two tests work
 * on a document through hotlink_create and action_replace, where a text too long for the 16-bit
 * lengths has to be refused with no half-made records left.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/action_text.h"
#include "model/document.h"
#include "model/hotlinks.h"

namespace {

std::vector<uint8_t> bytes_of(std::initializer_list<int> values) {
    return std::vector<uint8_t>(values.begin(), values.end());
}

// The block comes in by value and goes back extended, so calls nest: the inner one appends the
// target, the outer one the URL. With nul false the text runs to the very end of the block.
std::vector<uint8_t> with_string(std::vector<uint8_t> block, const std::string& text, bool nul = true) {
    block.insert(block.end(), text.begin(), text.end());
    if (nul) block.push_back(0);
    return block;
}

TEST(ActionText, DecodesStoredBlocksWithinTheirBounds) {
    const std::string long_url = "http://" + std::string(300, 'x');
    struct Case {
        const char* what;
        uint8_t action;
        std::vector<uint8_t> block;
        std::string text, target;
    };
    // A link block starts with a big-endian count of target bytes, NUL included: {0, 7} covers
    // "_blank" and its NUL. With {0, 3} before "topurl" the target is "top" and the URL begins
    // right after it, at "url". A count of 0x1234 reaches past the block, so the target ends at
    // its NUL and no URL is left.
    const Case cases[] = {
        {"link as the tool writes it", ACTION_LINK_HTML,
         with_string(with_string(bytes_of({0, 7}), "_blank"), "http://a.bc"), "http://a.bc", "_blank"},
        {"link without target", ACTION_LINK_HTML, with_string(bytes_of({0, 0}), "u"), "u", ""},
        {"target length past the block", ACTION_LINK_HTML, with_string(bytes_of({0x12, 0x34}), "main"), "", "main"},
        {"target without its NUL inside its length", ACTION_LINK_HTML, with_string(bytes_of({0, 3}), "topurl"), "url",
         "top"},
        {"URL without NUL", ACTION_LINK_HTML, with_string(bytes_of({0, 2, 'a', 0}), "http://q", false), "http://q",
         "a"},
        {"count cut short", ACTION_LINK_HTML, bytes_of({7}), "", ""},
        {"URL cut to the field size", ACTION_LINK_HTML, with_string(bytes_of({0, 0}), long_url),
         long_url.substr(0, 255), ""},
        {"file name", ACTION_REPLACE_FILE, with_string({}, "n.zpk"), "n.zpk", ""},
        {"file name without NUL", ACTION_PLAY_AUDIO, with_string({}, "wave.zpk", false), "wave.zpk", ""},
        {"empty name", ACTION_REPLACE_FILE, bytes_of({0}), "", ""},
        {"no block", ACTION_REPLACE_FILE, {}, "", ""},
        {"file name cut to the field size", ACTION_REPLACE_FILE, with_string({}, std::string(256, 'f'), false),
         std::string(255, 'f'), ""},
    };
    for (const Case& c : cases) {
        ActionText decoded = action_text_decode(c.action, c.block);
        EXPECT_EQ(decoded.text, c.text) << c.what;
        EXPECT_EQ(decoded.target_frame, c.target) << c.what;
    }
}

TEST(ActionText, DecodesWhatItEncodes) {
    struct Case {
        uint8_t action;
        const char* text;
        const char* target;
    };
    const Case cases[] = {{ACTION_LINK_HTML, "https://www.example.com/", "_self"},
                          {ACTION_LINK_HTML, "u", nullptr},
                          {ACTION_REPLACE_FILE, "another.zpk", nullptr},
                          {ACTION_PLAY_AUDIO, "wave.zpk", nullptr}};
    for (const Case& c : cases) {
        ActionText decoded = action_text_decode(c.action, action_text_encode(c.action, c.text, c.target));
        EXPECT_EQ(decoded.text, c.text);
        // A null target reads back as an empty string, so the expected value is mapped the same
        // way.
        EXPECT_EQ(decoded.target_frame, c.target ? c.target : "");
    }
}

TEST(ActionText, AnActionTooLongToStoreLeavesNoHotlinkBehind) {
    // action_length is 16 bits: this URL cannot be stored, so the hotlink must not be kept either.
    auto doc = document_new();
    uint32_t kept =
        hotlink_create(doc.get(), MEDIA_ANIMATION, ACTION_REPLACE_FILE, 0, 0, 1, 2, 30, 40, "a.zpk", nullptr);
    const std::string huge(70000, 'u');
    EXPECT_EQ(hotlink_create(doc.get(), MEDIA_ANIMATION, ACTION_LINK_HTML, 1, 1, 1, 2, 30, 40, huge.c_str(), "_blank"),
              0u);
    HotlinkTable* table = hotlink_table_find(doc.get(), MEDIA_ANIMATION);
    ASSERT_TRUE(table);
    EXPECT_EQ(table_count(table->image), 1);
    // The refused hotlink used up no id, and the single action table counted next belongs to the
    // kept hotlink.
    EXPECT_EQ(hotlink_next_id(doc.get()), kept + 1);
    EXPECT_EQ(doc->action_tables.size(), 1u);

    // The largest text that fits is stored whole.
    const std::string largest(UINT16_MAX - action_field::text_block - 1, 'f');
    // The subtracted 1 leaves room for the NUL, which text_length counts along with the
    // characters.
    uint32_t id =
        hotlink_create(doc.get(), MEDIA_ANIMATION, ACTION_REPLACE_FILE, 2, 2, 1, 2, 30, 40, largest.c_str(), nullptr);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(action_get(action_table_find(doc.get(), id), id)->text_length, UINT16_MAX - action_field::text_block);
}

TEST(ActionText, ReplaceReportsTheStoresStatus) {
    auto doc = document_new();
    uint32_t id = hotlink_create(doc.get(), MEDIA_ANIMATION, ACTION_REPLACE_FILE, 0, 0, 1, 2, 30, 40, "a.zpk", nullptr);
    EXPECT_EQ(action_replace(doc.get(), id, ACTION_LINK_HTML, std::string(70000, 'u').c_str(), "_blank"),
              STATUS_MISSING);
    // After the refusal the same hotlink still accepts a text that fits.
    EXPECT_EQ(action_replace(doc.get(), id, ACTION_LINK_HTML, "http://a/", "_blank"), STATUS_OK);
    auto action = action_get(action_table_find(doc.get(), id), id);
    ASSERT_TRUE(action);
    EXPECT_EQ(action_text_decode(ACTION_LINK_HTML, action->text).text, "http://a/");
}

}   // namespace
