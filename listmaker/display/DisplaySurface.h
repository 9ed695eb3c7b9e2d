#pragma once

#include "listfile/Style.h"
#include "listmaker/display/SurfaceRenderer.h"

#include <QImage>
#include <QRect>
#include <QSize>

namespace glimmer {

// picTo's content in device pixels: its persistent image, its own picture (set by a Normal
// display, kept through clearing) and where on the window it lies.
class DisplaySurface {
public:
    // Clears to black with the own picture at the top-left corner, covering the window.
    void clear(QSize window);
    // Normal: the picture becomes the surface's own, which sizes the surface to it, centred.
    void showOwnPicture(const QImage& picture, QSize window);
    // Tiled or Mirror Tiled over the whole surface.
    void draw(const QImage& picture, Style style);

    const QImage& image() const { return image_; }
    QRect place() const { return place_; }

private:
    QImage image_;
    QImage ownPicture_;
    QRect place_;
    SurfaceRenderer renderer_;
};

} // namespace glimmer
