#pragma once
// A hotlink's action as plain values, as the properties dialog and `zpk hotlink` handle it.
#include <cstdint>
#include <string>

#include "model/action_text.h"
#include "model/hotlinks.h"
#include "model/records.h"

// The target frame that opens a new page: stored when the target is left empty.
inline constexpr const char* HOTLINK_NEW_PAGE = "_blank";

struct HotlinkAction {
    uint8_t code = ACTION_REPLACE_FILE;
    std::string text;           // file name, or URL for link to HTML
    std::string target_frame;   // link to HTML only
};

// Replace the shown file by another project file.
HotlinkAction hotlink_action_file(std::string file);
// Open a web page in a target frame; an empty target becomes HOTLINK_NEW_PAGE.
HotlinkAction hotlink_action_url(std::string url, std::string target_frame);

// The hotlink's action, when it has one whose reserved first byte is 0 (any other value marks a
// form this tool does not read); false leaves `action` alone.
bool hotlink_action_read(const Document* doc, uint32_t hotlink_id, HotlinkAction* action);

// Makes `action` the hotlink's only action. STATUS_MISSING when the animation holds no hotlink
// with that id: an action for a deleted hotlink would be an orphan. Otherwise the store's status.
int hotlink_action_set(Document* doc, uint32_t hotlink_id, const HotlinkAction& action);

// The target frame handed to the model for the action: only link to HTML carries one, and an
// empty one is stored as HOTLINK_NEW_PAGE.
const char* hotlink_action_target(const HotlinkAction& action);
