#include "model/atomic_file.h"

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

AtomicFile::~AtomicFile() {
    if (file) std::fclose(file);
    if (!temp_path.empty()) ::unlink(temp_path.c_str());
}

bool atomic_file_open(AtomicFile& out, const char* target) {
    if (!target || !*target) return false;
    // Beside the target: a rename is atomic only within one file system.
    std::filesystem::path target_path(target);
    std::string hidden_name = ".";
    hidden_name += target_path.filename().string();
    hidden_name += ".XXXXXX";
    std::string pattern = (target_path.parent_path() / hidden_name).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) return false;
    out.target = target;
    out.temp_path = pattern;
    // mkstemp makes the file private; give it the mode the target would have had anyway.
    struct stat existing;
    mode_t mode;
    if (::stat(target, &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    out.file = ::fdopen(fd, "wb");
    if (!out.file) {
        ::close(fd);
        return false;
    }
    return true;
}

void atomic_file_write(AtomicFile& out, const void* data, size_t size) {
    if (out.ok && size) out.ok = std::fwrite(data, 1, size, out.file) == size;
}

bool atomic_file_commit(AtomicFile& out) {
    if (!out.file) return false;
    // The data must be on the disk before the old file is replaced.
    bool written = out.ok && std::fflush(out.file) == 0 && ::fsync(::fileno(out.file)) == 0;
    int closed = std::fclose(out.file);
    out.file = nullptr;
    if (!written || closed != 0) return false;
    if (std::rename(out.temp_path.c_str(), out.target.c_str()) != 0) return false;
    out.temp_path.clear();
    return true;
}
