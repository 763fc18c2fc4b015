/*
 * Lets the JPEG library read from and write to memory blocks, and turns its fatal errors into a
 * longjmp. On reading, the first fill passes on the caller's whole block and later fills a made-up
 * end marker. On writing, the block is allocated at the start, enlarged when the library reports
 * it full, and trimmed at the end. The callbacks cast the library's src, dest and err pointers
 * back to the larger records, so the library's struct must stay the first member of each.
 */
#include "imaging/jpeg_memory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <jerror.h>

namespace {

struct MemorySource {
    jpeg_source_mgr pub;
    const uint8_t* data;
    uint32_t length;
    boolean handed_over;   // the whole block has gone to the library
};

// Ends a stream that stops early, so that what arrived still decodes.
constexpr JOCTET END_OF_IMAGE[2] = {0xFF, JPEG_EOI};

void source_init(j_decompress_ptr cinfo) { reinterpret_cast<MemorySource*>(cinfo->src)->handed_over = FALSE; }

// The whole block goes to the library at once, as its own memory source does: its Huffman decoder
// takes the fast path only while several kilobytes lie ahead in the buffer.
boolean source_fill(j_decompress_ptr cinfo) {
    auto* src = reinterpret_cast<MemorySource*>(cinfo->src);
    if (!src->handed_over && src->length != 0) {
        src->pub.next_input_byte = src->data;
        src->pub.bytes_in_buffer = src->length;
    } else {
        // Only an empty block gets here with handed_over still false; the error exit does not
        // return.
        if (!src->handed_over) ERREXIT(cinfo, JERR_INPUT_EMPTY);
        WARNMS(cinfo, JWRN_JPEG_EOF);
        src->pub.next_input_byte = END_OF_IMAGE;
        src->pub.bytes_in_buffer = sizeof END_OF_IMAGE;
    }
    src->handed_over = TRUE;
    return TRUE;
}

// A skip may reach past the block: each round uses up what is buffered and refills, so beyond the
// end it runs on through repeated end markers.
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

// The library writes straight into the block, which doubles when full and is cut to the stream's
// length at the end.
struct GrowingDestination {
    jpeg_destination_mgr pub;
    uint8_t** out_bytes;
    uint32_t* out_length;
    size_t capacity;
};

// Expects the block to be full, or absent with capacity 0, because writing resumes at the old
// capacity. Growing from 65536 to 131072 leaves the write position at 65536 with 65536 bytes free.
void grow_to(j_compress_ptr cinfo, GrowingDestination* dest, size_t capacity) {
    // The length is reported in 32 bits.
    if (capacity > UINT32_MAX) ERREXIT(cinfo, JERR_FILE_WRITE);
    void* grown = std::realloc(*dest->out_bytes, capacity);   // realloc(nullptr, n) is malloc
    // A failed realloc leaves the old block allocated, and *out_bytes still names it for the
    // caller to free.
    if (!grown) ERREXIT(cinfo, JERR_FILE_WRITE);
    *dest->out_bytes = static_cast<uint8_t*>(grown);
    dest->pub.next_output_byte = *dest->out_bytes + dest->capacity;
    dest->pub.free_in_buffer = capacity - dest->capacity;
    dest->capacity = capacity;
}

void destination_init(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<GrowingDestination*>(cinfo->dest);
    dest->capacity = 0;
    grow_to(cinfo, dest, JPEG_FIRST_BLOCK);
}

boolean destination_empty(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<GrowingDestination*>(cinfo->dest);
    grow_to(cinfo, dest, 2 * dest->capacity);
    return TRUE;
}

void destination_term(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<GrowingDestination*>(cinfo->dest);
    // With a capacity of 131072 and 31072 bytes free, the stream is 100000 bytes long.
    const size_t length = dest->capacity - dest->pub.free_in_buffer;
    // If trimming fails, the larger block stays in place and the length is still right.
    if (void* cut = std::realloc(*dest->out_bytes, length)) *dest->out_bytes = static_cast<uint8_t*>(cut);
    *dest->out_length = static_cast<uint32_t>(length);
}

// Replaces the library's default, which prints to stderr.
void discard_message(j_common_ptr cinfo) {
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
}

// The library requires that error_exit never returns. The caller must have called setjmp on
// `recovery` beforehand, in a function that is still active.
[[noreturn]] void recover(j_common_ptr cinfo) {
    (*cinfo->err->output_message)(cinfo);
    std::longjmp(reinterpret_cast<JpegErrorTrap*>(cinfo->err)->recovery, 1);
}

}   // namespace

void jpeg_memory_source(j_decompress_ptr cinfo, const uint8_t* data, uint32_t length) {
    // A source already present is taken to be a MemorySource from an earlier call.
    if (!cinfo->src) {
        auto* src = static_cast<MemorySource*>(
            (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(MemorySource)));
        cinfo->src = &src->pub;
    }
    auto* src = reinterpret_cast<MemorySource*>(cinfo->src);
    src->pub.init_source = source_init;
    src->pub.fill_input_buffer = source_fill;
    src->pub.skip_input_data = source_skip;
    src->pub.resync_to_restart = jpeg_resync_to_restart;
    src->pub.term_source = source_term;
    // An empty buffer makes the library call source_fill at its first read.
    src->pub.next_input_byte = nullptr;
    src->pub.bytes_in_buffer = 0;
    // The bytes are not copied, so the block must outlive the decoding.
    src->data = data;
    src->length = length;
    src->handed_over = FALSE;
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
    // Both pointers are written through during compression and must stay valid until it finishes.
    dest->out_bytes = out_bytes;
    dest->out_length = out_length;
    dest->capacity = 0;
    *out_bytes = nullptr;
    *out_length = 0;
}

jpeg_error_mgr* jpeg_error_trap(JpegErrorTrap* trap) {
    // This fills in the whole manager, so the two overrides must come after it.
    jpeg_error_mgr* manager = jpeg_std_error(&trap->manager);
    manager->error_exit = recover;
    manager->output_message = discard_message;
    return manager;
}
