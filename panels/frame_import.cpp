#include "panels/frame_import.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <unistd.h>

#include "imaging/gif_decoder.h"
#include "imaging/image_decode.h"
#include "imaging/jpeg_codec.h"
#include "imaging/work_pool.h"
#include "model/animation_settings.h"
#include "model/file_read.h"
#include "model/media.h"

namespace {

// A JPEG stream from encode_jpeg.
struct JpegBlock {
    PixelBlock bytes;
    uint32_t length = 0;
};

// Why a GIF gave no picture: its pixel block could not be had (above all, one past the ceiling),
// or nothing in it decoded.
int no_picture_status(int decoded) { return decoded == 2 ? STATUS_TOO_LARGE : STATUS_NO_MEMORY; }

// Reads and decodes a GIF file into one strip; 0 with a picture, else 5 (unreadable), 6 (a pixel
// block past the ceiling or not to be had) or 2 (nothing decoded). `frames` counts the images decoded.

int decode_gif_file(const char* path, std::vector<uint8_t>* bytes, Raster* strip, int* frames) {
    if (int status = read_whole_file(path, *bytes)) return status;
    const int decoded = decode_gif(bytes->data(), bytes->size(), strip, frames);
    return raster_has_picture(*strip) ? STATUS_OK : no_picture_status(decoded);
}

int encode_frame(const Raster& picture, JpegBlock* jpeg) {
    if (picture.width > JPEG_MAX_SIDE || picture.height > JPEG_MAX_SIDE) return IMPORT_TOO_WIDE;
    uint8_t* bytes = nullptr;
    // Note: the encoder's only failures are memory and pictures too large for JPEG; both are
    // reported as no memory, the closest status the callers know.
    const int result = encode_jpeg(&picture, &bytes, &jpeg->length, GIF_FRAME_COMPRESSION_LEVEL, true, false);
    jpeg->bytes.reset(bytes);
    return result == 0 ? STATUS_OK : STATUS_NO_MEMORY;
}

// Reads a PNG or WebP file and encodes its picture as JPEG at the level GIF frames are cut at:
// the project holds JPEG and GIF pictures only.
int picture_file_as_jpeg(const char* path, JpegBlock* jpeg) {
    std::vector<uint8_t> bytes;
    if (int status = read_whole_file(path, bytes)) return status;
    Raster picture;
    if (!decode_image(bytes, &picture)) return STATUS_NO_MEMORY;
    return encode_frame(picture, jpeg);
}

// Copies a frame into `piece`, whose block is reused when it has the frame's size.
bool copy_frame(const Raster& frame, Raster* piece) {
    const size_t bytes = size_t{frame.width} * frame.height * 4;
    if (!piece->pixels || piece->width != frame.width || piece->height != frame.height) {
        piece->pixels.reset(static_cast<uint8_t*>(std::malloc(bytes)));
        if (!piece->pixels) return false;
        piece->width = frame.width;
        piece->height = frame.height;
        piece->bytes_per_pixel = 4;
    }
    std::memcpy(piece->pixels.get(), frame.pixels.get(), bytes);
    return true;
}

// The frames of one GIF while it is being decoded: each is copied into a slot of a small ring and
// encoded on the pool, and the streams are added to the animation strictly in frame order, so the
// project's bytes never depend on the number of threads. At most a ring of frames is held at once.
class FrameAdder {
public:
    FrameAdder(Document* doc, uint32_t frame_tag, unsigned threads)
        : doc_(doc), tag_(frame_tag), slots_(2 * std::max(1u, threads) + 2), pool_(threads) {}

