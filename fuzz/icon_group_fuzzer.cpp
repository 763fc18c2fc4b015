// Icon group reader on arbitrary bytes: every image view must lie inside the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "imaging/dib.h"
#include "imaging/icon_group.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    std::vector<IconImage> images;
    const int status = icon_group_parse(bytes, images);
    if (status != ICON_OK && !images.empty()) std::abort();
    for (const IconImage& image : images) {
        if (image.bytes.data() < data || image.bytes.data() + image.bytes.size() > data + size) std::abort();
        Dib dib;
        dib_parse_masked(image.bytes, dib);
    }
    return 0;
}
