#pragma once
// Qt's smooth scaling as the shrink's yardstick; built only where Qt 6 Gui is found.
#include <cstdint>

// Prepares Qt to scale on one thread (its global thread pool limited to one worker).
void qt_scaling_on_one_thread();
// QImage::scaled with Qt::SmoothTransformation of a 32-bit picture wrapped without a copy.
void qt_smooth_scale(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t to_width, uint32_t to_height);
