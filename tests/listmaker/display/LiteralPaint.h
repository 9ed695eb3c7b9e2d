#pragma once

#include "listmaker/display/PaintPlan.h"

#include <QImage>

namespace glimmer::test {

// Carries out one paint onto a device-pixel image pixel by pixel, one pixel per twipsPerPixel
// twips, nearest-neighbour, cut at the image's edges: what the display's loops of paints
// mean, for comparing the renderer against. The picture must be opaque RGB32.
void literalPaint(QImage& target, const QImage& picture, const Paint& paint,
                  int twipsPerPixel = 15);

// The display's loops written out, paint by paint, as the renderer must draw them.
// Tiled: column by column, each column top to bottom; the last column and row start past the
// surface's edge. No paints for a picture without area (the loops would never end).
std::vector<Paint> tiledPaints(const PaintFrame& frame);
// Mirror Tiled: four paints per two-by-two block, blocks in the same order as the tiles.
std::vector<Paint> mirrorTiledPaints(const PaintFrame& frame);

} // namespace glimmer::test
