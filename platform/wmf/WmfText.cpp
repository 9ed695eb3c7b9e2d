/*
 * Draws one string of a metafile in picture pixels. While the canvas is measuring, only estimated
 * bounds are noted. Otherwise the background box is filled first, then the font is sized, the cost
 * is charged to the canvas, and the glyphs are laid out around the origin before being rotated and
 * moved to their place.
 */
#include "platform/wmf/WmfText.h"

#include "platform/wmf/WmfGeometry.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>

namespace glimmer {
namespace {

// Text taller than this many picture pixels is left out before a font is built for it.
constexpr double maxFontPixels = 4096;

} // namespace

// Glyphs become outlines placed in picture pixels: Qt's own text drawing fails under
// extreme transforms. Fonts need a GUI application; without one the text is left out.
void drawText(WmfCanvas& canvas, WmfDevice& device, QPointF logical, const QByteArray& text,
              const std::vector<int>& dx, int options, std::optional<QRectF> box) {
    canvas.markDrawn();
    WmfDeviceState& s = device.state();
    const QTransform t = device.transform();
    // Bit 1 is TA_UPDATECP: the text starts at the current position, which is moved on at the end.
    if (s.textAlign & 1)
        logical = s.position;
    const QPointF at = t.map(logical);
    const double sx = std::abs(t.m11()), sy = std::abs(t.m22());
    const double pixels = s.font.height == 0 ? 12 : std::abs(s.font.height) * sy;
    if (canvas.measuring()) {
        // A rough guess that needs no font: ten characters at 20 pixels count as 120 x 20.
        canvas.noteBounds(QRectF(at, QSizeF(text.size() * pixels * 0.6, pixels)));
        if (box)
            canvas.noteBounds(t.mapRect(*box));
        return;
    }
    const QRectF devBox = box ? t.mapRect(*box) : QRectF();
    // Filled ahead of the checks below, so a record with an empty string still paints its box.
    if ((options & 0x0002) && box && finite(devBox)) {
        canvas.painter().fillRect(devBox.intersected(device.pictureRect()), s.bkColor);
    }
    // Written as a negation so that a NaN height is turned away too.
    if (text.isEmpty() || !(pixels >= 0.5) || pixels > maxFontPixels ||
        !withinLimit(QRectF(at, QSizeF(0, 0))))
        return;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return;

    QFont font = s.font.face.isEmpty() ? QFont() : QFont(s.font.face);
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    if (s.font.height > 0) {
        // A positive height is the whole cell, not the em.
        const double cell = QFontMetricsF(font).height();
        // Shrinks the em until the cell fits: for 40 wanted pixels and a measured cell of 48, 40 *
        // 40 / 48 gives 33.
        if (cell > 0)
            font.setPixelSize(std::max(1, int(std::lround(pixels * pixels / cell))));
    }
    if (s.font.weight > 0)
        font.setWeight(QFont::Weight(std::clamp(s.font.weight, 100, 900)));
    font.setItalic(s.font.italic);
    font.setUnderline(s.font.underline);
    font.setStrikeOut(s.font.strikeOut);
    const QFontMetricsF metrics(font);
    const QString string = QString::fromLatin1(text);
    // Glyphs may all stack on one spot: each is counted with its own cell; counted before
    // the outlines are built, which cost the most.
    const double cell = std::min(metrics.height() * metrics.maxWidth(),
                                 device.pictureRect().width() * device.pictureRect().height());
    if (!canvas.spend(QRectF(), double(string.size()) * (cell + 1)))
        return;

    double width = 0;
    if (!dx.empty()) {
        for (int d : dx)
            width += d * sx;
    } else {
        width = metrics.horizontalAdvance(string);
    }
    // Horizontally 0 is left, 2 right and 6 centre; vertically 0 is top, 8 bottom and 0x18
    // baseline. A centred width of 100 starts at -50.
    const int horizontal = s.textAlign & 0x06, vertical = s.textAlign & 0x18;
    const double x0 = horizontal == 6 ? -width / 2 : horizontal == 2 ? -width : 0;
    const double base = vertical == 0x18   ? 0
                        : vertical == 0x08 ? -metrics.descent()
                                           : metrics.ascent();
    QPainterPath glyphs;
    if (!dx.empty()) {
        double x = x0;
        for (qsizetype i = 0; i < string.size(); ++i) {
            glyphs.addText(QPointF(x, base), font, QString(string[i]));
            // When given, dx must have an entry for each character.
            x += dx[std::size_t(i)] * sx;
        }
    } else {
        glyphs.addText(QPointF(x0, base), font, string);
    }
    QTransform place;
    place.translate(at.x(), at.y());
    // Escapement is in tenths of a degree counter-clockwise, while Qt turns clockwise with y
    // downwards. Points are rotated first, then moved.
    place.rotate(-s.font.escapement / 10.0);

    QPainter& painter = canvas.painter();
    if ((options & 0x0004) && box && finite(devBox))
        painter.setClipRect(devBox.intersected(device.pictureRect()), Qt::IntersectClip);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(Qt::NoPen);
    if (s.bkOpaque) {
        QPainterPath cell;
        cell.addRect(QRectF(x0, base - metrics.ascent(), width, metrics.height()));
        painter.setBrush(s.bkColor);
        painter.drawPath(place.map(cell));
    }
    painter.setBrush(s.textColor);
    painter.drawPath(place.map(glyphs));
    // The width is in pixels and the position in logical units: 120 pixels at scale 2 advance it
    // by 60.
    if (s.textAlign & 1)
        s.position.rx() += sx > 0 ? width / sx : 0;
}

} // namespace glimmer
