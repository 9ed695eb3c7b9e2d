/*
 * Turns logical shapes into device pixels, either measuring or painting. A canvas made without an
 * image has no painter and only gathers the bounds of what would be drawn; one made with an image
 * paints it. Shapes go through drawDevicePath, which drops what cannot show, charges the paint
 * budget, cuts far coordinates to a box and then applies pen, brush and raster operation. Pen,
 * brush and clip are taken from the device's state at each drawing, so the device must outlive the
 * canvas and be up to date before each call.
 */
#include "platform/wmf/WmfCanvas.h"

#include "platform/wmf/WmfGeometry.h"
#include "platform/wmf/WmfRasterOps.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace glimmer {
namespace {

// Dash patterns longer than this many dashes are drawn solid: Qt's stroker would take time
// and memory out of proportion to what shows.
constexpr double maxDashes = 100000;
// Upper bound in device pixels, so that a huge width or scale in the file cannot ask for an
// unbounded stroke.
constexpr double maxPenWidth = 4096;

} // namespace

WmfCanvas::WmfCanvas(const WmfDevice& device) : device_(device) {}

WmfCanvas::WmfCanvas(const WmfDevice& device, QImage& picture)
    : device_(device), painter_(std::make_unique<QPainter>(&picture)) {
    painter_->setRenderHint(QPainter::Antialiasing, false);
    // In pixels: 2^30 plus 256 times the picture's area, so 1000 × 1000 gives 1,329,741,824.
    // Starting from a double keeps the product from overflowing int.
    paintBudget_ = double(1 << 30) + 256.0 * picture.width() * picture.height();
}

// Painting must end while the caller's image still exists, so the image has to outlive the canvas.
WmfCanvas::~WmfCanvas() {
    if (painter_)
        painter_->end();
}

void WmfCanvas::noteBounds(const QRectF& device) {
    if (!finite(device))
        return;
    const QRectF r = device.normalized();
    if (!boundsSet_) {
        bounds_ = r;
        boundsSet_ = true;
        return;
    }
    // Joined by hand because QRectF::united leaves out a rectangle without width and height, and a
    // single point must count too.
    bounds_ = QRectF(
        QPointF(std::min(bounds_.left(), r.left()), std::min(bounds_.top(), r.top())),
        QPointF(std::max(bounds_.right(), r.right()), std::max(bounds_.bottom(), r.bottom())));
}

bool WmfCanvas::spend(const QRectF& device, double times) {
    const QRectF visible = device.normalized().intersected(device_.pictureRect());
    // The extra 1 charges shapes with no visible area as well, so that endless empty records also
    // use up the budget. The charge stands even when the answer is false.
    paintBudget_ -= times * (visible.width() * visible.height() + 1);
    return paintBudget_ >= 0;
}

// Sets the clip afresh at each call, since records may have changed it. Callable only with an
// image, as there is no painter otherwise.
QPainter& WmfCanvas::painter() {
    const WmfDeviceState& state = device_.state();
    if (state.clipped)
        painter_->setClipRegion(state.clip);
    else
        painter_->setClipping(false);
    return *painter_;
}

QPen WmfCanvas::devicePen() const {
    const WmfPen& p = device_.state().pen;
    const int style = p.style & 0x0F;
    if (style == 5)
        return Qt::NoPen;
    const double scale = std::abs(device_.transform().m11());
    // Even a pen of width 0 is drawn one pixel wide. The horizontal scale alone decides the width.
    const double width = std::clamp(std::abs(p.width) * scale, 1.0, maxPenWidth);
    QPen pen(p.color, width);
    switch (style) {
    case 1:
        pen.setStyle(Qt::DashLine);
        break;
    case 2:
        pen.setStyle(Qt::DotLine);
        break;
    case 3:
        pen.setStyle(Qt::DashDotLine);
        break;
    case 4:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    default:
        break;
    }
    // The style word holds three fields: the dash style in the low four bits, the cap in 0x0F00
    // and the join in 0xF000. Values not listed give round caps and joins.
    const int cap = p.style & 0x0F00, join = p.style & 0xF000;
    pen.setCapStyle(cap == 0x0100 ? Qt::SquareCap : cap == 0x0200 ? Qt::FlatCap : Qt::RoundCap);
    pen.setJoinStyle(join == 0x1000   ? Qt::BevelJoin
                     : join == 0x2000 ? Qt::MiterJoin
                                      : Qt::RoundJoin);
    return pen;
}

QBrush WmfCanvas::deviceBrush() const {
    const WmfBrush& b = device_.state().brush;
    switch (b.style) {
    case 1:
        return Qt::NoBrush;
    case 2: {
        static constexpr Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,
                                                     Qt::FDiagPattern, Qt::BDiagPattern,
                                                     Qt::CrossPattern, Qt::DiagCrossPattern};
        // A hatch number outside 0 to 5 would index past the table, so it gives a solid brush.
        return QBrush(b.color, b.hatch >= 0 && b.hatch < 6 ? hatches[b.hatch] : Qt::SolidPattern);
    }
    case 3:
        if (!b.pattern.isNull())
            return QBrush(b.pattern);
        return QBrush(b.color);
    default:
        return QBrush(b.color);
    }
}

