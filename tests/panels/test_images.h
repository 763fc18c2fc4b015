#pragma once
// Image files for the panel tests, made by our own encoder: solid colours, so that a frame is
// told by its size and a drawn pixel by its colour.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/handles.h"

// A JPEG of width × height in one colour at `path`; the path.
std::string write_jpeg(const std::string& path, uint32_t width, uint32_t height, uint8_t red = 0, uint8_t green = 0,
                       uint8_t blue = 0);

// A JPEG pixel is its colour within the encoder's error.
inline bool near(ColourRef c, int red, int green, int blue) {
    return std::abs(red_of(c) - red) <= 6 && std::abs(green_of(c) - green) <= 6 && std::abs(blue_of(c) - blue) <= 6;
}
