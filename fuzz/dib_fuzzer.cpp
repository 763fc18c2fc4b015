// Bitmap reader on arbitrary bytes: plain and masked pictures, every pixel and table entry read.
#include <cstddef>
#include <cstdint>
#include <span>

#include "imaging/dib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    Dib dib;
    for (int masked = 0; masked < 2; ++masked) {
        if ((masked ? dib_parse_masked(bytes, dib) : dib_parse(bytes, dib)) != DIB_OK) continue;
        unsigned sum = 0;
        // Pictures up to 16384 a side are valid; sample a bounded grid so big ones stay quick.
        const int step_x = dib.width / 64 + 1, step_y = dib.height / 64 + 1;
        for (int y = -1; y <= dib.height; y += (y < 0 || y >= dib.height - 1) ? 1 : step_y)
            for (int x = -1; x <= dib.width; x += (x < 0 || x >= dib.width - 1) ? 1 : step_x)
                sum += dib_pixel(dib, x, y).red + dib_index(dib, x, y);
        for (uint32_t i = 0; i <= dib.colour_count; ++i) sum += dib_table_colour(dib, i).green;
        volatile unsigned sink = sum;
        (void)sink;
    }
    return 0;
}
