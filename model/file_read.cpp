#include "model/file_read.h"

#include <cstdio>
#include <memory>
#include <new>

#include <sys/stat.h>

int read_whole_file(const char* path, std::vector<uint8_t>& bytes, size_t head_room)
{
    if (!path) return STATUS_MISSING;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "rb"), std::fclose);
    if (!file) return STATUS_FILE_ERROR;
    // A folder opens for reading too; only a regular file has a size worth trusting.
    struct stat info;
    if (fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode)) return STATUS_FILE_ERROR;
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
