#pragma once
// Tells an image file's format from its first bytes.
#include <cstdint>
#include <span>

// "jpeg", "gif", "bmp", "png" or "unknown"; also the file extension `zpk extract` uses.
const char* sniff_image_format(std::span<const uint8_t> bytes);
