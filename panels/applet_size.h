#pragma once
// Defaults that follow the pictures until the user chooses otherwise: the applet size follows the
// first frame (or the thumbnail). The default transition is the model's (model/default_transition.h).
#include "imaging/raster_cache.h"
#include "model/records.h"

// Sets the applet size to the first frame's size, or without frames to the thumbnail's (one
// snapped frame of it when snapping, at least 1 pixel wide). A picture that does not decode
// leaves the size as it was. Decoded pictures are taken from and kept in `cache`.
void derive_applet_size(Document* doc, RasterCache* cache);
