/*
 * Lists the paints that cover a surface, without drawing. The two tiled functions step over the
 * surface and collect what tilePaint and mirrorBlockPaints give; SurfaceRenderer calls those two
 * directly for a single block at the origin.
 */
#include "listmaker/display/PaintPlan.h"

namespace glimmer {

Paint tilePaint(const PaintFrame& f, std::int64_t x, std::int64_t y) {
    return {x, y, std::nullopt, std::nullopt, f.pictureHeight - f.pixelHeight};
}

std::vector<Paint> tiledPaints(const PaintFrame& f) {
    std::vector<Paint> paints;
    const auto w = f.pictureWidth;
    const auto h = f.pictureHeight;
    if (w <= 0 || h <= 0)
        return paints;
    // The bound is inclusive: with a surface of 100 and w of 40 it is 140, so columns start at 0,
    // 40, 80 and 120.
    const auto xBound = f.surfaceWidth + w;
    const auto yBound = f.surfaceHeight + h;
    for (std::int64_t x = 0; x <= xBound; x += w)
        for (std::int64_t y = 0; y <= yBound; y += h)
            paints.push_back(tilePaint(f, x, y));
    return paints;
}

std::vector<Paint> mirrorBlockPaints(const PaintFrame& f, std::int64_t x, std::int64_t y) {
    const auto w = f.pictureWidth;
    const auto h = f.pictureHeight;
    const auto px = f.pixelWidth;
    const auto py = f.pixelHeight;
    const auto source = h - py;
    // Order matters, as later paints cover earlier ones. With x = 0, w = 150 and px = 15, the
    // second paint runs back from 300 to 135, over the last pixel column of the first.
    return {
        {x, y, w, h, source},
        {x + 2 * w, y, -(w + px), h, source},
        {x, y + 2 * h, w, -(h + py), source},
        {x + 2 * w, y + 2 * h, -(w + px), -(h + py), source},
    };
}

std::vector<Paint> mirrorTiledPaints(const PaintFrame& f) {
    std::vector<Paint> paints;
    const auto stepX = 2 * f.pictureWidth;
    const auto stepY = 2 * f.pictureHeight;
    if (stepX <= 0 || stepY <= 0)
        return paints;
    const auto xBound = f.surfaceWidth + stepX;
    const auto yBound = f.surfaceHeight + stepY;
    for (std::int64_t x = 0; x <= xBound; x += stepX)
        for (std::int64_t y = 0; y <= yBound; y += stepY)
            for (const auto& paint : mirrorBlockPaints(f, x, y))
                paints.push_back(paint);
    return paints;
}

} // namespace glimmer
