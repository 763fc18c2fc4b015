#include "panels/frame_import.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "imaging/gif_decoder.h"
#include "imaging/jpeg_codec.h"
#include "model/animation_settings.h"
#include "model/file_read.h"
#include "model/media.h"

namespace {

// A JPEG stream from encode_jpeg, freed with the block.
struct JpegBlock {
    uint8_t* bytes = nullptr;
    uint32_t length = 0;
    ~JpegBlock() { std::free(bytes); }
};

// Reads and decodes a GIF file; 0 with a picture, else 5 (unreadable) or 2 (no memory, or
// nothing decoded). `frames` counts the images decoded, `strip_frames` the frames of the strip.
int decode_gif_file(const char* path, std::vector<uint8_t>* bytes, Raster* strip, int* frames, uint32_t* strip_frames) {
    if (int status = read_whole_file(path, *bytes)) return status;
    decode_gif_within(bytes->data(), bytes->size(), strip, frames, RASTER_MAX_BYTES, strip_frames);
    return raster_has_picture(*strip) ? STATUS_OK : STATUS_NO_MEMORY;
}

int encode_frame(const Raster& picture, JpegBlock* jpeg) {
    // Note: the encoder's only failures are memory and pictures too large for JPEG; both are
    // reported as no memory, the closest status the callers know.
    return encode_jpeg(&picture, &jpeg->bytes, &jpeg->length, GIF_FRAME_COMPRESSION_LEVEL, true, false) == 0
               ? STATUS_OK
               : STATUS_NO_MEMORY;
}

// Copies frame `index` of a strip of equal frames into `piece`.
bool cut_piece(const Raster& strip, uint32_t piece_width, uint32_t index, Raster* piece) {
    const size_t row_bytes = size_t{piece_width} * 4;
    piece->pixels.reset(static_cast<uint8_t*>(std::malloc(row_bytes * strip.height)));
    if (!piece->pixels) return false;
    piece->width = piece_width;
    piece->height = strip.height;
    piece->bytes_per_pixel = 4;
    for (uint32_t row = 0; row < strip.height; ++row)
        std::memcpy(raster_row(*piece, row), raster_row(strip, row) + index * row_bytes, row_bytes);
    return true;
}

}   // namespace

ImageFileKind image_file_kind(const char* path) {
    // Only the file's own name counts: a folder called "site.gif.d" must not choose the type.
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    auto has = [name](const char* part) { return std::strstr(name, part) != nullptr; };
    if (has(".jpg") || has(".JPG")) return IMAGE_FILE_JPEG;
    if (has(".gif") || has(".GIF")) return IMAGE_FILE_GIF;
    return IMAGE_FILE_OTHER;
}

int import_gif_frames(Document* doc, const char* path, uint32_t frame_tag) {
    std::vector<uint8_t> bytes;
    Raster strip;
    int frames = 0;
    uint32_t strip_frames = 0;
    if (int status = decode_gif_file(path, &bytes, &strip, &frames, &strip_frames)) return status;
    if (frames < 2)   // the file is kept as it is; the bytes are the ones just read
        return media_add_image(doc, MEDIA_GIF_FRAMES, nullptr, bytes.data(), bytes.size(), MEDIA_ANIMATION, frame_tag);
    bytes = {};
    // Note: pieces are as wide as the strip's frames, and only the decoded frames (always the
    // first ones) are cut; a damaged later image must not shift every piece's columns.
    const uint32_t piece_width = strip.width / strip_frames;
    for (uint32_t j = 0; j < static_cast<uint32_t>(frames); ++j) {
        Raster piece;
        if (!cut_piece(strip, piece_width, j, &piece)) return STATUS_NO_MEMORY;
        JpegBlock jpeg;
        if (int status = encode_frame(piece, &jpeg)) return status;
        if (int status =
                media_add_image(doc, MEDIA_JPEG_FRAMES, nullptr, jpeg.bytes, jpeg.length, MEDIA_ANIMATION, frame_tag))
            return status;
    }
    return STATUS_OK;
}

int import_frame_file(Document* doc, const char* path, uint32_t frame_tag) {
    switch (image_file_kind(path)) {
    case IMAGE_FILE_JPEG: return media_add_image(doc, MEDIA_JPEG_FRAMES, path, nullptr, 0, MEDIA_ANIMATION, frame_tag);
    case IMAGE_FILE_GIF: return import_gif_frames(doc, path, frame_tag);
    case IMAGE_FILE_OTHER: break;
    }
    return STATUS_OK;
}

void layout_follow_added_frames(Document* doc) {
    if (!media_find(doc, SUBTYPE_DATA, MEDIA_ANIMATION)) return;
    std::span<uint8_t> block = media_layout(doc, MEDIA_ANIMATION);
    if (block.size() < layout_field::field_bytes) return;   // none, or too short to patch
    AnimationLayout layout = layout_read(block);
    layout.image_count = static_cast<uint32_t>(frame_total(doc, MEDIA_ANIMATION));
    if (layout.mode == LAYOUT_SINGLE_TRACK) {
        layout.columns = static_cast<uint16_t>(layout.image_count);
        layout.tracks = 1;
        layout.one = 1;
    }
    layout_store(doc, MEDIA_ANIMATION, layout);
}

int import_gif_thumbnail(Document* doc, const char* path) {
    std::vector<uint8_t> bytes;
    Raster strip;
    int frames = 0;
    if (int status = decode_gif_file(path, &bytes, &strip, &frames, nullptr)) return status;
    if (frames < 2) return thumbnail_set_data(doc, bytes.data(), bytes.size(), THUMB_GIF);
    bytes = {};
    JpegBlock jpeg;
    if (int status = encode_frame(strip, &jpeg)) return status;
    return thumbnail_set_data(doc, jpeg.bytes, jpeg.length, THUMB_JPEG);
}

int import_thumbnail_file(Document* doc, const char* path) {
    switch (image_file_kind(path)) {
    case IMAGE_FILE_JPEG: {
        // Note: the file is read before the old thumbnail goes, so that a file that cannot be
        // read leaves the thumbnail as it was (as a GIF that cannot be read does).
        std::vector<uint8_t> bytes;
        if (int status = read_whole_file(path, bytes)) return status;
        return thumbnail_set_data(doc, bytes.data(), bytes.size(), THUMB_JPEG);
    }
    case IMAGE_FILE_GIF: return import_gif_thumbnail(doc, path);
    case IMAGE_FILE_OTHER: break;
    }
    return STATUS_MISSING;
}
