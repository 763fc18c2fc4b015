#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/document.h"
#include "model/project_file.h"

namespace {

// A bounded cursor over the file's bytes: every take either fits or fails.
struct Cursor {
    std::span<const uint8_t> bytes;
    size_t at = 0;

    size_t left() const { return bytes.size() - at; }
    bool take(void* out, size_t count)
    {
        if (count > left()) return false;
        std::memcpy(out, bytes.data() + at, count);
        at += count;
        return true;
    }
    bool take(std::vector<uint8_t>& out, size_t count)
    {
        if (count > left()) return false;
        out.assign(bytes.begin() + at, bytes.begin() + at + count);
        at += count;
        return true;
    }
};

struct Loader {
    Cursor cursor;
    Document& doc;
    LoadProblem& problem;
    uint32_t record = 0;
    size_t record_start = 0;

    bool fail(std::string what)
    {
        problem.found = true;
        problem.what = std::move(what);
        problem.record = record;
        problem.offset = record_start;
        return false;
    }

    bool read_file_info()
    {
        auto info = std::make_unique<FileInfo>();
        if (!cursor.take(info->image.data(), info_field::image_bytes)) return fail("file information cut short");
        const uint8_t* image = info->image.data();
        const size_t lengths[TEXT_COUNT] = {load_be16(image + info_field::title_length), image[info_field::author_length],
                                            load_be16(image + info_field::copyright_length),
                                            load_be16(image + info_field::description_length)};
        for (int which = 0; which < TEXT_COUNT; ++which)
            if (!cursor.take(info->texts[which], lengths[which])) return fail("file information texts cut short");
        for (int i = 0; i < image[info_field::entry_count]; ++i) {
            MediaDirEntry& entry = info->entries.emplace_back();
            if (!cursor.take(entry.image.data(), entry_field::short_bytes) ||
                !cursor.take(entry.image.data() + entry_field::short_bytes, entry_bytes(entry) - entry_field::short_bytes))
                return fail("media directory entry " + std::to_string(i) + " cut short");
        }
        doc.info = std::move(info);
        return true;
    }

    bool read_thumbnail()
    {
        auto thumb = std::make_unique<ThumbnailRecord>();
        if (!cursor.take(thumb->image.data(), thumbnail_field::image_bytes)) return fail("thumbnail record cut short");
        uint32_t length = load_be32(thumb->image.data() + thumbnail_field::data_length);
        if (!cursor.take(thumb->data, length))
            return fail("thumbnail data of " + std::to_string(length) + " bytes runs past the end of the file");
        doc.thumbnail = std::move(thumb);
        return true;
    }

    // Media and table records are framed by their record_size, which must hold the header and
    // fit in what is left of the file.
    template <typename Record> bool read_sized(std::vector<std::unique_ptr<Record>>& list, const char* name)
    {
        auto record = std::make_unique<Record>();
        constexpr size_t header = std::tuple_size_v<decltype(record->image)>;
        size_t size = record_size_at(cursor.at);
        if (size < header)
            return fail(std::string(name) + " record_size " + std::to_string(size) + " is smaller than its " +
                        std::to_string(header) + "-byte header");
        if (size > cursor.left())
            return fail(std::string(name) + " record_size " + std::to_string(size) + " runs past the end of the file (" +
                        std::to_string(cursor.left()) + " bytes left)");
        cursor.take(record->image.data(), header);
        cursor.take(record->data, size - header);
        list.push_back(std::move(record));
        return true;
    }

    uint32_t record_size_at(size_t at) const { return load_be32(cursor.bytes.data() + at + record_field::size); }

    bool skip_unknown(uint8_t kind)
    {
        size_t size = record_size_at(cursor.at);
        if (size < record_field::header_bytes || size > cursor.left())
            return fail("record of unknown kind " + std::to_string(kind) + " with unusable record_size " + std::to_string(size));
        cursor.at += size;
        ++problem.skipped_records;
        return true;
    }

    bool read_record()
    {
        record_start = cursor.at;
        uint8_t kind = cursor.bytes[cursor.at + record_field::kind] & 0x0F;
        switch (kind) {
        case KIND_FILE_INFO: return read_file_info();
        case KIND_THUMBNAIL: return read_thumbnail();
        case KIND_MEDIA: return read_sized(doc.media, "media");
        case KIND_ACTION_TABLE: return read_sized(doc.action_tables, "action table");
        case KIND_HOTLINK_TABLE: return read_sized(doc.hotlink_tables, "hotlink table");
        default: return skip_unknown(kind);
        }
    }

    void run()
    {
        for (; cursor.left() >= record_field::header_bytes; ++record)
            if (!read_record()) return;
        record_start = cursor.at;
        if (cursor.left() > 0) fail(std::to_string(cursor.left()) + " stray bytes after the last record");
    }
};

} // namespace

std::unique_ptr<Document> project_load_bytes(std::span<const uint8_t> bytes, LoadProblem* problem)
{
    auto doc = document_new();
    LoadProblem local;
    LoadProblem& report = problem ? *problem : local;
    report = {};
    try {
        Loader{Cursor{bytes}, *doc, report}.run();
    } catch (const std::bad_alloc&) {
        report.found = true;
        report.what = "out of memory";
    }
    return doc;
}

std::unique_ptr<Document> project_load(const char* path, LoadProblem* problem)
{
    if (!path) return nullptr;
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    size_t size = static_cast<size_t>(info.st_size);
    // Mapping lets each record copy its bytes straight from the page cache, without a second
    // whole-file buffer.
    void* mapped = size ? ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0) : nullptr;
    ::close(fd);
    if (mapped == MAP_FAILED) return nullptr;
    auto doc = project_load_bytes({static_cast<const uint8_t*>(mapped), size}, problem);
    if (mapped) ::munmap(mapped, size);
    return doc;
}
