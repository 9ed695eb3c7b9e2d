/*
 * Works out paint rectangles in twips and draws nothing itself; SurfaceRenderer turns them into
 * pixel maps.
 */
#include "listmaker/display/PaintPlan.h"

namespace glimmer {

Paint tilePaint(const PaintFrame& f, std::int64_t x, std::int64_t y) {
    return {x, y, std::nullopt, std::nullopt, f.pictureHeight - f.pixelHeight};
}

std::vector<Paint> mirrorBlockPaints(const PaintFrame& f, std::int64_t x, std::int64_t y) {
    const auto w = f.pictureWidth;
    const auto h = f.pictureHeight;
    // The extra pixel makes mirrors overlap: a 100-pixel-wide picture's mirror runs back from 200
    // over columns 199 to 99.
    const auto px = f.pixelWidth;
    const auto py = f.pixelHeight;
    const auto source = h - py;
    return {
        {x, y, w, h, source},
        {x + 2 * w, y, -(w + px), h, source},
        {x, y + 2 * h, w, -(h + py), source},
        {x + 2 * w, y + 2 * h, -(w + px), -(h + py), source},
    };
}

} // namespace glimmer
