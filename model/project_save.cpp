/*
 * Writes a project as one run of bytes, either to a temporary file that is committed at the end or
 * into a vector. Both paths run save_layout first, because it stores the sequence numbers, offsets
 * and flags in the record images, which write_records then copies out unchanged. The writing code
 * is a template over the destination, so both give the same bytes.
 */
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <variant>
#include <vector>

#include "model/atomic_file.h"
#include "model/project_file.h"
#include "model/save_layout.h"

namespace {

// Puts the record pieces into the temporary file, which remembers whether every write went through.
struct FileWriter {
    AtomicFile& file;

    void put(const uint8_t* bytes, size_t count) { atomic_file_write(file, bytes, count); }
};

struct MemoryWriter {
    std::vector<uint8_t>& bytes;

    void put(const uint8_t* from, size_t count) {
        // Appends at the old end; data() is asked for only after the resize, which may move the
        // storage.
        size_t at = bytes.size();
        bytes.resize(at + count);
        std::copy_n(from, count, bytes.data() + at);
    }
};

// The limit serves directory entries: their image array is 88 bytes, but an entry without a name
// goes out as its first 24.
template <typename Writer, typename Bytes>
void put(Writer& out, const Bytes& bytes, size_t count = SIZE_MAX) {
    out.put(bytes.data(), std::min(count, bytes.size()));
}

template <typename Writer, typename Record>
void put_data(Writer& out, const Record& record) {
    put(out, record.data);
}
// Chosen over the general template for media records, whose frames lie in separate blocks and are
// written piece by piece without being joined.
template <typename Writer>
void put_data(Writer& out, const MediaRecord& record) {
    put(out, record.data);
    record.frames.each_piece([&out](const FrameBlock& piece) { put(out, piece); });
}

template <typename Writer>
void write_records(Writer& out, const Document& doc) {
    const FileInfo& info = *doc.info;
    put(out, info.image);
    for (const auto& text : info.texts) put(out, text);
    for (const auto& entry : info.entries) put(out, entry.image, entry_bytes(entry));
    if (doc.thumbnail) {
        put(out, doc.thumbnail->image);
        put(out, doc.thumbnail->data);
    }
    for (const PlacedRecord& placed : file_order(doc))
        std::visit(
            [&out](auto* record) {
                put(out, record->image);
                put_data(out, *record);
            },
            placed);
}

}   // namespace

int project_save(Document* doc, const char* path) {
    if (!doc) return STATUS_MISSING;
    if (!path || !*path) return STATUS_FILE_ERROR;
    std::vector<char> buffer(1 << 20);   // outlives the temporary file's stream
    AtomicFile temp;
    // Opening comes before save_layout, so a path that cannot be opened leaves the document
    // unchanged.
    if (!atomic_file_open(temp, path)) return STATUS_FILE_ERROR;
    std::setvbuf(temp.file, buffer.data(), _IOFBF, buffer.size());

    save_layout(doc);
    FileWriter out{temp};
    write_records(out, *doc);
    return atomic_file_commit(temp) ? STATUS_OK : STATUS_FILE_ERROR;
}

int project_save_bytes(Document* doc, std::vector<uint8_t>& bytes) {
    if (!doc) return STATUS_MISSING;
    save_layout(doc);
    bytes.clear();
    MemoryWriter out{bytes};
    write_records(out, *doc);
    return STATUS_OK;
}
