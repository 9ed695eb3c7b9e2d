#pragma once

#include "platform/wmf/WmfDevice.h"

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <memory>

namespace glimmer {

// The drawing of a metafile: paints onto a picture with the device's state, or, while the
// device measures, only notes where the drawing goes. Paints within a budget: pixels a
// file may paint in all, counted by the visible area of each drawing; past it the drawing
// records are still read but paint nothing.
class WmfCanvas {
public:
    // Measures.
    explicit WmfCanvas(const WmfDevice& device);
    // Paints onto the picture.
    WmfCanvas(const WmfDevice& device, QImage& picture);
    ~WmfCanvas();
    WmfCanvas(const WmfCanvas&) = delete;
    WmfCanvas& operator=(const WmfCanvas&) = delete;

    bool measuring() const { return painter_ == nullptr; }
    // Whether a drawing record has been played in full, and the bounds of what was drawn.
    bool hasDrawn() const { return drawn_; }
    void markDrawn() { drawn_ = true; }
    QRectF drawnBounds() const { return bounds_; }
    void noteBounds(const QRectF& device);

    // Charges the budget for painting `device` (its visible part) `times` over; false once
    // the budget is spent.
    bool spend(const QRectF& device, double times = 1);
    bool budgetSpent() const { return paintBudget_ < 0; }

    // The painter, with the device's clipping applied; only while painting.
    QPainter& painter();

    // A path in logical units, filled with the brush and stroked with the pen as asked.
    void drawShape(const QPainterPath& logical, bool fill, bool stroke);
    // The same for a path already in picture pixels.
    void drawDevicePath(QPainterPath device, bool fill, bool stroke);
    // Fills `device` in the pen's colour, as the pixels a line covers.
    void fillDevicePixels(const QPainterPath& device);
    void setPixel(QPointF logical, QColor colour);

    QPen devicePen() const;
    QBrush deviceBrush() const;

private:
    void drawDevicePath(QPainterPath device, bool fill, bool stroke, bool penPixels);

    const WmfDevice& device_;
    std::unique_ptr<QPainter> painter_;
    bool drawn_ = false;
    QRectF bounds_;
    bool boundsSet_ = false;
    double paintBudget_ = 0;
};

} // namespace glimmer
