// Feeds arbitrary bytes to the GIF decoder; replay a file with: gif_fuzzer FILE
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "imaging/gif_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Strips up to 16 MiB: the decoder's 1 GiB ceiling is tested on its own, and gigabyte fills
    // would leave no time for the parser.
    constexpr uint64_t CEILING = uint64_t{16} << 20;
    Raster raster;
    int frames = 0;
    uint32_t strip_frames = 0;
    const int result = decode_gif_within(data, size, &raster, &frames, CEILING, &strip_frames);
    // The importer cuts the strip into equal frames and takes the decoded ones: they must fit.
    if (result < 0 || result > 2 || static_cast<uint32_t>(frames) > strip_frames) std::abort();
    if (strip_frames != 0 && raster.width % strip_frames != 0) std::abort();
    if (result == 2) return 0;
    // Frame by frame, the same frames come out of one reused canvas, with the same result.
    Raster canvas;
    int handed = 0;
    const int frame_result =
        decode_gif_frames(data, size, &canvas, &handed, CEILING, [&](const Raster& frame, uint32_t index) {
            const size_t row = size_t{frame.width} * 4;
            for (uint32_t y = 0; row != 0 && y < frame.height; ++y)
                if (std::memcmp(raster_row(frame, y), raster_row(raster, y) + index * row, row) != 0) std::abort();
            return true;
        });
    if (frame_result != result || handed != frames) std::abort();
    return 0;
}
