#include <array>
#include <cstring>
#include <new>
#include <type_traits>

#include <sys/stat.h>
#include <unistd.h>

#include "model/document.h"
#include "model/file_read.h"
#include "model/project_file.h"

namespace {

// Bounded cursors over the file's bytes: every take either fits or fails. The memory cursor
// serves bytes already in hand; the file cursor reads each piece straight into its record, so a
// large frame list is copied once, from the page cache into its own block.
struct MemoryCursor {
    std::span<const uint8_t> bytes;
    size_t at = 0;

    size_t left() const { return bytes.size() - at; }
    bool peek(void* out, size_t count) const {
        if (count > left()) return false;
        std::memcpy(out, bytes.data() + at, count);
        return true;
    }
    bool take(void* out, size_t count) { return peek(out, count) && (at += count, true); }
    bool take(std::vector<uint8_t>& out, size_t count) {
        if (count > left()) return false;
        out.assign(bytes.begin() + at, bytes.begin() + at + count);
        at += count;
        return true;
    }
};

struct FileCursor {
    int fd;
    size_t size;
    size_t at = 0;

    size_t left() const { return size - at; }
    bool peek(void* out, size_t count) const {
        if (count > left()) return false;
        for (size_t done = 0; done < count;) {
            ssize_t got = ::pread(fd, static_cast<uint8_t*>(out) + done, count - done, static_cast<off_t>(at + done));
            if (got <= 0) return false;
            done += static_cast<size_t>(got);
        }
        return true;
    }
    bool take(void* out, size_t count) { return peek(out, count) && (at += count, true); }
    bool take(std::vector<uint8_t>& out, size_t count) {
        if (count > left()) return false;
        out.reserve(count);
        prefer_huge_pages(out.data(), count);
        out.resize(count);
        return take(out.data(), count);
    }
};

template <typename Cursor>
struct Loader {
    Cursor cursor;
    Document& doc;
    LoadProblem& problem;
    uint32_t record = 0;
    size_t record_start = 0;
    bool file_information_read = false;
    std::array<uint8_t, record_field::header_bytes> header{};   // of the record being read

    bool fail(LoadFailure failure, std::string what) {
        problem.found = true;
        problem.failure = failure;
        problem.what = std::move(what);
        problem.record = record;
        problem.offset = record_start;
        return false;
    }

    bool read_file_info() {
        auto info = std::make_unique<FileInfo>();
        if (!cursor.take(info->image.data(), info_field::image_bytes))
            return fail(LOAD_ENDS_EARLY, "file information cut short");
        const uint8_t* image = info->image.data();
        const size_t lengths[TEXT_COUNT] = {
            load_be16(image + info_field::title_length), image[info_field::author_length],
            load_be16(image + info_field::copyright_length), load_be16(image + info_field::description_length)};
        for (int which = 0; which < TEXT_COUNT; ++which)
            if (!cursor.take(info->texts[which], lengths[which]))
                return fail(LOAD_ENDS_EARLY, "file information texts cut short");
        for (int i = 0; i < image[info_field::entry_count]; ++i) {
            MediaDirEntry& entry = info->entries.emplace_back();
            if (!cursor.take(entry.image.data(), entry_field::short_bytes) ||
                !cursor.take(entry.image.data() + entry_field::short_bytes,
                             entry_bytes(entry) - entry_field::short_bytes))
                return fail(LOAD_ENDS_EARLY, "media directory entry " + std::to_string(i) + " cut short");
        }
        doc.info = std::move(info);
        file_information_read = true;
        return true;
    }

    bool read_thumbnail() {
        auto thumb = std::make_unique<ThumbnailRecord>();
        if (!cursor.take(thumb->image.data(), thumbnail_field::image_bytes))
            return fail(LOAD_ENDS_EARLY, "thumbnail record cut short");
        uint32_t length = load_be32(thumb->image.data() + thumbnail_field::data_length);
        if (!cursor.take(writable_bytes(thumb->data), length))
            return fail(LOAD_ENDS_EARLY,
                        "thumbnail data of " + std::to_string(length) + " bytes runs past the end of the file");
        doc.thumbnail = std::move(thumb);
        return true;
    }

    // Media and table records are framed by their record_size, which must hold the header and
    // fit in what is left of the file.
    template <typename Record>
    bool read_sized(std::vector<std::unique_ptr<Record>>& list, const char* name) {
        auto record = std::make_unique<Record>();
        constexpr size_t header = std::tuple_size_v<decltype(record->image)>;
        size_t size = load_be32(this->header.data() + record_field::size);
        if (size < header)
            return fail(LOAD_BAD_RECORD, std::string(name) + " record_size " + std::to_string(size) +
                                             " is smaller than its " + std::to_string(header) + "-byte header");
        if (size > cursor.left()) {
            if constexpr (std::is_same_v<Record, MediaRecord>) keep_whole_frames(list);
            return fail(LOAD_ENDS_EARLY, std::string(name) + " record_size " + std::to_string(size) +
                                             " runs past the end of the file (" + std::to_string(cursor.left()) +
                                             " bytes left)");
        }
        if (!cursor.take(record->image.data(), header) || !read_data(*record, size - header))
            return fail(LOAD_ENDS_EARLY, std::string(name) + " record could not be read whole");
        list.push_back(std::move(record));
        return true;
    }

