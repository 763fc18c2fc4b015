#pragma once
// Conversions of one row between the JPEG library's samples and Raster pixels (blue, green, red, 0).
#include <cstdint>

// RGB samples (3 bytes a pixel) or grey samples (1 byte) -> Raster pixels.
void rgb_to_raster_row(const uint8_t* samples, uint32_t width, uint8_t* pixels);
void grey_to_raster_row(const uint8_t* samples, uint32_t width, uint8_t* pixels);
// CMYK samples (4 bytes a pixel) -> Raster pixels, as browsers show them: red = (255 - C) x
// (255 - K) / 255, and so on. `inverted` samples hold 255 minus the ink (Photoshop writes them
// so, with Adobe's marker, and browsers read every stream with that marker so).
void cmyk_to_raster_row(const uint8_t* samples, uint32_t width, uint8_t* pixels, bool inverted);
// Blue, green, red, alpha pixels -> Raster pixels showing them over white, as on a white page.
void bgra_on_white_row(uint8_t* pixels, uint32_t width);
// Sets the unused fourth byte of each pixel to 0.
void clear_fourth_bytes(uint8_t* pixels, uint32_t width);
// Raster pixels -> RGB samples.
void raster_row_to_rgb(const uint8_t* pixels, uint32_t width, uint8_t* samples);
