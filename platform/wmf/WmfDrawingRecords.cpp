#include "platform/wmf/WmfRecordHandlers.h"

#include "platform/wmf/WmfBlits.h"
#include "platform/wmf/WmfGeometry.h"
#include "platform/wmf/WmfText.h"

#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

// Records that draw: lines, shapes, text and bitmaps.
namespace glimmer {
namespace {

// Arc, Pie and Chord: a bounding box and two points whose rays from its centre bound the
// curve, drawn counter-clockwise as the picture shows it.
void drawArcFamily(WmfContext& c, const WmfRecord& r, int kind) {
    // The box and both ray points are mapped first, so that the angles and the counter-clockwise
    // turn refer to the picture even when the transform mirrors an axis.
    const QTransform t = c.device.transform();
    const QRectF box = t.mapRect(rect(r, 4).normalized());
    const QPointF start = t.map(point(r, 2, 3));
    const QPointF end = t.map(point(r, 0, 1));
    const QPointF centre = box.center();
    const double rx = box.width() / 2, ry = box.height() / 2;
    // Without width or height there is no curve, and the radii would divide by zero below. The
    // record still counts as drawn, so that later damage is no failure.
    if (!(rx > 0) || !(ry > 0)) {
        c.canvas.markDrawn();
        return;
    }
    auto angle = [&](QPointF p) {
        // Dividing by the radii turns the ellipse into a circle, and y is negated because device y
        // grows downwards. In a box of 200 by 100, a point 100 right of and 50 above the centre
        // gives atan2(1, 1), or 45 degrees.
        return std::atan2(-(p.y() - centre.y()) / ry, (p.x() - centre.x()) / rx) * 180 / M_PI;
    };
    const double a1 = angle(start);
    double sweep = angle(end) - a1;
    // Brings the sweep above 0 and up to 360: from 90 to 0 degrees it becomes 270, and equal
    // angles give the whole ellipse.
    while (sweep <= 0)
        sweep += 360;
    QPainterPath path;
    if (kind == Pie) {
        path.moveTo(centre);
        path.arcTo(box, a1, sweep);
        path.closeSubpath();
    } else {
        path.arcMoveTo(box, a1);
        path.arcTo(box, a1, sweep);
        if (kind == Chord)
            path.closeSubpath();
    }
    c.canvas.drawDevicePath(path, kind != Arc, true);
}

// GDI fills a polygon drawn with no pen at the pixels whose top-left corner, not centre,
// lies inside, a corner on its top or left edge too: the device path a little less than half
// a pixel on.
void drawPolygonPath(WmfContext& c, const QPainterPath& logical) {
    QPainterPath device = c.device.transform().map(logical);
    if ((c.device.state().pen.style & 0x0F) == 5 && !c.canvas.measuring())
        device.translate(0.5 - 1.0 / 64, 0.5 - 1.0 / 64);
    c.canvas.drawDevicePath(device, true, true);
}

void drawPoly(WmfContext& c, const WmfRecord& r, bool closed) {
    const std::size_t count = r.word(0);
    if (!r.holdsWords(1 + 2 * count))
        throw WmfDamage{};
    QPolygonF polygon;
    polygon.reserve(qsizetype(count));
    for (std::size_t i = 0; i < count; ++i)
        polygon << QPointF(r.sword(1 + 2 * i), r.sword(2 + 2 * i));
    QPainterPath path;
    path.setFillRule(c.device.state().winding ? Qt::WindingFill : Qt::OddEvenFill);
    path.addPolygon(polygon);
    if (!closed)
        return c.canvas.drawShape(path, false, true);
    path.closeSubpath();
    drawPolygonPath(c, path);
}

void drawPolyPolygon(WmfContext& c, const WmfRecord& r) {
    const std::size_t polygons = r.word(0);
    if (!r.holdsWords(1 + polygons))
        throw WmfDamage{};
    std::size_t total = 0;
    for (std::size_t i = 0; i < polygons; ++i)
        total += r.word(1 + i);
    if (!r.holdsWords(1 + polygons + 2 * total))
        throw WmfDamage{};
    QPainterPath path;
    path.setFillRule(c.device.state().winding ? Qt::WindingFill : Qt::OddEvenFill);
    std::size_t next = 1 + polygons;
    for (std::size_t i = 0; i < polygons; ++i) {
        QPolygonF polygon;
        const std::size_t count = r.word(1 + i);
        for (std::size_t j = 0; j < count; ++j, next += 2)
            polygon << QPointF(r.sword(next), r.sword(next + 1));
        path.addPolygon(polygon);
        path.closeSubpath();
    }
    drawPolygonPath(c, path);
}

// GDI draws a line of a solid pen a pixel wide or less at one pixel for each step along its
// longer axis, from its first point up to, not on, its last; a step the line crosses half-way
// between two pixels goes to the one above, or to the left.
long floorDiv(long n, long d) {
    return n / d - ((n % d != 0) && ((n < 0) != (d < 0)));
}

bool cosmeticSolidPen(const WmfContext& c) {
    const WmfPen& p = c.device.state().pen;
    return (p.style & 0x0F) == 0 && std::abs(p.width) * std::abs(c.device.transform().m11()) <= 1 &&
           !c.canvas.measuring();
}

// False for a line too long to walk pixel by pixel: Qt draws it.
bool drawCosmeticLine(WmfContext& c, QPointF from, QPointF to) {
    const QTransform t = c.device.transform();
    const QPointF a = t.map(from), b = t.map(to);
    const QRectF picture = c.device.pictureRect();
    const double reach = 4 * (picture.width() + picture.height()) + 8;
    if (!(std::abs(a.x() - b.x()) < reach && std::abs(a.y() - b.y()) < reach &&
          std::abs(a.x()) < wmfCoordLimit && std::abs(a.y()) < wmfCoordLimit))
        return false;
    const long x0 = std::lround(a.x()), y0 = std::lround(a.y());
    const long dx = std::lround(b.x()) - x0, dy = std::lround(b.y()) - y0;
    const long steps = std::max(std::abs(dx), std::abs(dy));
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    const long across = xMajor ? dy : dx; // signed
    QPainterPath pixels(a);
    for (long i = 0; i < steps; ++i) {
        // The nearest pixel to i * across / steps, ties to the smaller: ceil(n / d - 1/2).
        const long n = 2 * i * across - steps, d = 2 * steps;
        const long side = -floorDiv(-n, d);
        const long x = xMajor ? x0 + i * sx : x0 + side, y = xMajor ? y0 + side : y0 + i * sy;
        pixels.addRect(QRectF(double(x), double(y), 1, 1));
    }
    c.canvas.fillDevicePixels(pixels);
    return true;
}

void onLineTo(WmfContext& c, const WmfRecord& r) {
    WmfDeviceState& s = c.device.state();
    const QPointF to = point(r, 0, 1);
    const QPointF from = s.position;
    s.position = to;
    if (cosmeticSolidPen(c) && drawCosmeticLine(c, from, to))
        return;
    QPainterPath path(from);
    path.lineTo(to);
    c.canvas.drawShape(path, false, true);
}

// GDI draws a rectangle inside its box less the right column and bottom row: the outline
// of a 1-pixel pen on the last pixels inside, a fill with no pen one pixel short of them.
// The picture's size still comes from the whole box.
void onRectangle(WmfContext& c, const WmfRecord& r) {
    QRectF box = c.device.transform().mapRect(rect(r, 0).normalized());
    if (!c.canvas.measuring())
        box.adjust(0, 0, box.width() >= 1 ? -1 : 0, box.height() >= 1 ? -1 : 0);
    QPainterPath path;
    path.addRect(box);
    c.canvas.drawDevicePath(path, true, true);
}

// GDI fills an ellipse drawn with no pen at the pixels whose centre lies inside, the curve a
// thirty-second of a pixel in: a centre that falls on it, or as near, is left out. The
// corners of a rounded rectangle are such quarter ellipses, their radii a quarter pixel more than
// half the corner's size. The rows are worked out here, as
// a curve flattened to lines cuts into the top and bottom rows.
constexpr double nullPenInset = 1.0 / 32;

bool nullPenFill(const WmfContext& c) {
    return (c.device.state().pen.style & 0x0F) == 5 && !c.canvas.measuring();
}

// The pixel rows of a device box with corners of radii rx and ry (half the box: an ellipse).
void fillRoundedRows(WmfContext& c, QRectF box, double rx, double ry) {
    const double e = nullPenInset;
    box.adjust(e, e, -e, -e);
    rx = std::clamp(rx - e, 0.0, box.width() / 2);
    ry = std::clamp(ry - e, 0.0, box.height() / 2);
    QPainterPath rows;
    if (finite(box) && withinLimit(box)) {
        for (int y = int(std::floor(box.top())); y < int(std::ceil(box.bottom())); ++y) {
            const double centre = y + 0.5;
            if (centre < box.top() || centre > box.bottom())
                continue;
            double dy = 0;
            if (centre < box.top() + ry)
                dy = box.top() + ry - centre;
            else if (centre > box.bottom() - ry)
                dy = centre - (box.bottom() - ry);
            const double indent =
                ry > 0 ? rx - rx * std::sqrt(std::max(0.0, 1 - (dy / ry) * (dy / ry))) : 0;
            const int first = int(std::ceil(box.left() + indent - 0.5));
            const int last = int(std::floor(box.right() - indent - 0.5));
            if (first <= last)
                rows.addRect(QRectF(first, y, last - first + 1, 1));
        }
    }
    c.canvas.drawDevicePath(rows.isEmpty() ? QPainterPath(box.topLeft()) : rows, true, true);
}

void onRoundRect(WmfContext& c, const WmfRecord& r) {
    const int height = r.sword(0), width = r.sword(1);
    const QTransform t = c.device.transform();
    if (nullPenFill(c)) {
        const QRectF corner = t.mapRect(QRectF(0, 0, std::abs(width), std::abs(height)));
        return fillRoundedRows(c, t.mapRect(rect(r, 2).normalized()), corner.width() / 2 + 0.25,
                               corner.height() / 2 + 0.25);
    }
    QPainterPath path;
    path.addRoundedRect(rect(r, 2).normalized(), std::abs(width) / 2.0, std::abs(height) / 2.0);
    c.canvas.drawShape(path, true, true);
}

void onEllipse(WmfContext& c, const WmfRecord& r) {
    if (nullPenFill(c)) {
        const QRectF box = c.device.transform().mapRect(rect(r, 0).normalized());
        return fillRoundedRows(c, box, box.width() / 2, box.height() / 2);
    }
    QPainterPath path;
    path.addEllipse(rect(r, 0).normalized());
    c.canvas.drawShape(path, true, true);
}

void onArc(WmfContext& c, const WmfRecord& r) {
    drawArcFamily(c, r, r.function());
}

void onPatBlt(WmfContext& c, const WmfRecord& r) {
    const std::uint32_t rop = r.dword(0);
    const QRectF box(point(r, 4, 5), QSizeF(r.sword(3), r.sword(2)));
    patBlt(c.canvas, c.device, box, rop);
}

void onSetPixel(WmfContext& c, const WmfRecord& r) {
    c.canvas.setPixel(point(r, 2, 3), colorRef(r, 0));
}

void onPolygon(WmfContext& c, const WmfRecord& r) {
    drawPoly(c, r, true);
}

void onPolyline(WmfContext& c, const WmfRecord& r) {
    drawPoly(c, r, false);
}

void onPolyPolygon(WmfContext& c, const WmfRecord& r) {
    drawPolyPolygon(c, r);
}

void onTextOut(WmfContext& c, const WmfRecord& r) {
    const int length = r.sword(0);
    if (length < 0)
        throw WmfDamage{};
    // The text fills whole words and the position follows it: 5 characters take 3 words, so the
    // position is in words 4 and 5.
    const std::size_t padded = (std::size_t(length) + 1) / 2;
    const QByteArray text(reinterpret_cast<const char*>(r.bytes(2, length)), length);
    drawText(c.canvas, c.device, point(r, 1 + padded, 2 + padded), text, {}, 0, std::nullopt);
}

void onExtTextOut(WmfContext& c, const WmfRecord& r) {
    const QPointF at = point(r, 0, 1);
    const int length = r.sword(2);
    const int options = r.word(3);
    if (length < 0)
        throw WmfDamage{};
    std::size_t offset = 8;
    std::optional<QRectF> box;
    // Either of these bits means that a rectangle of four words stands before the text.
    if (options & 0x0006) {
        const int left = r.sword(4), top = r.sword(5), right = r.sword(6), bottom = r.sword(7);
        box = QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
        offset += 8;
    }
    const QByteArray text(reinterpret_cast<const char*>(r.bytes(offset, length)), length);
    // With a rectangle and 5 characters, the text starts at byte 16 and the spacing at byte 22,
    // and five spacing values need a record of 32 bytes.
    offset += (std::size_t(length) + 1) & ~std::size_t(1);
    std::vector<int> dx;
    // Writers often leave the spacing out, or give fewer values than characters.
    if (length > 0 && r.size() >= offset + 2 * std::size_t(length)) {
        dx.reserve(length);
        for (int i = 0; i < length; ++i)
            dx.push_back(r.sword(offset / 2 + i));
    }
    drawText(c.canvas, c.device, at, text, dx, options, box);
}

void onStretchDIB(WmfContext& c, const WmfRecord& r) {
    const std::uint32_t rop = r.dword(0);
    const int usage = r.word(2);
    const QRectF source(point(r, 5, 6), QSizeF(r.sword(4), r.sword(3)));
    const QRectF dest(point(r, 9, 10), QSizeF(r.sword(8), r.sword(7)));
    drawDib(c.canvas, c.device, r, 22, usage, dest, source, rop);
}

void onDIBStretchBlt(WmfContext& c, const WmfRecord& r) {
    const std::uint32_t rop = r.dword(0);
    // Without a bitmap the record has 11 words, and word 6 is not used. With one, that word is
    // missing, so the target fields sit one word earlier and the bitmap starts at byte 20.
    if (r.size() <= 22) {
        patBlt(c.canvas, c.device, QRectF(point(r, 9, 10), QSizeF(r.sword(8), r.sword(7))), rop);
        return;
    }
    const QRectF source(point(r, 4, 5), QSizeF(r.sword(3), r.sword(2)));
    const QRectF dest(point(r, 8, 9), QSizeF(r.sword(7), r.sword(6)));
    drawDib(c.canvas, c.device, r, 20, 0, dest, source, rop);
}

void onDIBBitBlt(WmfContext& c, const WmfRecord& r) {
    const std::uint32_t rop = r.dword(0);
    // Two layouts as in onDIBStretchBlt: 9 words without a bitmap, or 8 words in front of one.
    if (r.size() <= 18) {
        patBlt(c.canvas, c.device, QRectF(point(r, 7, 8), QSizeF(r.sword(6), r.sword(5))), rop);
        return;
    }
    const QSizeF size(r.sword(5), r.sword(4));
    const QRectF source(point(r, 2, 3), size);
    const QRectF dest(point(r, 6, 7), size);
    drawDib(c.canvas, c.device, r, 16, 0, dest, source, rop);
}

void onSetDIBitsToDevice(WmfContext& c, const WmfRecord& r) {
    const int usage = r.word(0);
    const QSizeF size(r.sword(6), r.sword(5));
    const QRectF source(point(r, 3, 4), size);
    const QRectF dest(point(r, 7, 8), size);
    // This record carries no raster operation, so a plain source copy is passed.
    drawDib(c.canvas, c.device, r, 18, usage, dest, source, 0x00CC0020);
}

} // namespace

void addDrawingRecordHandlers(WmfHandlerTable& table) {
    table[LineTo] = onLineTo;
    table[Rectangle] = onRectangle;
    table[RoundRect] = onRoundRect;
    table[Ellipse] = onEllipse;
    table[Arc] = onArc;
    table[Pie] = onArc;
    table[Chord] = onArc;
    table[PatBlt] = onPatBlt;
    table[SetPixel] = onSetPixel;
    table[Polygon] = onPolygon;
    table[Polyline] = onPolyline;
    table[PolyPolygon] = onPolyPolygon;
    table[TextOut] = onTextOut;
    table[ExtTextOut] = onExtTextOut;
    table[StretchDIB] = onStretchDIB;
    table[DIBStretchBlt] = onDIBStretchBlt;
    table[DIBBitBlt] = onDIBBitBlt;
    table[SetDIBitsToDevice] = onSetDIBitsToDevice;
}

} // namespace glimmer
