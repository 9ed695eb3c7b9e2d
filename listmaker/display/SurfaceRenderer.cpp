#include "listmaker/display/SurfaceRenderer.h"

#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace glimmer {

namespace {

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const auto q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Nearest source index for each destination index, sampling at pixel centres in exact
// integer arithmetic (Qt's fast scaling works in 16.16 fixed point and drifts by a pixel on
// large stretches).
std::vector<int> sampleMap(int destination, int source) {
    std::vector<int> map(static_cast<std::size_t>(destination));
    const std::int64_t twice = 2 * std::int64_t{destination};
    for (int i = 0; i < destination; ++i)
        map[static_cast<std::size_t>(i)] =
            static_cast<int>((static_cast<std::int64_t>(2 * i + 1) * source) / twice);
    return map;
}

} // namespace

QImage opaquePicture(const QImage& picture) {
    if (picture.isNull())
        return {};
    if (!picture.hasAlphaChannel())
        return picture.convertToFormat(QImage::Format_RGB32);
    QImage opaque(picture.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, picture);
    return opaque;
}

void drawPaint(QImage& target, const QImage& picture, const Paint& paint, int twipsPerPixel) {
    const int sourceWidth = picture.width();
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

void drawStyle(QImage& surface, const QImage& picture, Style style, int twipsPerPixel) {
    if (style == Style::Normal || picture.isNull() || surface.isNull())
        return;
    const std::int64_t tp = twipsPerPixel;
    const PaintFrame frame{surface.width() * tp,
                           surface.height() * tp,
                           picture.width() * tp,
                           picture.height() * tp,
                           tp,
                           tp};
    // The height less one pixel leaves nothing to copy from a picture one pixel high.
    if (frame.pictureHeight - frame.pixelHeight <= 0)
        return;
    std::vector<Paint> paints;
    QSize blockSize = picture.size();
    if (style == Style::Tiled) {
        paints.push_back(tilePaint(frame, 0, 0));
    } else {
        paints = mirrorBlockPaints(frame, 0, 0);
        blockSize *= 2;
    }
    // The fill starts at the surface's corner, so no more of a block than the surface shows:
    // a large picture's block would otherwise cost many times the screen (or fail outright).
    blockSize = blockSize.boundedTo(surface.size());
    QImage block(blockSize, QImage::Format_RGB32);
    block.fill(Qt::black);
    for (const auto& paint : paints)
        drawPaint(block, picture, paint, twipsPerPixel);
    QPainter painter(&surface);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Qt's texture fill spreads the block from the surface's corner, cut at its edges.
    painter.fillRect(surface.rect(), QBrush(block));
}

} // namespace glimmer
