/*
 * Turns a paint given in twips into whole pixels, clips it to the target and copies source pixels
 * through two index maps, one for columns and one for rows. The two loop functions draw nothing:
 * they return paints in drawing order, and a caller hands each one to literalPaint in that order,
 * so a later paint covers an earlier one where they overlap. No state is kept between calls.
 */
#include "tests/listmaker/display/LiteralPaint.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace glimmer::test {

namespace {

// Rounds towards minus infinity, where C++ division truncates towards zero: -20 / 15 gives -2
// here, not -1. Positions left of or above the origin thus round the same way as those inside. The
// divisor must not be zero.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const auto q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Nearest source index for each destination index, sampling at pixel centres in exact
// integer arithmetic (Qt's fast scaling works in 16.16 fixed point and drifts by a pixel on
// large stretches).
std::vector<int> sampleMap(int destination, int source) {
    // Stretching 2 source pixels to 4 gives (1, 3, 5, 7) * 2 / 8 = 0, 0, 1, 1. The largest index
    // stays below the source size, because 2 * i + 1 is less than twice the destination.
    std::vector<int> map(static_cast<std::size_t>(destination));
    const std::int64_t twice = 2 * std::int64_t{destination};
    for (int i = 0; i < destination; ++i)
        map[static_cast<std::size_t>(i)] =
            static_cast<int>((static_cast<std::int64_t>(2 * i + 1) * source) / twice);
    return map;
}

} // namespace

void literalPaint(QImage& target, const QImage& picture, const Paint& paint, int twipsPerPixel) {
    const int sourceWidth = picture.width();
    // A source height of 4485 twips reads 299 rows, even from a picture 300 rows high; the cap
    // keeps row indexes inside the picture.
    const auto sourceHeight64 = floorDiv(paint.sourceHeight, twipsPerPixel);
    const int sourceHeight =
        static_cast<int>(std::min<std::int64_t>(sourceHeight64, picture.height()));
    if (sourceWidth <= 0 || sourceHeight <= 0)
        return;
    const std::int64_t width =
        paint.width ? floorDiv(*paint.width, twipsPerPixel) : std::int64_t{picture.width()};
    const std::int64_t height =
        paint.height ? floorDiv(*paint.height, twipsPerPixel) : std::int64_t{picture.height()};
    if (width == 0 || height == 0)
        return;
    const bool mirrorX = width < 0;
    const bool mirrorY = height < 0;
    const auto x = floorDiv(paint.x, twipsPerPixel);
    const auto y = floorDiv(paint.y, twipsPerPixel);
    // A negative size runs back from the anchor: x = 2 with width = -2 covers columns 0 and 1.
    const std::int64_t left = mirrorX ? x + width : x;
    const std::int64_t top = mirrorY ? y + height : y;
    const int w = static_cast<int>(mirrorX ? -width : width);
    const int h = static_cast<int>(mirrorY ? -height : height);

    const auto firstCol = std::max<std::int64_t>(left, 0);
    const auto endCol = std::min<std::int64_t>(left + w, target.width());
    const auto firstRow = std::max<std::int64_t>(top, 0);
    const auto endRow = std::min<std::int64_t>(top + h, target.height());
    if (firstCol >= endCol || firstRow >= endRow)
        return;
    // The maps span the whole paint, not just its visible part, so clipping never shifts which
    // source pixel a column or row gets.
    const auto cols = sampleMap(w, sourceWidth);
    const auto rows = sampleMap(h, sourceHeight);
    for (auto row = firstRow; row < endRow; ++row) {
        // Index inside the paint, counted from its anchor edge: a mirrored paint runs back.
        const auto i = static_cast<std::size_t>(mirrorY ? top + h - 1 - row : row - top);
        const auto* src = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(rows[i]));
        auto* dst = reinterpret_cast<std::uint32_t*>(target.scanLine(static_cast<int>(row)));
        for (auto col = firstCol; col < endCol; ++col) {
            const auto j = static_cast<std::size_t>(mirrorX ? left + w - 1 - col : col - left);
            dst[col] = src[cols[j]];
        }
    }
}

std::vector<Paint> tiledPaints(const PaintFrame& f) {
    std::vector<Paint> paints;
    const auto w = f.pictureWidth;
    const auto h = f.pictureHeight;
    if (w <= 0 || h <= 0)
        return paints;
    // The bound is inclusive: with a surface 28800 wide and a picture 6000 wide it is 34800, so
    // columns start at 0 to 30000.
    const auto xBound = f.surfaceWidth + w;
    const auto yBound = f.surfaceHeight + h;
    for (std::int64_t x = 0; x <= xBound; x += w)
        for (std::int64_t y = 0; y <= yBound; y += h)
            paints.push_back(tilePaint(f, x, y));
    return paints;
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

} // namespace glimmer::test