    // Takes frame `index` from the decoder; false when a frame failed (status() tells why).
    bool take(const Raster& frame, uint32_t index) {
        // Note: frames are added only once a second one exists (a file with one image is kept
        // whole); the ring holds more than two, so a full ring always means the file is cut.
        while (status_ == STATUS_OK && index - added_ >= slots_.size()) add_next();
        if (status_ != STATUS_OK) return false;
        Slot& slot = slots_[index % slots_.size()];
        if (!copy_frame(frame, &slot.piece)) {
            // The frames before this one are added first, as they would be had memory lasted.
            if (index >= 1 && finish(index) != STATUS_OK) return false;
            status_ = STATUS_NO_MEMORY;
            return false;
        }
        pool_.submit([&slot](unsigned) { slot.status = encode_frame(slot.piece, &slot.jpeg); });
        return true;
    }

    // Adds the frames not added yet; returns the first failure.
    int finish(uint32_t frames) {
        while (status_ == STATUS_OK && added_ < frames) add_next();
        add_pending();
        return status_;
    }

    int status() const { return status_; }

private:
    struct Slot {
        Raster piece;
        JpegBlock jpeg;
        int status = STATUS_OK;
    };

    // Takes the next frame's stream in order. Streams are added in batches at least as large as
    // the frame list so far: each addition copies the list once, so one frame at a time would
    // copy it once per frame.
    void add_next() {
        pool_.wait(added_);
        Slot& slot = slots_[added_ % slots_.size()];
        ++added_;
        if (slot.status != STATUS_OK) {
            add_pending();
            if (status_ == STATUS_OK) status_ = slot.status;
            return;
        }
        pending_bytes_ += slot.jpeg.length;
        pending_.push_back(std::move(slot.jpeg));
        const MediaRecord* list = media_find(doc_, SUBTYPE_DATA, MEDIA_ANIMATION);
        if (pending_bytes_ >= std::max<size_t>(SMALLEST_BATCH_BYTES, list ? media_data_size(*list) : 0)) add_pending();
    }

    void add_pending() {
        if (pending_.empty() || status_ != STATUS_OK) return;
        std::vector<FrameBytes> frames;
        for (const JpegBlock& jpeg : pending_) frames.push_back({tag_, {jpeg.bytes.get(), jpeg.length}});
        status_ = media_add_images(doc_, MEDIA_JPEG_FRAMES, frames, MEDIA_ANIMATION);
        // A batch is added whole or not at all; after a failure the frames go one at a time, so
        // that those that fit are added, as they would have been singly.
        if (status_ != STATUS_OK)
            for (const FrameBytes& frame : frames)
                if ((status_ = media_add_images(doc_, MEDIA_JPEG_FRAMES, {&frame, 1}, MEDIA_ANIMATION)) != STATUS_OK)
                    break;
        pending_.clear();
        pending_bytes_ = 0;
    }

    static constexpr size_t SMALLEST_BATCH_BYTES = size_t{64} << 10;

    Document* doc_;
    uint32_t tag_;
    std::vector<Slot> slots_;
    uint32_t added_ = 0;   // frames taken from the slots, in order
    std::vector<JpegBlock> pending_;
    size_t pending_bytes_ = 0;
    int status_ = STATUS_OK;
    WorkPool pool_;   // last, so that its workers stop before the slots go
};

}   // namespace

namespace {

ImageFileKind kind_by_signature(std::span<const uint8_t> head) {
    switch (image_signature(head)) {
    case SIGNATURE_JPEG: return IMAGE_FILE_JPEG;
    case SIGNATURE_GIF: return IMAGE_FILE_GIF;
    case SIGNATURE_PNG:
    case SIGNATURE_WEBP: return IMAGE_FILE_PNG_WEBP;
    case SIGNATURE_UNKNOWN: break;
    }
    return IMAGE_FILE_OTHER;
}

ImageFileKind kind_by_name(const char* path) {
    // Only the file's own name counts: a folder called "site.gif.d" must not choose the type.
    const char* slash = std::strrchr(path, '/');
    std::string name = slash ? slash + 1 : path;
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const size_t dot = name.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
    if (extension == ".jpg" || extension == ".jpeg" || extension == ".jpe") return IMAGE_FILE_JPEG;
    if (extension == ".gif") return IMAGE_FILE_GIF;
    if (extension == ".png" || extension == ".webp") return IMAGE_FILE_PNG_WEBP;
    return IMAGE_FILE_OTHER;
}

}   // namespace

