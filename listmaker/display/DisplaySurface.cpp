/*
 * Keeps the image behind picTo and its place in device pixels. clear or showOwnPicture sets image
 * and place; draw then paints into that image through the renderer.
 */
#include "listmaker/display/DisplaySurface.h"

#include "listmaker/display/DisplayLayout.h"
#include "listmaker/display/SurfaceRenderer.h"

#include <QPainter>
#include <cmath>

namespace glimmer {

namespace {
constexpr int twipsPerPixel = 15;
}

void DisplaySurface::clear(QSize window) {
    image_ = QImage(window, QImage::Format_RGB32);
    image_.fill(Qt::black);
    // Painted back at its own size; what lies beyond the new window is cut off.
    if (!ownPicture_.isNull()) {
        QPainter painter(&image_);
        painter.drawImage(0, 0, ownPicture_);
    }
    place_ = QRect(QPoint(0, 0), window);
}

void DisplaySurface::showOwnPicture(const QImage& picture, QSize window) {
    ownPicture_ = picture;
    // QImage copies on write, so a later draw changes image_ and leaves ownPicture_ intact.
    image_ = picture;
    // For a window 100 pixels wide and a picture of 103, left is -22.5 twips, or -1.5 pixels,
    // which floor takes to -2.
    const auto at = normalPlace(std::int64_t{window.width()} * twipsPerPixel,
                                std::int64_t{window.height()} * twipsPerPixel,
                                std::int64_t{picture.width()} * twipsPerPixel,
                                std::int64_t{picture.height()} * twipsPerPixel);
    // A centre between two pixels goes to the pixel on its left (above).
    place_ = QRect(static_cast<int>(std::floor(at.left / twipsPerPixel)),
                   static_cast<int>(std::floor(at.top / twipsPerPixel)), picture.width(),
                   picture.height());
}

void DisplaySurface::draw(const QImage& picture, Style style) {
    renderer_.drawStyle(image_, picture, style, twipsPerPixel);
}

} // namespace glimmer
