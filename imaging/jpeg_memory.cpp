#include "imaging/jpeg_memory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <jerror.h>

namespace {

constexpr size_t CHUNK = 4096;

struct MemorySource {
    jpeg_source_mgr pub;
    const uint8_t* data;
    uint32_t length;
    uint32_t position;   // bytes already handed to the library
    JOCTET* staging;
    boolean start_of_file;
};

void source_init(j_decompress_ptr cinfo) { reinterpret_cast<MemorySource*>(cinfo->src)->start_of_file = TRUE; }

boolean source_fill(j_decompress_ptr cinfo) {
    auto* src = reinterpret_cast<MemorySource*>(cinfo->src);
    size_t n = std::min<size_t>(CHUNK, src->length - src->position);
    if (n != 0) std::memcpy(src->staging, src->data + src->position, n);
    src->position += static_cast<uint32_t>(n);
    if (n == 0) {
        if (src->start_of_file) ERREXIT(cinfo, JERR_INPUT_EMPTY);
        // A stream that ends early still decodes what arrived: end it with an end-of-image marker.
        WARNMS(cinfo, JWRN_JPEG_EOF);
        src->staging[0] = 0xFF;
        src->staging[1] = JPEG_EOI;
        n = 2;
    }
    src->pub.next_input_byte = src->staging;
    src->pub.bytes_in_buffer = n;
    src->start_of_file = FALSE;
    return TRUE;
}

void source_skip(j_decompress_ptr cinfo, long count) {
    if (count <= 0) return;
    jpeg_source_mgr* src = cinfo->src;
    while (static_cast<size_t>(count) > src->bytes_in_buffer) {
        count -= static_cast<long>(src->bytes_in_buffer);
        source_fill(cinfo);
    }
    src->next_input_byte += count;
    src->bytes_in_buffer -= static_cast<size_t>(count);
}

void source_term(j_decompress_ptr) {}

struct GrowingDestination {
    jpeg_destination_mgr pub;
    uint8_t** out_bytes;
    uint8_t* block;
    uint32_t* out_length;
    size_t count;   // bytes already appended to the block
    JOCTET* work;
};

void append(j_compress_ptr cinfo, GrowingDestination* dest, size_t n) {
    void* grown = std::realloc(dest->block, dest->count + n);   // realloc(nullptr, n) is malloc
    if (!grown) ERREXIT(cinfo, JERR_FILE_WRITE);
    dest->block = static_cast<uint8_t*>(grown);
    *dest->out_bytes = dest->block;
    std::memcpy(dest->block + dest->count, dest->work, n);
    dest->count += n;
    *dest->out_length += static_cast<uint32_t>(n);
}

void destination_init(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<GrowingDestination*>(cinfo->dest);
    dest->work =
        static_cast<JOCTET*>((*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE, CHUNK));
    dest->pub.next_output_byte = dest->work;
    dest->pub.free_in_buffer = CHUNK;
}

boolean destination_empty(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<GrowingDestination*>(cinfo->dest);
    append(cinfo, dest, CHUNK);
    dest->pub.next_output_byte = dest->work;
    dest->pub.free_in_buffer = CHUNK;
    return TRUE;
}

void destination_term(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<GrowingDestination*>(cinfo->dest);
    if (dest->pub.free_in_buffer != CHUNK) append(cinfo, dest, CHUNK - dest->pub.free_in_buffer);
}

void discard_message(j_common_ptr cinfo) {
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
}

[[noreturn]] void recover(j_common_ptr cinfo) {
    (*cinfo->err->output_message)(cinfo);
    std::longjmp(reinterpret_cast<JpegErrorTrap*>(cinfo->err)->recovery, 1);
}

}   // namespace

void jpeg_memory_source(j_decompress_ptr cinfo, const uint8_t* data, uint32_t length) {
    if (!cinfo->src) {
        auto* src = static_cast<MemorySource*>(
            (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(MemorySource)));
        src->staging = static_cast<JOCTET*>(
            (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, CHUNK));
        cinfo->src = &src->pub;
    }
    auto* src = reinterpret_cast<MemorySource*>(cinfo->src);
    src->pub.init_source = source_init;
    src->pub.fill_input_buffer = source_fill;
    src->pub.skip_input_data = source_skip;
    src->pub.resync_to_restart = jpeg_resync_to_restart;
    src->pub.term_source = source_term;
    src->pub.next_input_byte = nullptr;
    src->pub.bytes_in_buffer = 0;
    src->data = data;
    src->length = length;
    src->position = 0;
}

void jpeg_growing_destination(j_compress_ptr cinfo, uint8_t** out_bytes, uint32_t* out_length) {
    if (!cinfo->dest) {
        cinfo->dest = static_cast<jpeg_destination_mgr*>((*cinfo->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(GrowingDestination)));
    }
    auto* dest = reinterpret_cast<GrowingDestination*>(cinfo->dest);
    dest->pub.init_destination = destination_init;
    dest->pub.empty_output_buffer = destination_empty;
    dest->pub.term_destination = destination_term;
    dest->out_bytes = out_bytes;
    dest->block = nullptr;
    dest->out_length = out_length;
    dest->count = 0;
    *out_length = 0;
}

jpeg_error_mgr* jpeg_error_trap(JpegErrorTrap* trap) {
    jpeg_error_mgr* manager = jpeg_std_error(&trap->manager);
    manager->error_exit = recover;
    manager->output_message = discard_message;
    return manager;
}
