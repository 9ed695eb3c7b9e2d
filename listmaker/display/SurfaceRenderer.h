#pragma once

#include "listfile/Style.h"

#include <QImage>

namespace glimmer {

// The picture as the display draws it: opaque RGB32, transparent parts on white (the
// source box's background).
QImage opaquePicture(const QImage& picture);

// Draws Tiled or Mirror Tiled over a whole surface exactly as the style's loops of paints
// (PaintPlan) would, one pixel per twipsPerPixel twips, nearest-neighbour: builds the
// repeating tile (or two-by-two block) once from whole rows, then spreads it with Qt's tiled
// fill. Normal and a picture that gives no paint leave the surface as it is.
class SurfaceRenderer {
public:
    // The picture must be opaque RGB32.
    void drawStyle(QImage& surface, const QImage& picture, Style style, int twipsPerPixel = 15);

private:
    // The last block, whose room serves the next display.
    QImage block_;
};

} // namespace glimmer
