/*
 * Opens regular files without waiting on them and loads them whole into memory. read_whole_file
 * takes its descriptor from open_regular_file and hands it to a stream, which then closes it
 * however the read ends. prefer_huge_pages serves a caller that is about to fill a large block of
 * its own.
 */
#include "model/file_read.h"

#include <cstdio>
#include <memory>
#include <new>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// A FIFO or device opened without O_NONBLOCK would block the open until someone writes to it.
int open_regular_file(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    // A folder opens for reading too; only a regular file has a size worth trusting.
    struct stat info;
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int read_whole_file(const char* path, std::vector<uint8_t>& bytes, size_t head_room) {
    if (!path) return STATUS_MISSING;
    const int fd = open_regular_file(path);
    if (fd < 0) return STATUS_FILE_ERROR;
    std::unique_ptr<FILE, int (*)(FILE*)> file(::fdopen(fd, "rb"), std::fclose);
    // fdopen takes over the descriptor only when it succeeds, so after a failure it is still ours
    // to close.
    if (!file) {
        ::close(fd);
        return STATUS_FILE_ERROR;
    }
    if (std::fseek(file.get(), 0, SEEK_END) != 0) return STATUS_FILE_ERROR;
    long size = std::ftell(file.get());
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return STATUS_FILE_ERROR;
    try {
        bytes.assign(head_room + static_cast<size_t>(size), 0);
    } catch (const std::bad_alloc&) {
        return STATUS_NO_MEMORY;
    }
    if (std::fread(bytes.data() + head_room, 1, static_cast<size_t>(size), file.get()) != static_cast<size_t>(size)) {
        bytes.clear();
        return STATUS_FILE_ERROR;
    }
    return STATUS_OK;
}

void prefer_huge_pages(void* block, size_t count) {
    constexpr uintptr_t huge = 2u << 20;
    if (count < 2 * huge) return;
    // Only whole 2 MiB pages inside the block are advised: the start rounds up and the end down,
    // so a 5 MiB block beginning 1 MiB past a boundary gets its last 4 MiB advised.
    uintptr_t start = (reinterpret_cast<uintptr_t>(block) + huge - 1) & ~(huge - 1);
    uintptr_t end = (reinterpret_cast<uintptr_t>(block) + count) & ~(huge - 1);
    if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}
