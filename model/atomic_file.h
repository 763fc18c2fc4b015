#pragma once
// A file written under a temporary name beside its target and renamed over the target only when
// every byte reached the disk, so that a failed save never destroys the previous file.
#include <cstddef>
#include <cstdio>
#include <string>

struct AtomicFile {
    std::string target;
    std::string temp_path;   // empty once committed
    FILE* file = nullptr;
    bool ok = true;   // every write so far succeeded

    AtomicFile() = default;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile();   // an uncommitted temporary file is removed
};

// Creates the temporary file in the target's folder; false when it cannot be created.
bool atomic_file_open(AtomicFile& out, const char* target);
void atomic_file_write(AtomicFile& out, const void* data, size_t size);
// Flushes, syncs and closes the temporary file and renames it over the target; false (target
// untouched) when any write, the close or the rename failed.
bool atomic_file_commit(AtomicFile& out);