void WmfCanvas::drawShape(const QPainterPath& logical, bool fill, bool stroke) {
    drawDevicePath(device_.transform().map(logical), fill, stroke);
}

// The path already outlines the pixels a pen would touch, so it is filled with the pen's colour
// instead of being stroked.
void WmfCanvas::fillDevicePixels(const QPainterPath& device) {
    drawDevicePath(device, false, true, true);
}

void WmfCanvas::drawDevicePath(QPainterPath path, bool fill, bool stroke) {
    drawDevicePath(std::move(path), fill, stroke, false);
}

void WmfCanvas::drawDevicePath(QPainterPath path, bool fill, bool stroke, bool penPixels) {
    drawn_ = true;
    const QRectF bounds = path.controlPointRect();
    if (measuring()) {
        noteBounds(bounds);
        return;
    }
    // Raster operation 11 leaves the destination as it is, so there is nothing to paint or charge.
    if (!finite(bounds) || device_.state().rop2 == 11)
        return;
    QPen pen = stroke ? devicePen() : QPen(Qt::NoPen);
    QBrush brush = fill ? deviceBrush() : QBrush(Qt::NoBrush);
    if (penPixels && pen.style() != Qt::NoPen) {
        brush = QBrush(pen.color());
        pen = QPen(Qt::NoPen);
    }
    if (pen.style() == Qt::NoPen && brush.style() == Qt::NoBrush)
        return;
    // The bounds cover the bare path; the margin adds the pen's width and rounding, so a line just
    // outside the picture whose stroke reaches in is kept.
    const double margin = pen.style() == Qt::NoPen ? 2 : pen.widthF() + 2;
    if (!bounds.adjusted(-margin, -margin, margin, margin).intersects(device_.pictureRect()) ||
        !spend(bounds.adjusted(-margin, -margin, margin, margin)))
        return;
    const QRectF box(-wmfCoordLimit, -wmfCoordLimit, 2 * wmfCoordLimit, 2 * wmfCoordLimit);
    if (!withinLimit(bounds)) {
        QPainterPath clipped;
        // A new path starts with the odd-even rule, which would open holes in a winding fill.
        clipped.setFillRule(path.fillRule());
        for (const QPolygonF& polygon : path.toSubpathPolygons()) {
            // With a fill, each subpath is cut as a closed polygon. Without one it is cut segment
            // by segment, so that no line appears along the box's edge.
            if (fill) {
                const QPolygonF inside = clipPolygon(polygon, box);
                if (inside.size() >= 2) {
                    clipped.addPolygon(inside);
                    clipped.closeSubpath();
                }
                continue;
            }
            for (qsizetype i = 1; i < polygon.size(); ++i) {
                QPointF a = polygon[i - 1], b = polygon[i];
                if (clipSegment(a, b, box)) {
                    clipped.moveTo(a);
                    clipped.lineTo(b);
                }
            }
        }
        path = clipped;
    }
    // Dashes are measured in pen widths, so length over width estimates their number: 200,000
    // pixels at width 1 goes solid, at width 4 it stays dashed. Testing after the cut counts only
    // the length that is left.
    if (pen.style() != Qt::SolidLine && pen.style() != Qt::NoPen &&
        pathLength(path) / pen.widthF() > maxDashes)
        pen.setStyle(Qt::SolidLine);

    const WmfPaintMode paint = paintModeOf(device_.state().rop2);
    // Some raster operations bring a colour of their own, which replaces the pen's and turns a
    // hatched or patterned brush solid; a missing brush stays missing.
    if (paint.colour) {
        pen.setColor(*paint.colour);
        if (brush.style() != Qt::NoBrush)
            brush = QBrush(*paint.colour);
    }
    QPainter& painter = this->painter();
    painter.setCompositionMode(paint.mode);
    // In opaque mode Qt fills the gaps of dashes and hatches with the background colour.
    painter.setBackgroundMode(device_.state().bkOpaque ? Qt::OpaqueMode : Qt::TransparentMode);
    painter.setBackground(device_.state().bkColor);
    painter.setPen(pen);
    painter.setBrush(brush);
    painter.drawPath(path);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void WmfCanvas::setPixel(QPointF logical, QColor colour) {
    const QPointF at = device_.transform().map(logical);
    if (measuring()) {
        noteBounds(QRectF(at, QSizeF(1, 1)));
    } else if (device_.pictureRect().contains(at)) {
        QPainter& painter = this->painter();
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // Rounded down to the pixel that holds the point, so (3.7, 2.2) fills the one at (3, 2).
        painter.fillRect(QRectF(std::floor(at.x()), std::floor(at.y()), 1, 1), colour);
    }
    drawn_ = true;
}

} // namespace glimmer
