// Pictures from the wild against a reference decoder that composites (Pillow, run by CTest
// before this test: tests/imaging/reference_frames.py): every frame as a browser shows it, on a
// white page, within a PSNR floor.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "imaging/gif_decoder.h"
#include "imaging/image_decode.h"

namespace {

// A reference frame: top row first, red, green, blue per pixel.
struct Rgb888 {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> samples;
};

std::vector<uint8_t> read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The binary PPM (P6, maxval 255) Pillow writes; false when there is no such frame.
bool read_ppm(const std::string& path, Rgb888* out) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    unsigned width = 0, height = 0, maxval = 0;
    const bool header =
        std::fscanf(file, "P6 %u %u %u", &width, &height, &maxval) == 3 && maxval == 255 && std::fgetc(file) != EOF;
    out->width = width;
    out->height = height;
    out->samples.resize(size_t{width} * height * 3);
    const bool body = header && std::fread(out->samples.data(), 1, out->samples.size(), file) == out->samples.size();
    std::fclose(file);
    return body;
}

double psnr(const Raster& ours, const Rgb888& reference) {
    double squares = 0;
    for (uint32_t y = 0; y < reference.height; ++y) {
        const uint8_t* row = raster_row(ours, ours.height - 1 - y);
        for (uint32_t x = 0; x < reference.width; ++x)
            for (int c = 0; c < 3; ++c) {
                const double d =
                    double(row[4 * x + 2 - c]) - reference.samples[(size_t{y} * reference.width + x) * 3 + c];
                squares += d * d;
            }
    }
    const double mse = squares / (double(reference.width) * reference.height * 3);
    return mse == 0 ? INFINITY : 10 * std::log10(255.0 * 255.0 / mse);
}

// What the tool shows of a picture file: a GIF's frames as the importer takes them, one picture
// for any other file.
std::vector<Raster> shown_frames(const std::vector<uint8_t>& bytes) {
    std::vector<Raster> frames;
    if (image_signature(bytes) == SIGNATURE_GIF) {
        Raster canvas;
        int count = 0;
        decode_gif_frames(bytes.data(), bytes.size(), &canvas, &count, RASTER_MAX_BYTES,
                          [&frames](const Raster& frame, uint32_t) {
                              Raster& copy = frames.emplace_back();
                              const size_t size = size_t{frame.width} * frame.height * 4;
                              copy.pixels.reset(static_cast<uint8_t*>(std::malloc(size)));
                              std::memcpy(copy.pixels.get(), frame.pixels.get(), size);
                              copy.width = frame.width;
                              copy.height = frame.height;
                              copy.bytes_per_pixel = 4;
                              return true;
                          });
    } else if (Raster picture; decode_image(bytes, &picture)) {
        frames.push_back(std::move(picture));
    }
    return frames;
}

struct Case {
    std::string file;   // under tests/data
    uint32_t frames;
    double min_psnr;   // infinity: identical
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.file; }

class AsABrowserShows : public testing::TestWithParam<Case> {};

TEST_P(AsABrowserShows, EveryFrameMatchesTheReference) {
    const Case& c = GetParam();
    const std::vector<uint8_t> bytes = read_bytes(std::string(VARNELIO_TEST_DATA) + "/" + c.file);
    const std::string name = c.file.substr(c.file.rfind('/') + 1);
    ASSERT_FALSE(bytes.empty()) << c.file;
    const std::vector<Raster> frames = shown_frames(bytes);
    ASSERT_EQ(frames.size(), c.frames);
    for (uint32_t k = 0; k < c.frames; ++k) {
        Rgb888 reference;
        const std::string path = std::string(VARNELIO_REFERENCE_FRAMES) + "/" + name + "." + std::to_string(k) + ".ppm";
        ASSERT_TRUE(read_ppm(path, &reference)) << path;
        ASSERT_EQ(frames[k].width, reference.width) << "frame " << k;
        ASSERT_EQ(frames[k].height, reference.height) << "frame " << k;
        EXPECT_GE(psnr(frames[k], reference), c.min_psnr) << "frame " << k;
    }
    // The reference has no frame beyond ours.
    Rgb888 beyond;
    EXPECT_FALSE(read_ppm(std::string(VARNELIO_REFERENCE_FRAMES) + "/" + name + "." + std::to_string(c.frames) + ".ppm",
                          &beyond));
}

// GIFs match exactly: both sides take the same colours from the same tables.
constexpr double EXACT = INFINITY;
// Both sides decode with the same library (libjpeg-turbo, libpng, libwebp); their colour and
// blending arithmetic may round apart by one.
constexpr double SAME_LIBRARY = 40;

INSTANTIATE_TEST_SUITE_P(
    Pictures, AsABrowserShows,
    testing::Values(
        Case{"pictures/dispose_none.gif", 4, EXACT}, Case{"pictures/dispose_leave.gif", 4, EXACT},
        Case{"pictures/dispose_background.gif", 4, EXACT}, Case{"pictures/dispose_previous.gif", 4, EXACT},
        Case{"pictures/transparent_first.gif", 2, EXACT}, Case{"pictures/off_screen.gif", 3, EXACT},
        Case{"pictures/terminator_without_end_code.gif", 3, EXACT}, Case{"unknown_extension.gif", 2, EXACT},
        Case{"pictures/cmyk_inverted.jpg", 1, SAME_LIBRARY}, Case{"pictures/orientation_1.jpg", 1, SAME_LIBRARY},
        Case{"pictures/orientation_2.jpg", 1, SAME_LIBRARY}, Case{"pictures/orientation_3.jpg", 1, SAME_LIBRARY},
        Case{"pictures/orientation_4.jpg", 1, SAME_LIBRARY}, Case{"pictures/orientation_5.jpg", 1, SAME_LIBRARY},
        Case{"pictures/orientation_6.jpg", 1, SAME_LIBRARY}, Case{"pictures/orientation_7.jpg", 1, SAME_LIBRARY},
        Case{"pictures/orientation_8.jpg", 1, SAME_LIBRARY}, Case{"pictures/transparent.png", 1, SAME_LIBRARY},
        Case{"pictures/palette.png", 1, SAME_LIBRARY}, Case{"pictures/lossy.webp", 1, SAME_LIBRARY},
        Case{"pictures/transparent.webp", 1, SAME_LIBRARY}),
    [](const testing::TestParamInfo<Case>& info) {
        std::string name = info.param.file.substr(info.param.file.rfind('/') + 1);
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

}   // namespace
