// Text in the system font: the toolkit renders the glyph coverage, our code blends it into the
// surface so that clipping and the palette apply as to every other drawing.
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "platform/core/surface.h"

namespace {

QFont system_font() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

}   // namespace

void text_out(DcHandle dc, int x, int y, const std::string& text) {
    if (!dc || !dc->surface || text.empty()) return;
    const QFont font = system_font();
    const QFontMetrics metrics(font);
    const QString qtext = QString::fromStdString(text);
    const int w = metrics.horizontalAdvance(qtext), h = metrics.height();
    if (w <= 0 || h <= 0) return;
    if (!dc->text_transparent) fill_rect(dc, Rect{x, y, x + w, y + h}, rgb(255, 255, 255));
    QImage coverage(w, h, QImage::Format_Alpha8);
    coverage.fill(0);
    {
        QPainter painter(&coverage);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(0, metrics.ascent(), qtext);
    }
    const uint32_t pixel = pixel_from_colour(dc->text_colour);
    for (int row = 0; row < h; ++row) {
        const uchar* line = coverage.constScanLine(row);
        for (int col = 0; col < w; ++col)
            if (line[col] == 255)
                dc_put(*dc, x + col, y + row, pixel);
            else
                dc_blend(*dc, x + col, y + row, pixel, line[col]);
    }
}

int text_width(DcHandle, const std::string& text) {
    return QFontMetrics(system_font()).horizontalAdvance(QString::fromStdString(text));
}

int text_height(DcHandle) { return QFontMetrics(system_font()).height(); }
