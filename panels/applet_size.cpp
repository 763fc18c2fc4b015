#include "panels/applet_size.h"

#include <algorithm>
#include <optional>
#include <span>

#include "model/document.h"
#include "model/media.h"
#include "panels/picture_cache.h"

namespace {

struct Size {
    uint32_t width = 0, height = 0;
};
// The picture's size; none when it does not decode (a BMP thumbnail among them).
std::optional<Size> picture_size(RasterCache* cache, uint8_t media_id, std::span<const uint8_t> bytes) {
    const Raster* picture = decoded_picture(picture_entry(cache, media_id, 0), bytes);
    if (!picture) return std::nullopt;
    return Size{picture->width, picture->height};
}

}   // namespace

void derive_applet_size(Document* doc, RasterCache* cache) {
    if (media_find(doc, SUBTYPE_DATA, MEDIA_ANIMATION)) {
        // Note: a first frame that gives no picture leaves the size as it was; 0 × 0 would hide
        // the player.
        const std::optional<Size> first =
            picture_size(cache, MEDIA_ANIMATION, frame_image(frame_get(doc, MEDIA_ANIMATION, 0)));
        if (first) info_set_applet_size(doc, uint16_t(first->width), uint16_t(first->height));
        return;
    }
    if (!doc->thumbnail || doc->thumbnail->data.empty()) return;
    const std::optional<Size> thumbnail = picture_size(cache, MEDIA_THUMBNAIL, doc->thumbnail->data);
    if (!thumbnail) return;
    uint32_t width = thumbnail->width;
    uint8_t effects = 0;
    uint16_t frames = 0;
    thumbnail_get_effects(doc, &effects, &frames, nullptr);
    // Note: snapping into more frames than the strip has pixels still leaves one pixel.
    if ((effects & EFFECT_SNAP) && frames > 0) width = std::max(width / frames, 1u);
    info_set_applet_size(doc, uint16_t(width), uint16_t(thumbnail->height));
}
