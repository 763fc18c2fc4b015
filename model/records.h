#pragma once
// The records of a project. Each record keeps the exact bytes it has in the project file (its
// "image", big-endian numbers, read and written through byte_order.h); what follows the image in
// the file lives beside it in a block shared with the undo history's states (shared_bytes.h), so that
// keeping a state of the project costs a record header, not the record's bytes. A frame list keeps
// each frame's entry as a block of its own (frame_entries.h), so that moving or deleting a frame
// shares every frame with the states before. There is no second, unpacked copy of any field.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/byte_order.h"
#include "model/frame_entries.h"
#include "model/shared_bytes.h"

constexpr uint8_t MEDIA_ANIMATION = 0x66;   // the animation grid, the one media item the tool makes
constexpr uint8_t MEDIA_THUMBNAIL = 0xFF;   // raster-cache key of the thumbnail picture
constexpr uint32_t SEQUENCE_UNSET = 0x77;   // every new record, until a save numbers it
constexpr uint32_t NEXT_OFFSET_NONE = 0xFFFFFFFF;

enum RecordKind : uint8_t {
    KIND_FILE_INFO = 0,
    KIND_MEDIA = 1,
    KIND_ACTION_TABLE = 3,
    KIND_HOTLINK_TABLE = 4,
    KIND_THUMBNAIL = 6,
};

// The 12-byte header that begins every record.
namespace record_field {
constexpr size_t sequence = 0, kind = 7, size = 8;
constexpr size_t header_bytes = 12;
}   // namespace record_field

// FileInfo: 40-byte image, then the texts and the media directory.
namespace info_field {
constexpr size_t version = 4, flags = 12, text_size = 16, applet_width = 20, applet_height = 22, entry_count = 24,
                 author_length = 25, title_length = 26, copyright_length = 28, description_length = 30,
                 file_length = 32;
constexpr size_t image_bytes = 40;
constexpr uint16_t current_version = 10;
}   // namespace info_field
enum InfoFlag : uint32_t {
    INFO_AUTOMATIC_TRANSITION = 0x01,
    INFO_HAS_ACTIONS = 0x02,
    INFO_HAS_THUMBNAIL = 0x04,
    INFO_HAS_MEDIA = 0x20,
};
// Texts in file order.
enum InfoText { TEXT_TITLE = 0, TEXT_AUTHOR, TEXT_COPYRIGHT, TEXT_DESCRIPTION, TEXT_COUNT };
constexpr size_t MAX_AUTHOR_CHARS = 254;   // its length field is one byte and counts the NUL

namespace entry_field {
constexpr size_t entry_size = 0, media_type = 4, media_id = 5, flags = 6, first_sequence = 12, first_offset = 16,
                 name = 24;
constexpr size_t short_bytes = 24, named_bytes = 88;
constexpr uint8_t has_name = 0x01;
}   // namespace entry_field

namespace thumbnail_field {
constexpr size_t image_type = 4, effect_flags = 5, delay_code = 6, frame_count = 12, data_length = 16;
constexpr size_t image_bytes = 20;
}   // namespace thumbnail_field
enum ThumbnailType : uint8_t { THUMB_NONE = 0, THUMB_GIF = 0x10, THUMB_JPEG = 0x11, THUMB_BMP = 0x12 };
enum ThumbnailEffect : uint8_t { EFFECT_AUTO_SCROLL = 0x01, EFFECT_SNAP = 0x02, EFFECT_LOOP = 0x04 };

namespace media_field {
constexpr size_t media_type = 4, media_id = 5, subtype = 6, next_offset = 16;
constexpr size_t image_bytes = 20;
}   // namespace media_field
enum MediaSubtype : uint8_t { SUBTYPE_DATA = 0, SUBTYPE_LAYOUT = 1, SUBTYPE_SETTINGS = 2 };
constexpr uint8_t MEDIA_GIF_FRAMES = 0x30, MEDIA_JPEG_FRAMES = 0x31;
// A frame list entry: frame_tag, frame_length (the image bytes that follow the head), the image.
namespace frame_field {
constexpr size_t tag = 0, length = 4;
}
constexpr size_t FRAME_HEAD_BYTES = 8;
constexpr size_t SETTING_HEAD_BYTES = 4;   // setting_key, setting_length
// Both frame-list media types share the high nibble 0x30.
inline bool is_frame_list_type(uint8_t media_type) { return (media_type & 0xF0) == MEDIA_GIF_FRAMES; }

// The animation's layout block (subtype 1), offsets into its stored bytes.
namespace layout_field {
constexpr size_t marker = 0, image_count = 1, mode = 5, columns = 7, tracks = 9, one = 11;
constexpr size_t field_bytes = 13;   // through the u16 1; three zero bytes follow in a new block
constexpr size_t block_bytes = 16;
}   // namespace layout_field
enum LayoutMode : uint16_t { LAYOUT_SINGLE_TRACK = 1, LAYOUT_FIXED_TRACKS = 2 };

