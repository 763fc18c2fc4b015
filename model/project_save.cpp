#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <variant>
#include <vector>

#include "model/atomic_file.h"
#include "model/project_file.h"
#include "model/save_layout.h"

namespace {

struct Writer {
    AtomicFile& file;

    template <typename Bytes> void put(const Bytes& bytes, size_t from = 0, size_t count = SIZE_MAX)
    {
        count = std::min(count, bytes.size() - from);
        atomic_file_write(file, bytes.data() + from, count);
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
    AtomicFile temp;
    if (!atomic_file_open(temp, path)) return STATUS_FILE_ERROR;
    std::setvbuf(temp.file, buffer.data(), _IOFBF, buffer.size());

    save_layout(doc);
    Writer out{temp};
    write_records(out, *doc);
    return atomic_file_commit(temp) ? STATUS_OK : STATUS_FILE_ERROR;
}
