/*
 * Builds a nested Report of named values from a loaded Document, mostly by reading fields at fixed
 * offsets in the records' stored bytes. describe_project at the end is the entry point and joins
 * the sections for the file record, thumbnail, media records and hotlink tables. For media, the
 * subtype decides whether the data is read as frames, a single image, a layout or settings.
 * Hotlinks are joined with their actions by id. The helpers share no state: each returns its own
 * Report, which the caller moves or adds into a larger one.
 */
#include "cli/describe_project.h"

#include <string>

#include "cli/image_format.h"
#include "model/action_text.h"
#include "model/animation_settings.h"
#include "model/document.h"
#include "model/hotlinks.h"
#include "model/item_walk.h"
#include "model/media.h"

namespace {

using Bytes = std::span<const uint8_t>;

// digits is a minimum width filled with zeros, not a limit: hex(0xA) gives 0x0A, while hex(0x1A2)
// still gives 0x1A2. The longest result for a 32-bit value, 0x and eight digits, fits the buffer.
std::string hex(unsigned value, int digits = 2) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

// Names come out in the order of the given list. A set bit that has no name there is skipped,
// which is why callers also report the raw value in hex. With no bits set the result is an empty
// list.
Report flag_names(uint32_t flags, std::initializer_list<std::pair<uint32_t, const char*>> names) {
    Report list = Report::list();
    for (auto [bit, name] : names)
        if (flags & bit) list.push(Report{Report::TEXT, name, {}});
    return list;
}

// Numbers are loaded byte by byte order from the stored image, while the four texts go through
// info_text. The flags word is used three times: raw, as names, and for the transition, where a
// clear bit means on mouse click.
Report describe_info(const FileInfo& info) {
    const uint8_t* image = info.image.data();
    uint32_t flags = load_be32(image + info_field::flags);
    Report report;
    report.add("title", info_text(info, TEXT_TITLE))
        .add("author", info_text(info, TEXT_AUTHOR))
        .add("copyright", info_text(info, TEXT_COPYRIGHT))
        .add("description", info_text(info, TEXT_DESCRIPTION))
        .add("applet_width", load_be16(image + info_field::applet_width))
        .add("applet_height", load_be16(image + info_field::applet_height))
        .add("flags", hex(flags, 8))
        .add("flag_names", flag_names(flags, {{INFO_AUTOMATIC_TRANSITION, "automatic transition"},
                                              {INFO_HAS_ACTIONS, "has actions"},
                                              {INFO_HAS_THUMBNAIL, "has thumbnail"},
                                              {INFO_HAS_MEDIA, "has media"}}))
        .add("transition", flags & INFO_AUTOMATIC_TRANSITION ? "automatic" : "on mouse click")
        .add("version", load_be16(image + info_field::version))
        .add("record_size", record_size(info.image))
        .add("text_size", load_be32(image + info_field::text_size))
        .add("file_length", load_be32(image + info_field::file_length));
    // One item per directory entry, in stored order. The values are reported as they stand,
    // without being compared with the media records that describe_project lists separately.
    Report entries = Report::list();
    for (const auto& entry : info.entries) {
        const uint8_t* e = entry.image.data();
        Report item;
        item.add("media_id", hex(e[entry_field::media_id]))
            .add("media_type", hex(e[entry_field::media_type]))
            .add("entry_size", load_be32(e + entry_field::entry_size))
            .add("first_sequence", load_be32(e + entry_field::first_sequence))
            .add("first_offset", load_be32(e + entry_field::first_offset));
        // Only an entry of exactly the named size has its name field read; for other sizes the
        // report simply has no name.
        if (entry_bytes(entry) == entry_field::named_bytes) {
            const char* name = reinterpret_cast<const char*>(e + entry_field::name);
            // The length is capped at 64 bytes, so a name that fills its field without a closing
            // zero does not lead the read onwards.
            item.add("name", std::string(name, strnlen(name, 64)));
        }
        entries.push(std::move(item));
    }
    report.add("directory", std::move(entries));
    return report;
}

// Any value besides the three listed ends up as "GIF or other", so describe_thumbnail puts the raw
// byte in front of the name.
const char* thumbnail_type_name(uint8_t type) {
    switch (type) {
    case THUMB_NONE: return "none";
    case THUMB_JPEG: return "JPEG";
    case THUMB_BMP: return "BMP";
    default: return "GIF or other";
    }
}

// image_type is what the record claims and format is what the image bytes show, so the two can
// differ and both are reported. EFFECT_LOOP is left out of the effect names because it chooses
// between two scrolling styles: set means looping, clear means ping-pong.
Report describe_thumbnail(const ThumbnailRecord& thumb) {
    const uint8_t* image = thumb.image.data();
    uint8_t effects = image[thumbnail_field::effect_flags];
    Report report;
    report
        .add("image_type",
             hex(image[thumbnail_field::image_type]) + " " + thumbnail_type_name(image[thumbnail_field::image_type]))
        .add("bytes", thumb.data.size())
        .add("format", sniff_image_format(thumb.data))
        .add("effect_flags", hex(effects))
        .add("effects", flag_names(effects, {{EFFECT_AUTO_SCROLL, "automatic scrolling"}, {EFFECT_SNAP, "snap"}}))
        .add("scrolling", effects & EFFECT_LOOP ? "looping" : "ping-pong")
        .add("delay_ms", delay_ms_for_code(image[thumbnail_field::delay_code]))
        .add("frames", load_be16(image + thumbnail_field::frame_count));
    return report;
}

// The index counts entries in walking order from 0. The lambda captures by reference, so the
// counter and the list carry over from one entry to the next.
Report describe_frames(Bytes data) {
    Report frames = Report::list();
    size_t index = 0;
    walk_items(data, FRAME_ENTRIES, [&](Bytes entry) {
        Bytes image = frame_image(entry);
        Report frame;
        frame.add("index", index++)
            .add("tag", frame_tag(entry))
            .add("bytes", image.size())
            .add("format", sniff_image_format(image));
        // The four bytes at offset 4 hold the stored frame length, while image is what frame_image
        // could deliver. If 5000 is stored but 1200 bytes come back, the frame is listed with
        // bytes 1200 and a damaged line naming 5000.
        if (load_be32(entry.data() + 4) != image.size())
            frame.add("damaged",
                      "frame_length " + std::to_string(load_be32(entry.data() + 4)) + " runs past the record");
        frames.push(std::move(frame));
        return true;
    });
    return frames;
}

Report describe_layout(Bytes data) {
    Report layout;
    // Data too short for the fixed fields is reported by its size alone; this test has to come
    // before layout_read.
    if (data.size() < layout_field::field_bytes) return layout.add("raw_bytes", data.size());
    const AnimationLayout fields = layout_read(data);
    // A mode other than the two known ones is shown as its bare number, so an unfamiliar value
    // still reaches the reader.
    layout.add("images", fields.image_count)
        .add("mode", fields.mode == LAYOUT_SINGLE_TRACK   ? "1 single track"
                     : fields.mode == LAYOUT_FIXED_TRACKS ? "2 tracks fixed"
                                                          : std::to_string(fields.mode))
        .add("columns", fields.columns)
        .add("tracks", fields.tracks);
    return layout;
}

// The value is the index into names, so their order matters and the bound 4 must grow with the
// array. As the value is unsigned, one comparison covers the whole range.
const char* startup_name(uint16_t value) {
    static const char* const names[] = {"no animation", "step through and stop", "loop", "ping-pong"};
    return value < 4 ? names[value] : "unknown";
}

// Every item reports its key and length. The decoded fields are added only when the key is known
// and the item is long enough for them, so a short or unknown item still appears in the list.
Report describe_settings(Bytes data) {
    Report items = Report::list();
    walk_items(data, SETTING_ITEMS, [&](Bytes item) {
        uint16_t key = load_be16(item.data() + setting_field::key);
        Report setting;
        setting.add("key", key).add("length", item.size());
        // kept_byte is an index into the item, so the size must be greater than it; the other two
        // branches compare with a whole item size and use >= instead.
        if (key == SETTING_WRAP && item.size() > wrap_setting::kept_byte) {
            setting.add_flag("wrap_columns", item[wrap_setting::wrap_columns])
                .add_flag("wrap_tracks", item[wrap_setting::wrap_tracks])
                .add("kept_value", item[wrap_setting::kept_byte]);
        } else if (key == SETTING_PLAYBACK && item.size() >= playback_setting::item_bytes) {
            uint16_t startup = load_be16(item.data() + playback_setting::startup);
            setting.add("startup", std::to_string(startup) + " " + startup_name(startup))
                .add("interval_ms", load_be32(item.data() + playback_setting::interval_ms))
                .add("kept_value", load_be32(item.data() + playback_setting::kept_value));
        } else if (key == SETTING_ZOOM && item.size() >= zoom_setting::item_bytes) {
            // The factor is kept in thousandths. A stored 1050 prints as 1.050: 1050 / 1000 is 1,
            // the remainder is 50, and %03u restores its leading zero.
            uint32_t zoom = load_be32(item.data() + zoom_setting::factor);
            char text[32];
            std::snprintf(text, sizeof text, "%u.%03u", zoom / 1000, zoom % 1000);
            setting.add("zoom_factor", text);
        }
        items.push(std::move(setting));
        return true;
    });
    return items;
}

const char* subtype_name(uint8_t subtype) {
    switch (subtype) {
    case SUBTYPE_DATA: return "data";
    case SUBTYPE_LAYOUT: return "layout";
    case SUBTYPE_SETTINGS: return "settings";
    default: return "unknown";
    }
}

// The header fields are reported for every record, whatever its subtype. The chain below then adds
// at most one decoded part; a record of unknown subtype gets none.
Report describe_media(const MediaRecord& record) {
    uint8_t type = media_type(record), subtype = media_subtype(record);
    Report report;
    report.add("media_id", hex(media_id(record)))
        .add("media_type", hex(type))
        .add("subtype", std::to_string(subtype) + " " + subtype_name(subtype))
        .add("record_size", record_size(record.image))
        .add("sequence", record_sequence(record.image))
        .add("next_offset", hex(load_be32(record.image.data() + media_field::next_offset), 8));
    // Data records split once more by media type: frame lists are walked entry by entry, and other
    // data is treated as one image whose format is sniffed.
    if (subtype == SUBTYPE_DATA && is_frame_list_type(type))
        report.add("frames", describe_frames(media_data_bytes(record)));
    else if (subtype == SUBTYPE_DATA)
        report.add("format", sniff_image_format(media_data_bytes(record)));
    else if (subtype == SUBTYPE_LAYOUT)
        report.add("layout", describe_layout(record.data));
    else if (subtype == SUBTYPE_SETTINGS)
        report.add("settings", describe_settings(record.data));
    return report;
}

const char* action_name(uint8_t code) {
    switch (code) {
    case ACTION_REPLACE_FILE: return "replace file";
    case ACTION_PLAY_AUDIO: return "play audio";
    case ACTION_LINK_HTML: return "link to HTML";
    default: return "unknown";
    }
}

Report describe_action(const ActionView& action) {
    uint8_t code = action_view_code(action);
    Report report;
    report.add("code", std::to_string(code) + " " + action_name(code));
    // Without text there is nothing to decode, so only the code and its name are reported.
    if (action.text.empty()) return report;
    ActionText decoded = action_text_decode(code, action.text);
    // Only an HTML link carries a target frame. All other codes, unknown ones included, show their
    // decoded text under file.
    if (code == ACTION_LINK_HTML)
        report.add("target_frame", decoded.target_frame).add("url", decoded.text);
    else
        report.add("file", decoded.text);
    return report;
}

Report describe_hotlinks(const Document& doc) {
    Report tables = Report::list();
    for (const auto& table : doc.hotlink_tables) {
        Report hotlinks = Report::list();
        for (int i = 0; i < table_count(table->image); ++i) {
            auto view = hotlink_get(table.get(), i);
            // A hotlink that cannot be read ends the list for this table, so the list may be
            // shorter than table_count; the next table is still described.
            if (!view) break;
            uint32_t id = hotlink_view_id(*view);
            Report hotlink;
            hotlink.add("id", id);
            for (const auto& element : view->elements) {
                const uint8_t* at = element.data();
                // The lowest bit of the element type tells the two kinds apart: set means a
                // rectangle, clear means a range of frames.
                if (load_be16(at + element_field::type) & 1) {
                    // The record stores corners, the report gives sizes: left 1000 and right 3500
                    // become width 2500. The subtraction is done in int, so a right edge below the
                    // left shows as a negative width.
                    int left = load_be16(at + element_field::left), top = load_be16(at + element_field::top);
                    hotlink.add("rectangle", Report()
                                                 .add("left", left)
                                                 .add("top", top)
                                                 .add("width", load_be16(at + element_field::right) - left)
                                                 .add("height", load_be16(at + element_field::bottom) - top));
                } else {
                    hotlink.add("frames", std::to_string(load_be32(at + element_field::first_frame)) + "-" +
                                              std::to_string(load_be32(at + element_field::last_frame)));
                }
            }
            // Actions live in tables of their own and are found by the hotlink's id. Either step
            // can come back empty, no table or no action in it, and both cases lead to the same
            // "none" line.
            ActionTable* actions = action_table_find(&doc, id);
            auto action = actions ? action_get(actions, id) : nullptr;
            hotlink.add("action",
                        action ? describe_action(*action) : Report().add("code", "none (dropped at the next save)"));
            hotlinks.push(std::move(hotlink));
        }
        tables.push(Report()
                        .add("media_id", hex(table_media_id(*table)))
                        .add("record_size", record_size(table->image))
                        .add("hotlinks", std::move(hotlinks)));
    }
    return tables;
}

}   // namespace

// doc.info is dereferenced without a test, so the document must have one. A missing thumbnail
// becomes an empty Report, which keeps the key present. Action tables are only counted here, since
// the actions themselves appear with their hotlinks.
Report describe_project(const Document& doc) {
    Report report;
    report.add("file", describe_info(*doc.info));
    report.add("thumbnail", doc.thumbnail ? describe_thumbnail(*doc.thumbnail) : Report());
    Report media = Report::list();
    for (const auto& record : doc.media) media.push(describe_media(*record));
    report.add("media", std::move(media));
    report.add("hotlink_tables", describe_hotlinks(doc));
    report.add("action_tables", doc.action_tables.size());
    return report;
}
