/*
 * Clips polygons and segments to an axis-aligned box, tests rectangles for usable coordinates and
 * measures paths. The functions are independent and keep no state; clipSegment changes the points
 * it is given, while clipPolygon returns a new polygon.
 */
#include "platform/wmf/WmfGeometry.h"

#include <algorithm>
#include <cmath>

namespace glimmer {

bool finite(const QRectF& r) {
    return std::isfinite(r.left()) && std::isfinite(r.top()) && std::isfinite(r.right()) &&
           std::isfinite(r.bottom());
}

// QRectF's own tests take a rectangle of no width or height to contain nothing.
bool withinLimit(const QRectF& r) {
    // A comparison with NaN is false, so a rectangle with such an edge is not within the limit.
    return r.left() >= -wmfCoordLimit && r.right() <= wmfCoordLimit && r.top() >= -wmfCoordLimit &&
           r.bottom() <= wmfCoordLimit;
}

// Sutherland-Hodgman against an axis-aligned box: exact for the filled area inside it.
QPolygonF clipPolygon(const QPolygonF& polygon, const QRectF& box) {
    QPolygonF out = polygon;
    for (int edge = 0; edge < 4; ++edge) {
        auto inside = [&](const QPointF& p) {
            switch (edge) {
            case 0:
                return p.x() >= box.left();
            case 1:
                return p.x() <= box.right();
            case 2:
                return p.y() >= box.top();
            default:
                return p.y() <= box.bottom();
            }
        };
        // Called only for points on opposite sides of the edge, so the divisor is not 0. With the
        // left edge at 0, a = (-10, 0) and b = (30, 20) give t = 10 / 40 and the point (0, 5).
        auto cross = [&](const QPointF& a, const QPointF& b) {
            double t = 0;
            switch (edge) {
            case 0:
                t = (box.left() - a.x()) / (b.x() - a.x());
                break;
            case 1:
                t = (box.right() - a.x()) / (b.x() - a.x());
                break;
            case 2:
                t = (box.top() - a.y()) / (b.y() - a.y());
                break;
            default:
                t = (box.bottom() - a.y()) / (b.y() - a.y());
                break;
            }
            return a + (b - a) * t;
        };
        QPolygonF in = out;
        out.clear();
        for (qsizetype i = 0; i < in.size(); ++i) {
            const QPointF& cur = in[i];
            // The first point's predecessor is the last one, so the polygon is treated as closed.
            const QPointF& prev = in[(i + in.size() - 1) % in.size()];
            if (inside(cur)) {
                if (!inside(prev))
                    out << cross(prev, cur);
                out << cur;
            } else if (inside(prev)) {
                out << cross(prev, cur);
            }
        }
    }
    return out;
}

// Liang-Barsky: the part of a segment inside the box, if any.
bool clipSegment(QPointF& a, QPointF& b, const QRectF& box) {
    // The part from t0 to t1 is what remains visible. In a box from 0 to 10, the segment (-5, 5)
    // to (15, 5) gives 0.25 and 0.75, so its ends become (0, 5) and (10, 5). When the result is
    // false, both points stay as they were.
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(),
                         box.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const QPointF start = a;
    a = start + QPointF(dx, dy) * t0;
    b = start + QPointF(dx, dy) * t1;
    return true;
}

// Curves count by the straight pieces Qt flattens them into, and gaps between subpaths add
// nothing.
double pathLength(const QPainterPath& path) {
    double length = 0;
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
        for (qsizetype i = 1; i < polygon.size(); ++i)
            length += QLineF(polygon[i - 1], polygon[i]).length();
    }
    return length;
}

} // namespace glimmer
