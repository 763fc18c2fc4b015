/*
 * Scales a caller's pixels with Qt and drops the result, so that only the work itself is left to
 * time.
 */
#include "qt_reference.h"

#include <cstdlib>

#include <QImage>
#include <QThreadPool>

void qt_scaling_on_one_thread() { QThreadPool::globalInstance()->setMaxThreadCount(1); }

void qt_smooth_scale(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t to_width, uint32_t to_height) {
    // The image borrows the caller's block, which must stay alive until scaling ends.
    const QImage source(pixels, static_cast<int>(width), static_cast<int>(height), static_cast<qsizetype>(width) * 4,
                        QImage::Format_RGB32);
    const QImage scaled = source.scaled(static_cast<int>(to_width), static_cast<int>(to_height), Qt::IgnoreAspectRatio,
                                        Qt::SmoothTransformation);
    if (scaled.isNull()) std::abort();
}
