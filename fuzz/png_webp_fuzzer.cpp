// Feeds arbitrary bytes to the PNG and WebP glue, and what decodes to the JPEG encoder, as an
// import does; replay a file with: png_webp_fuzzer FILE
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "imaging/jpeg_codec.h"
#include "imaging/png_decode.h"
#include "imaging/webp_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Pictures up to 16 MiB of pixels: larger ones would leave no time for the parsers.
    constexpr uint64_t CEILING = uint64_t{16} << 20;
    for (auto decode : {decode_png_within, decode_webp_within}) {
        Raster raster;
        if (decode(data, size, &raster, CEILING) != 0) continue;
        if (!raster_has_picture(raster)) std::abort();   // success means a picture to store
        for (uint32_t y = 0; y < raster.height; ++y)
            for (uint32_t x = 0; x < raster.width; ++x)
                if (raster_row(raster, y)[4 * x + 3] != 0) std::abort();   // every pixel shown on white
        uint8_t* out = nullptr;
        uint32_t length = 0;
        encode_jpeg(&raster, &out, &length, 65, true, false);
        std::free(out);
    }
    return 0;
}
