// Feeds arbitrary bytes to the GIF decoder; replay a file with: gif_fuzzer FILE
#include <cstddef>
#include <cstdint>

#include "imaging/gif_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Strips up to 16 MiB: the decoder's 1 GiB ceiling is tested on its own, and gigabyte fills
    // would leave no time for the parser.
    Raster raster;
    int frames = 0;
    decode_gif_within(data, size, &raster, &frames, uint64_t{16} << 20);
    return 0;
}
