// Writes the photo-like animation of the benchmarks: make_bench_gif FILE [FRAMES [WIDTH HEIGHT]]
// (200 frames of 640 x 480 when not told), encoded by giflib.
#include <cstdio>
#include <cstdlib>

#include "bench_pictures.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_bench_gif FILE [FRAMES [WIDTH HEIGHT]]\n");
        return 2;
    }
    const auto number = [&](int index, unsigned fallback) {
        return argc > index ? static_cast<unsigned>(std::strtoul(argv[index], nullptr, 10)) : fallback;
    };
    const std::vector<uint8_t> gif = giflib_encode(photo_gif(number(3, 640), number(4, 480), number(2, 200)));
    FILE* file = std::fopen(argv[1], "wb");
    if (!file || std::fwrite(gif.data(), 1, gif.size(), file) != gif.size() || std::fclose(file) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
