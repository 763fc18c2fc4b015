// Feeds arbitrary bytes to the JPEG decoder and re-encodes what decodes; replay: jpeg_fuzzer FILE
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "imaging/jpeg_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Pictures up to 16 MiB of pixels: larger ones would leave no time for the parser.
    Raster raster;
    if (decode_jpeg_within(data, size, &raster, uint64_t{16} << 20) == 0) {
        if (!raster_has_picture(raster)) std::abort();   // success means a picture to show
        uint8_t* out = nullptr;
        uint32_t length = 0;
        encode_jpeg(&raster, &out, &length, 65, true, false);
        std::free(out);
    }
    return 0;
}
