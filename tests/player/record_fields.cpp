// Prints the project file's field offsets, kinds and codes that the player reads, from the model's
// own constants, one "group.name value" per line under the names of the player's table
// (player/src/fields.js). record_fields_test.js compares the two.
#include <cstdio>

#include "model/hotlinks.h"
#include "model/records.h"

namespace {

// One line of output: the name the player's table uses and the value the model gives it. Both
// members are plain, so the whole table can be built at compile time.
struct Field {
    // The name is printed as it stands and is what ties a row to the player's table, so a renamed
    // entry has to change on both sides. It must not contain a space, because a space separates it
    // from the value.
    const char* name;
    // Offsets, sizes, kinds and flags of different integer types all become unsigned here, which
    // is what the %u in main expects. The braces of the table allow no narrowing, so a negative
    // constant would not compile.
    unsigned value;
};

// The values come from the model's constants, so a changed offset shows up in the output after a
// rebuild, with no edit here. A field the player starts to read needs a new row, or its value is
// not printed for the comparison. The group before the dot keeps equal names apart, as in
// "info.flags" and "entry.flags". The rows are printed in this order.
constexpr Field FIELDS[] = {
    {"record.kind", record_field::kind},
    {"record.size", record_field::size},
    {"record.head", record_field::header_bytes},
    {"kind.info", KIND_FILE_INFO},
    {"kind.media", KIND_MEDIA},
    {"kind.actions", KIND_ACTION_TABLE},
    {"kind.hotlinks", KIND_HOTLINK_TABLE},
    {"kind.thumb", KIND_THUMBNAIL},
    {"info.version", info_field::version},
    {"info.flags", info_field::flags},
    {"info.width", info_field::applet_width},
    {"info.height", info_field::applet_height},
    {"info.entryCount", info_field::entry_count},
    {"info.authorLength", info_field::author_length},
    {"info.titleLength", info_field::title_length},
    {"info.copyrightLength", info_field::copyright_length},
    {"info.descriptionLength", info_field::description_length},
    {"info.fileLength", info_field::file_length},
    {"info.head", info_field::image_bytes},
    {"info.automatic", INFO_AUTOMATIC_TRANSITION},
    {"entry.flags", entry_field::flags},
    {"entry.head", entry_field::short_bytes},
    {"entry.named", entry_field::named_bytes},
    {"entry.hasName", entry_field::has_name},
    {"thumb.type", thumbnail_field::image_type},
    {"thumb.effects", thumbnail_field::effect_flags},
    {"thumb.delayCode", thumbnail_field::delay_code},
    {"thumb.frames", thumbnail_field::frame_count},
    {"thumb.dataLength", thumbnail_field::data_length},
    {"thumb.head", thumbnail_field::image_bytes},
    {"thumb.scrolls", EFFECT_AUTO_SCROLL},
    {"thumb.snaps", EFFECT_SNAP},
    {"thumb.loops", EFFECT_LOOP},
    {"media.type", media_field::media_type},
    {"media.id", media_field::media_id},
    {"media.subtype", media_field::subtype},
    {"media.head", media_field::image_bytes},
    {"media.animation", MEDIA_ANIMATION},
    // Both frame-list types share this high nibble, which is what the player tests.
    {"media.frameList", MEDIA_GIF_FRAMES},
    {"media.data", SUBTYPE_DATA},
    {"media.layout", SUBTYPE_LAYOUT},
    {"media.settings", SUBTYPE_SETTINGS},
    {"frame.length", frame_field::length},
    {"frame.head", FRAME_HEAD_BYTES},
    {"layout.imageCount", layout_field::image_count},
    {"layout.tracks", layout_field::tracks},
    {"setting.key", setting_field::key},
    {"setting.length", setting_field::length},
    {"setting.head", SETTING_HEAD_BYTES},
    {"setting.wrap", SETTING_WRAP},
    {"setting.playback", SETTING_PLAYBACK},
    {"setting.zoom", SETTING_ZOOM},
    {"wrap.columns", wrap_setting::wrap_columns},
    {"wrap.tracks", wrap_setting::wrap_tracks},
    {"playback.startup", playback_setting::startup},
    {"playback.interval", playback_setting::interval_ms},
    {"zoom.factor", zoom_setting::factor},
    {"table.mediaId", table_field::media_id},
    {"hotlink.elementCount", hotlink_field::element_count},
    {"hotlink.length", hotlink_field::length},
    {"hotlink.id", hotlink_field::id},
    {"hotlink.head", hotlink_field::head_bytes},
    {"hotlink.element", hotlink_field::element_bytes},
    {"element.type", element_field::type},
    {"element.first", element_field::first_frame},
    {"element.last", element_field::last_frame},
    {"element.left", element_field::left},
    {"element.top", element_field::top},
    {"element.right", element_field::right},
    {"element.bottom", element_field::bottom},
    {"element.rectangle", ELEMENT_RECTANGLE_BIT},
    {"action.reserved", action_field::reserved},
    {"action.code", action_field::action},
    {"action.flags", action_field::flags},
    {"action.length", action_field::length},
    {"action.hotlinkId", action_field::hotlink_id},
    {"action.textLength", action_field::text_length},
    {"action.text", action_field::text_block},
    {"action.head", action_field::head_bytes},
    {"action.hasBlock", ACTION_HAS_BLOCK},
    {"action.hasElements", ACTION_HAS_ELEMENTS},
    {"action.replaceFile", ACTION_REPLACE_FILE},
    {"action.playAudio", ACTION_PLAY_AUDIO},
    {"action.linkHtml", ACTION_LINK_HTML},
};

}   // namespace

// Takes no arguments and reads no file: the output depends only on the constants it was built
// with, so it must be rebuilt when the model's headers change.
int main() {
    // The loop covers the whole array, so a new row needs no count to be updated. A row named
    // "a.b" with the value 7 would print as "a.b 7", in decimal whatever notation the constant is
    // written in.
    for (const Field& field : FIELDS) std::printf("%s %u\n", field.name, field.value);
    // The status does not say whether the values match the player's; that shows only when the
    // printed lines are compared.
    return 0;
}
