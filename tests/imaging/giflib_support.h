#pragma once
// giflib as a yardstick for our GIF decoder (tests and benchmarks only, never in the tool):
// writing GIFs from index pictures, and reading them back as index pictures and as 32-bit strips.
#include <array>
#include <cstdint>
#include <vector>

using Rgb = std::array<uint8_t, 3>;

struct GifFrameSpec {
    uint32_t width = 0, height = 0;
    bool interlaced = false;
    std::vector<Rgb> local_colours;   // empty: the image uses the global table
    std::vector<uint8_t> indices;     // width x height, top row first
};

struct GifRecipe {
    uint32_t width = 0, height = 0;
    std::vector<Rgb> global_colours;   // power-of-two size, or empty
    bool control_first = false;        // a graphic control extension before the first image
    int transparent = -1;              // its transparent index, -1 for none
    std::vector<GifFrameSpec> frames;
};

std::vector<uint8_t> giflib_encode(const GifRecipe& recipe);

// What giflib's DGifSlurp makes of a file: each image's indices and the colour table it uses.
struct GiflibImage {
    uint32_t left, top, width, height;
    bool local_table;
    std::vector<Rgb> colours;
    std::vector<uint8_t> indices;
};
struct GiflibFile {
    bool ok = false;
    uint32_t width = 0, height = 0;
    std::vector<GiflibImage> images;
};
GiflibFile giflib_slurp(const std::vector<uint8_t>& data);

// Full-frame images side by side as 32-bit blue, green, red, 0 pixels, top row first, into a
// buffer the caller sized (images x width x height x 4 bytes).
void giflib_to_strip(const GiflibFile& file, uint8_t* strip);
