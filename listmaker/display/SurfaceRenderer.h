#pragma once

#include "listfile/Style.h"
#include "listmaker/display/PaintPlan.h"

#include <QImage>

namespace glimmer {

// The picture as the display draws it: opaque RGB32, transparent parts on white (the
// source box's background).
QImage opaquePicture(const QImage& picture);

// Carries out one paint onto a device-pixel image, one pixel per twipsPerPixel twips,
// nearest-neighbour, cut at the image's edges. The picture must be opaque RGB32.
void drawPaint(QImage& target, const QImage& picture, const Paint& paint, int twipsPerPixel = 15);

// Draws Tiled or Mirror Tiled over the whole surface exactly as its loops of paints would,
// but builds the repeating tile (or two-by-two block) once and copies it. Normal and a
// picture that gives no paint leave the surface as it is.
void drawStyle(QImage& surface, const QImage& picture, Style style, int twipsPerPixel = 15);

} // namespace glimmer
