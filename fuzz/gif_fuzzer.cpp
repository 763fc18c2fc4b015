// Feeds arbitrary bytes to the GIF decoder; replay a file with: gif_fuzzer FILE
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "imaging/gif_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Strips up to 16 MiB: the decoder's 1 GiB ceiling is tested on its own, and gigabyte fills
    // would leave no time for the parser.
    Raster raster;
    int frames = 0;
    uint32_t strip_frames = 0;
    const int result = decode_gif_within(data, size, &raster, &frames, uint64_t{16} << 20, &strip_frames);
    // The importer cuts the strip into equal frames and takes the decoded ones: they must fit.
    if (result < 0 || result > 2 || static_cast<uint32_t>(frames) > strip_frames) std::abort();
    if (strip_frames != 0 && raster.width % strip_frames != 0) std::abort();
    return 0;
}