ImageFileKind image_file_kind(const char* path) {
    const int fd = open_regular_file(path);
    if (fd < 0) return kind_by_name(path);
    uint8_t head[12] = {};
    const ssize_t got = ::read(fd, head, sizeof head);
    ::close(fd);
    return kind_by_signature(std::span<const uint8_t>(head, got > 0 ? size_t(got) : 0));
}

int import_gif_frames(Document* doc, const char* path, uint32_t frame_tag, unsigned threads) {
    std::vector<uint8_t> bytes;
    if (int status = read_whole_file(path, bytes)) return status;
    FrameAdder adder(doc, frame_tag, threads ? threads : work_pool_cores());
    Raster canvas;
    int frames = 0;
    const int decoded = decode_gif_frames(bytes.data(), bytes.size(), &canvas, &frames, RASTER_MAX_BYTES,
                                          [&adder](const Raster& frame, uint32_t index) {
                                              // A screen with no pixels gives frames with no pixels: there is
                                              // nothing to cut, and the check below reports the file.
                                              return !raster_has_picture(frame) || adder.take(frame, index);
                                          });
    if (adder.status() != STATUS_OK) return adder.status();
    if (!raster_has_picture(canvas)) return no_picture_status(decoded);
    const int added =
        frames < 2   // the file is kept as it is; the bytes are the ones just read
            ? media_add_image(doc, MEDIA_GIF_FRAMES, nullptr, bytes.data(), bytes.size(), MEDIA_ANIMATION, frame_tag)
            : adder.finish(static_cast<uint32_t>(frames));
    // A file that stopped early is told, with the frames it gave: a silent short import looks whole.
    return added == STATUS_OK && decoded != 0 && frames > 0 ? IMPORT_CUT_SHORT : added;
}

int import_frame_file(Document* doc, const char* path, uint32_t frame_tag) {
    switch (image_file_kind(path)) {
    case IMAGE_FILE_JPEG: return media_add_image(doc, MEDIA_JPEG_FRAMES, path, nullptr, 0, MEDIA_ANIMATION, frame_tag);
    case IMAGE_FILE_GIF: return import_gif_frames(doc, path, frame_tag);
    case IMAGE_FILE_PNG_WEBP: {
        JpegBlock jpeg;
        if (int status = picture_file_as_jpeg(path, &jpeg)) return status;
        return media_add_image(doc, MEDIA_JPEG_FRAMES, nullptr, jpeg.bytes.get(), jpeg.length, MEDIA_ANIMATION,
                               frame_tag);
    }
    case IMAGE_FILE_OTHER: break;
    }
    return STATUS_OK;
}

int import_gif_thumbnail(Document* doc, const char* path) {
    std::vector<uint8_t> bytes;
    Raster strip;
    int frames = 0;
    if (int status = decode_gif_file(path, &bytes, &strip, &frames)) return status;
    if (frames < 2) return thumbnail_set_data(doc, bytes.data(), bytes.size(), THUMB_GIF);
    bytes = {};
    JpegBlock jpeg;
    if (int status = encode_frame(strip, &jpeg)) return status;
    return thumbnail_set_data(doc, jpeg.bytes.get(), jpeg.length, THUMB_JPEG);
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
    case IMAGE_FILE_PNG_WEBP: {
        JpegBlock jpeg;
        if (int status = picture_file_as_jpeg(path, &jpeg)) return status;
        return thumbnail_set_data(doc, jpeg.bytes.get(), jpeg.length, THUMB_JPEG);
    }
    case IMAGE_FILE_OTHER: break;
    }
    return STATUS_MISSING;
}
