#pragma once

#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

namespace glimmer {

// Device coordinates beyond this are clipped by us before Qt sees them: far-away geometry
// costs Qt's stroker and rasteriser time and memory out of proportion to what shows.
inline constexpr double wmfCoordLimit = 1 << 16;

bool finite(const QRectF& r);
// Whether a rectangle lies within wmfCoordLimit of the origin.
bool withinLimit(const QRectF& r);
// The part of a polygon inside an axis-aligned box.
QPolygonF clipPolygon(const QPolygonF& polygon, const QRectF& box);
// The part of a segment inside the box, if any.
bool clipSegment(QPointF& a, QPointF& b, const QRectF& box);
double pathLength(const QPainterPath& path);

} // namespace glimmer
