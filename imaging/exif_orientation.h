#pragma once
// The orientation tag of a JPEG's EXIF block: how the stored pixels must be turned to show the
// picture as it was taken (phones store portraits sideways and say so here).
#include <cstdint>
#include <span>

// The EXIF orientation, 1 (as stored) to 8, of an APP1 marker's data ("Exif\0\0" and a TIFF
// block); 1 when the data holds none or is not EXIF.
int exif_orientation(std::span<const uint8_t> app1);
