#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/project_file.h"
#include "model/save_layout.h"

namespace {

// A temporary file beside the target: renaming it over the target is atomic only within one
// file system, and a save must never leave a half-written project behind.
struct TempFile {
    std::string path;
    FILE* file = nullptr;

    ~TempFile()
    {
        if (file) std::fclose(file);
        if (!path.empty()) ::unlink(path.c_str());
    }
};

bool open_temp_beside(const std::filesystem::path& target, TempFile& temp)
{
    std::string hidden_name = ".";
    hidden_name += target.filename().string();
    hidden_name += ".XXXXXX";
    std::string pattern = (target.parent_path() / hidden_name).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) return false;
    temp.path = pattern;
    // mkstemp makes the file private; give it the mode the project would have had anyway.
    struct stat existing;
    mode_t mode;
    if (::stat(target.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    temp.file = ::fdopen(fd, "wb");
    if (!temp.file) {
        ::close(fd);
        return false;
    }
    return true;
}

// Puts the record pieces into a FILE, remembering whether every write went through.
struct FileWriter {
    FILE* file;
    bool ok = true;

    void put(const uint8_t* bytes, size_t count)
    {
        if (ok && count) ok = std::fwrite(bytes, 1, count, file) == count;
    }
};

struct MemoryWriter {
    std::vector<uint8_t>& bytes;

    void put(const uint8_t* from, size_t count)
    {
        size_t at = bytes.size();
        bytes.resize(at + count);
        std::copy_n(from, count, bytes.data() + at);
    }
};

template <typename Writer, typename Bytes> void put(Writer& out, const Bytes& bytes, size_t count = SIZE_MAX)
{
    out.put(bytes.data(), std::min(count, bytes.size()));
}

template <typename Writer> void write_records(Writer& out, const Document& doc)
{
    const FileInfo& info = *doc.info;
    put(out, info.image);
    for (const auto& text : info.texts) put(out, text);
    for (const auto& entry : info.entries) put(out, entry.image, entry_bytes(entry));
    if (doc.thumbnail) {
        put(out, doc.thumbnail->image);
        put(out, doc.thumbnail->data);
    }
    for (const PlacedRecord& placed : file_order(doc))
        std::visit([&out](auto* record) {
            put(out, record->image);
            put(out, record->data);
        }, placed);
}

} // namespace

int project_save(Document* doc, const char* path)
{
    if (!doc) return STATUS_MISSING;
    if (!doc->info) return STATUS_NO_INFO;
    if (!path || !*path) return STATUS_FILE_ERROR;
    std::vector<char> buffer(1 << 20);   // outlives the temporary file's stream
    TempFile temp;
    if (!open_temp_beside(path, temp)) return STATUS_FILE_ERROR;
    std::setvbuf(temp.file, buffer.data(), _IOFBF, buffer.size());

    save_layout(doc);
    FileWriter out{temp.file};
    write_records(out, *doc);
    // The data must be on the disk before the old project is replaced.
    bool written = out.ok && std::fflush(temp.file) == 0 && ::fsync(::fileno(temp.file)) == 0;
    int closed = std::fclose(temp.file);
    temp.file = nullptr;
    if (!written || closed != 0) return STATUS_FILE_ERROR;
    if (std::rename(temp.path.c_str(), path) != 0) return STATUS_FILE_ERROR;
    temp.path.clear();
    return STATUS_OK;
}

int project_save_bytes(Document* doc, std::vector<uint8_t>& bytes)
{
    if (!doc) return STATUS_MISSING;
    if (!doc->info) return STATUS_NO_INFO;
    save_layout(doc);
    bytes.clear();
    MemoryWriter out{bytes};
    write_records(out, *doc);
    return STATUS_OK;
}
