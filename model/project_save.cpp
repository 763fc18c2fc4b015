#include <cerrno>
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
    std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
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

struct Writer {
    FILE* file;
    bool ok = true;

    template <typename Bytes> void put(const Bytes& bytes, size_t from = 0, size_t count = SIZE_MAX)
    {
        count = std::min(count, bytes.size() - from);
        if (ok && count) ok = std::fwrite(bytes.data() + from, 1, count, file) == count;
    }
};

void write_records(Writer& out, const Document& doc)
{
    const FileInfo& info = *doc.info;
    out.put(info.image);
    for (const auto& text : info.texts) out.put(text);
    for (const auto& entry : info.entries) out.put(entry.image, 0, entry_bytes(entry));
    if (doc.thumbnail) {
        out.put(doc.thumbnail->image);
        out.put(doc.thumbnail->data);
    }
    for (const PlacedRecord& placed : file_order(doc))
        std::visit([&out](auto* record) {
            out.put(record->image);
            out.put(record->data);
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
    Writer out{temp.file};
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
