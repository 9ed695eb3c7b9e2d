#pragma once

#include "listmaker/display/PaintPlan.h"

#include <QImage>

namespace glimmer::test {

// Carries out one paint onto a device-pixel image pixel by pixel, one pixel per twipsPerPixel
// twips, nearest-neighbour, cut at the image's edges: what the display's loops of paints
// mean, for comparing the renderer against. The picture must be opaque RGB32.
void literalPaint(QImage& target, const QImage& picture, const Paint& paint,
                  int twipsPerPixel = 15);

} // namespace glimmer::test
