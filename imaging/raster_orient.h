#pragma once
// Turning and mirroring a Raster as an EXIF orientation says.
#include "imaging/raster.h"

// Makes `raster` show what its pixels stored with EXIF `orientation` (1-8) show: 2 mirrored, 3
// turned half round, 4 upside down mirrored, 5-8 the sides swapped (6: turned a quarter
// clockwise, 8: anticlockwise). Other values change nothing. False, with the Raster as it was,
// when the new pixel block cannot be had.
bool raster_orient(Raster* raster, int orientation);
