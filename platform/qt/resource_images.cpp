/*
 * Turns embedded icon and cursor bytes into toolkit images. Icons go through the toolkit's own ICO
 * reader, while cursors are parsed as masked DIBs and copied pixel by pixel. A cursor that fails
 * to load leaves the caller's QCursor untouched.
 */
#include "platform/qt/resource_images.h"

#include <QImage>
#include <QPixmap>

#include "imaging/dib.h"
#include "platform/resources.h"

QIcon icon_from_resource(int id) {
    const std::span<const uint8_t> bytes = find_resource(ResourceType::icon, id);
    QPixmap pixmap;
    if (bytes.empty() || !pixmap.loadFromData(bytes.data(), uint(bytes.size()), "ICO")) return {};
    return QIcon(pixmap);
}

bool cursor_from_resource(int id, QCursor* cursor) {
    // Hot spot x and y as 16-bit little-endian numbers, then the cursor picture.
    const std::span<const uint8_t> bytes = find_resource(ResourceType::cursor, id);
    if (bytes.size() < 4) return false;
    // The low byte comes first: 5 then 1 gives 5 + 256 = 261.
    const int hot_x = bytes[0] | (bytes[1] << 8), hot_y = bytes[2] | (bytes[3] << 8);
    Dib dib;
    if (dib_parse_masked(bytes.subspan(4), dib) != DIB_OK) return false;
    // ARGB32 holds colour that is not multiplied by alpha, so the four channels go in as they are.
    QImage image(dib.width, dib.height, QImage::Format_ARGB32);
    for (int y = 0; y < dib.height; ++y)
        for (int x = 0; x < dib.width; ++x) {
            const DibColour c = dib_pixel(dib, x, y);
            image.setPixel(x, y, qRgba(c.red, c.green, c.blue, c.alpha));
        }
    *cursor = QCursor(QPixmap::fromImage(image), hot_x, hot_y);
    return true;
}
