#pragma once
// Image files for the panel tests, made by our own encoder: solid colours, so that a frame is
// told by its size and a drawn pixel by its colour.
#include <cstdint>
#include <string>

// A JPEG of width × height in one colour at `path`; the path.
std::string write_jpeg(const std::string& path, uint32_t width, uint32_t height, uint8_t red = 0, uint8_t green = 0,
                       uint8_t blue = 0);
