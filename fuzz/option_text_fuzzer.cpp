// The option dialogs' and `zpk options`' readers from arbitrary bytes: typed numbers, cuts to a
// byte limit, and the thumbnail's BMP picture. A cut must be a prefix ending between characters,
// a number clamped into its range, a decoded BMP a whole picture; replay a file with:
// option_text_fuzzer FILE
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "panels/bmp_picture.h"
#include "panels/option_values.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<int64_t> typed = parse_typed_int(text)) {
        if (clamp_effect_delay(*typed) > MAX_EFFECT_DELAY_MS || clamp_effect_frames(*typed) > MAX_EFFECT_FRAMES ||
            clamp_applet_side(*typed) > MAX_APPLET_SIDE)
            std::abort();
    }
    for (size_t limit : {size_t{0}, size_t{1}, size / 2, size_t{254}}) {
        const std::string cut = cut_utf8(text, limit);
        if (cut.size() > limit && cut.size() != size) std::abort();
        if (text.substr(0, cut.size()) != cut) std::abort();
        // It ends between characters: at the end, at the start, or before a byte that is no
        // continuation byte.
        if (!cut.empty() && cut.size() < size && (uint8_t(text[cut.size()]) & 0xC0) == 0x80) std::abort();
    }
    Raster picture;
    if (decode_bmp_picture({data, size}, &picture) && (!raster_has_picture(picture) || picture.bytes_per_pixel != 4))
        std::abort();
    return 0;
}