// Settings items (subtype 2): offsets from an item's setting_key, per key.
namespace setting_field {
constexpr size_t key = 0, length = 2;
}
enum SettingKey : uint16_t { SETTING_WRAP = 0, SETTING_PLAYBACK = 1, SETTING_ZOOM = 2 };
namespace wrap_setting {
constexpr size_t wrap_columns = 4, wrap_tracks = 5, kept_byte = 6;
constexpr size_t item_bytes = 8;
}   // namespace wrap_setting
namespace playback_setting {
constexpr size_t startup = 4, interval_ms = 6, kept_value = 10;
constexpr size_t item_bytes = 14;
}   // namespace playback_setting
namespace zoom_setting {
constexpr size_t factor = 4;   // thousandths
constexpr size_t item_bytes = 8;
}   // namespace zoom_setting
enum StartupBehaviour : uint16_t {
    STARTUP_NONE = 0,
    STARTUP_STEP_AND_STOP = 1,
    STARTUP_LOOP = 2,
    STARTUP_PING_PONG = 3,
};

namespace table_field {
constexpr size_t count = 4, media_id = 6;   // media_id: HotlinkTable only
}

struct MediaDirEntry {
    std::array<uint8_t, entry_field::named_bytes> image{};
};

struct FileInfo {
    std::array<uint8_t, info_field::image_bytes> image{};
    // Stored bytes of each text, NUL included, exactly as many as its length field says; empty
    // when the text is absent.
    std::array<std::vector<uint8_t>, TEXT_COUNT> texts;
    std::vector<MediaDirEntry> entries;
};

struct ThumbnailRecord {
    std::array<uint8_t, thumbnail_field::image_bytes> image{};
    SharedBytes data;
};

// A frame list (subtype 0) holds its bytes in `frames` and none in `data`; the layout and settings
// records hold theirs in `data`.
struct MediaRecord {
    std::array<uint8_t, media_field::image_bytes> image{};
    SharedBytes data;
    FrameEntries frames;
};

struct HotlinkTable {
    std::array<uint8_t, record_field::header_bytes> image{};
    SharedBytes data;
};

struct ActionTable {
    std::array<uint8_t, record_field::header_bytes> image{};
    SharedBytes data;
};

// Records are held through unique_ptr so that a record found by an operation stays where it is
// while the lists around it change.
struct Document {
    Document();   // holds the default file information, title-less (document_new adds the title)

    // Never empty: made with the Document and only ever replaced by a whole one (info_reset, the
    // loader), so no operation has to ask whether the project has file information.
    std::unique_ptr<FileInfo> info;
    std::unique_ptr<ThumbnailRecord> thumbnail;
    std::vector<std::unique_ptr<MediaRecord>> media;
    std::vector<std::unique_ptr<HotlinkTable>> hotlink_tables;
    std::vector<std::unique_ptr<ActionTable>> action_tables;
};

// Header fields common to every record image.
template <size_t N>
uint32_t record_size(const std::array<uint8_t, N>& image) {
    return load_be32(image.data() + record_field::size);
}
template <size_t N>
void set_record_size(std::array<uint8_t, N>& image, uint32_t size) {
    store_be32(image.data() + record_field::size, size);
}
template <size_t N>
uint32_t record_sequence(const std::array<uint8_t, N>& image) {
    return load_be32(image.data() + record_field::sequence);
}
template <size_t N>
void set_record_sequence(std::array<uint8_t, N>& image, uint32_t sequence) {
    store_be32(image.data() + record_field::sequence, sequence);
}

inline uint8_t media_type(const MediaRecord& record) { return record.image[media_field::media_type]; }
inline uint8_t media_id(const MediaRecord& record) { return record.image[media_field::media_id]; }
inline uint8_t media_subtype(const MediaRecord& record) { return record.image[media_field::subtype]; }
// The bytes that follow the record's image in the file, and those bytes in one piece.
inline size_t media_data_size(const MediaRecord& record) { return record.data.size() + record.frames.byte_size(); }
inline std::vector<uint8_t> media_data_bytes(const MediaRecord& record) {
    return record.data.empty() ? record.frames.bytes() : std::vector<uint8_t>(record.data.begin(), record.data.end());
}
inline uint8_t table_media_id(const HotlinkTable& table) { return table.image[table_field::media_id]; }
inline uint16_t table_count(const std::array<uint8_t, record_field::header_bytes>& image) {
    return load_be16(image.data() + table_field::count);
}

inline uint8_t entry_media_id(const MediaDirEntry& entry) { return entry.image[entry_field::media_id]; }
// Bytes the entry occupies in the file: the name follows only when its flag says so.
inline size_t entry_bytes(const MediaDirEntry& entry) {
    return (entry.image[entry_field::flags] & entry_field::has_name) ? entry_field::named_bytes
                                                                     : entry_field::short_bytes;
}
