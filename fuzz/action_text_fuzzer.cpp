// Stored actions from arbitrary bytes: the bytes are an action table's data; every action found
// in it is unpacked and its text block decoded, and the block is also decoded as each action
// kind directly. No decoded text may pass the field size; replay a file with: action_text_fuzzer FILE
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "model/action_text.h"
#include "model/hotlinks.h"

static void check_decoded(uint8_t action, std::span<const uint8_t> block) {
    ActionText decoded = action_text_decode(action, block);
    if (decoded.text.size() > ACTION_TEXT_MAX || decoded.target_frame.size() > ACTION_TEXT_MAX) std::abort();
    if (decoded.text.size() + decoded.target_frame.size() > block.size()) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ActionTable table;
    table.data = std::vector<uint8_t>(data, data + size);
    for (int index = 0;; ++index) {
        auto view = action_get_at(&table, index);
        if (!view) break;
        check_decoded(action_view_code(*view), view->text);
    }
    for (uint8_t action : {ACTION_REPLACE_FILE, ACTION_PLAY_AUDIO, ACTION_LINK_HTML})
        check_decoded(action, {data, size});
    return 0;
}