    // A frame list cut short keeps the frames that arrived whole, so that a long animation cut
    // in its middle still opens up to the cut; its record_size then says what it holds.
    void keep_whole_frames(std::vector<std::unique_ptr<MediaRecord>>& list) {
        auto record = std::make_unique<MediaRecord>();
        constexpr size_t header = media_field::image_bytes;
        if (!cursor.peek(record->image.data(), header)) return;
        if (media_subtype(*record) != SUBTYPE_DATA || !is_frame_list_type(media_type(*record))) return;
        problem.cut_in_frames = true;
        problem.frames_expected = announced_frames(list, media_id(*record));
        std::vector<uint8_t> rest;
        cursor.at += header;
        if (!cursor.take(rest, cursor.left())) return;
        size_t whole = 0;
        while (rest.size() - whole >= FRAME_HEAD_BYTES &&
               load_be32(rest.data() + whole + 4) <= rest.size() - whole - FRAME_HEAD_BYTES) {
            whole += FRAME_HEAD_BYTES + load_be32(rest.data() + whole + 4);
            ++problem.frames_read;
        }
        if (problem.frames_read == 0) return;
        record->frames = FrameEntries::from_bytes({rest.data(), whole});
        set_record_size(record->image, static_cast<uint32_t>(header + whole));
        list.push_back(std::move(record));
        ++problem.records_read;
    }

    // The image count of the layout block read for the media id, 0 when none was.
    static uint32_t announced_frames(const std::vector<std::unique_ptr<MediaRecord>>& list, uint8_t id) {
        for (const auto& record : list)
            if (media_id(*record) == id && media_subtype(*record) == SUBTYPE_LAYOUT &&
                record->data.size() >= layout_field::image_count + 4)
                return load_be32(record->data.data() + layout_field::image_count);
        return 0;
    }

    template <typename Record>
    bool read_data(Record& record, size_t length) {
        return cursor.take(writable_bytes(record.data), length);
    }
    // A frame list is read entry by entry, each straight into its own block.
    bool read_data(MediaRecord& record, size_t length) {
        if (media_subtype(record) != SUBTYPE_DATA) return cursor.take(writable_bytes(record.data), length);
        return FrameEntries::read(record.frames, length,
                                  [this](uint8_t* out, size_t count) { return cursor.take(out, count); });
    }

    bool skip_unknown(uint8_t kind) {
        size_t size = load_be32(header.data() + record_field::size);
        if (size < record_field::header_bytes || size > cursor.left())
            return fail(LOAD_BAD_RECORD, "record of unknown kind " + std::to_string(kind) +
                                             " with unusable record_size " + std::to_string(size));
        cursor.at += size;
        ++problem.skipped_records;
        return true;
    }

    bool read_record() {
        record_start = cursor.at;
        problem.record_kind = -1;
        if (!cursor.peek(header.data(), header.size())) return fail(LOAD_ENDS_EARLY, "record header cannot be read");
        uint8_t kind = header[record_field::kind] & 0x0F;
        problem.record_kind = kind;
        switch (kind) {
        case KIND_FILE_INFO: return counted(read_file_info());
        case KIND_THUMBNAIL: return counted(read_thumbnail());
        case KIND_MEDIA: return counted(read_sized(doc.media, "media"));
        case KIND_ACTION_TABLE: return counted(read_sized(doc.action_tables, "action table"));
        case KIND_HOTLINK_TABLE: return counted(read_sized(doc.hotlink_tables, "hotlink table"));
        default: return skip_unknown(kind);
        }
    }
    bool counted(bool read) {
        if (read) ++problem.records_read;
        return read;
    }

    void run() {
        read_records();
        if (!file_information_read) list_media_in_directory();
    }
    // A file without file information keeps the default one; its directory must still name every
    // media item, or the file it saves to would hide them from the player.
    void list_media_in_directory() {
        for (const auto& media : doc.media) media_entry_ensure(&doc, media_id(*media), media_type(*media));
    }

    void read_records() {
        for (; cursor.left() >= record_field::header_bytes; ++record)
            if (!read_record()) return;
        record_start = cursor.at;
        problem.record_kind = -1;
        // Too few bytes for a header: most likely a file cut just after a record began.
        if (cursor.left() > 0)
            fail(LOAD_ENDS_EARLY, std::to_string(cursor.left()) + " stray bytes after the last record");
    }
};

}   // namespace

template <typename Cursor>
static bool begins_with_file_information(Cursor cursor) {
    cursor.at = 0;
    uint8_t header[record_field::header_bytes];
    return cursor.peek(header, sizeof header) && (header[record_field::kind] & 0x0F) == KIND_FILE_INFO &&
           load_be16(header + info_field::version) == info_field::current_version;
}

template <typename Cursor>
static std::unique_ptr<Document> load_with(Cursor cursor, LoadProblem* problem) {
    auto doc = document_new();
    LoadProblem local;
    LoadProblem& report = problem ? *problem : local;
    report = {};
    try {
        Loader<Cursor>{cursor, *doc, report}.run();
    } catch (const std::bad_alloc&) {
        report.found = true;
        report.failure = LOAD_OUT_OF_MEMORY;
        report.what = "out of memory";
    }
    // Note: a file that yields nothing and does not begin as this tool writes every project (file
    // information of version 10) is taken for another kind of file, not for a damaged project.
    if (report.found && report.records_read == 0 && !begins_with_file_information(cursor))
        report.failure = LOAD_NOT_A_PROJECT;
    return doc;
}

std::unique_ptr<Document> project_load_bytes(std::span<const uint8_t> bytes, LoadProblem* problem) {
    return load_with(MemoryCursor{bytes}, problem);
}

std::unique_ptr<Document> project_load(const char* path, LoadProblem* problem) {
    if (!path) return nullptr;
    const int fd = open_regular_file(path);
    if (fd < 0) return nullptr;
    struct stat info;
    std::unique_ptr<Document> doc;
    if (::fstat(fd, &info) == 0) doc = load_with(FileCursor{fd, static_cast<size_t>(info.st_size)}, problem);
    ::close(fd);
    return doc;
}
