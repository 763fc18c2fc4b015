/*
 * Builds the documents the tests save, using the model's own operations, and moves whole files
 * between disk and memory. add_animation adds generated frames first, then one layout block and
 * three settings; sample_full_project calls it between setting up the thumbnail and creating the
 * hotlinks. The documents come back as unique_ptr, so the caller owns them.
 */
#include "sample_projects.h"

#include <fstream>
#include <iterator>

#include "model/document.h"
#include "model/hotlinks.h"
#include "model/media.h"

std::vector<uint8_t> fake_jpeg(size_t length, uint8_t fill) {
    std::vector<uint8_t> bytes(length, fill);
    const uint8_t magic[] = {0xFF, 0xD8, 0xFF, 0xE0};
    // A length below four gets just the part of the marker that fits: length 2 gives FF D8, and
    // length 0 gives an empty vector.
    for (size_t i = 0; i < length && i < sizeof magic; ++i) bytes[i] = magic[i];
    return bytes;
}

void add_animation(Document& doc, int frame_count, size_t frame_bytes) {
    for (int i = 0; i < frame_count; ++i) {
        // The frame number is the fill byte, so neighbouring frames differ after their first four
        // bytes. The cast wraps, which makes frame 256 equal to frame 0.
        auto frame = fake_jpeg(frame_bytes, static_cast<uint8_t>(i));
        media_add_image(&doc, MEDIA_JPEG_FRAMES, nullptr, frame.data(), frame.size(), MEDIA_ANIMATION, 7);
    }
    uint8_t layout[16] = {1};
    // The count is stored twice, in 32 bits at offset 1 and in 16 bits at offset 7. For 3 frames
    // these are 00 00 00 03 and 00 03; above 65535 the second would lose its high bits.
    store_be32(layout + 1, static_cast<uint32_t>(frame_count));
    store_be16(layout + 5, 1);
    store_be16(layout + 7, static_cast<uint16_t>(frame_count));
    store_be16(layout + 9, 1);
    store_be16(layout + 11, 1);
    media_add_layout(&doc, MEDIA_JPEG_FRAMES, layout, MEDIA_ANIMATION);
    uint8_t wrap[8] = {0, 0, 0, 8, 1, 0, 0, 0};
    uint8_t timing[14] = {0, 1, 0, 14, 0, 2, 0, 0, 0x03, 0xE8};
    uint8_t zoom[8] = {0, 2, 0, 8, 0, 0, 0x05, 0xDC};
    media_add_setting(&doc, MEDIA_JPEG_FRAMES, wrap, MEDIA_ANIMATION);
    media_add_setting(&doc, MEDIA_JPEG_FRAMES, timing, MEDIA_ANIMATION);
    media_add_setting(&doc, MEDIA_JPEG_FRAMES, zoom, MEDIA_ANIMATION);
}

std::unique_ptr<Document> sample_full_project() {
    auto doc = document_new();
    info_set_texts(doc.get(), "Spring", "Ann", "(c) 2026", "A walk in the park");
    info_set_applet_size(doc.get(), 400, 300);
    info_set_automatic_transition(doc.get(), true);
    auto thumb = fake_jpeg(300);
    thumbnail_set_data(doc.get(), thumb.data(), thumb.size(), THUMB_JPEG);
    thumbnail_set_effects(doc.get(), EFFECT_AUTO_SCROLL | EFFECT_LOOP, 4, 500);
    add_animation(*doc, 3, 200);
    hotlink_create(doc.get(), MEDIA_ANIMATION, ACTION_LINK_HTML, 0, 0, 100, 200, 3000, 4000, "http://a.b/", "_blank");
    hotlink_create(doc.get(), MEDIA_ANIMATION, ACTION_REPLACE_FILE, 2, 2, 0, 0, 10000, 10000, "next.zpk", nullptr);
    return doc;
}

std::vector<uint8_t> read_file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators take the bytes raw, without skipping white space. A file that can't
    // be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The temporary stream is destroyed at the end of this statement, so the file is closed before
    // the function returns.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
