#include "listmaker/display/SurfaceRenderer.h"

#include "listmaker/display/PaintPlan.h"

#include <QPainter>
#include <QThreadPool>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <latch>
#include <optional>
#include <vector>

namespace glimmer {

namespace {

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const auto q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// One paint along one axis, in pixels: it covers [start, start + size) (size negative:
// mirrored, running back from start) with `source` picture pixels.
struct AxisPaint {
    std::int64_t start;
    std::int64_t size;
    std::int64_t source;
};

AxisPaint columnsOf(const Paint& paint, const QImage& picture, std::int64_t tp) {
    return {floorDiv(paint.x, tp), paint.width ? floorDiv(*paint.width, tp) : picture.width(),
            picture.width()};
}

AxisPaint rowsOf(const Paint& paint, const QImage& picture, std::int64_t tp) {
    return {floorDiv(paint.y, tp), paint.height ? floorDiv(*paint.height, tp) : picture.height(),
            std::min<std::int64_t>(floorDiv(paint.sourceHeight, tp), picture.height())};
}

// The picture index each block index takes along one axis, -1 where no paint reaches. Later
// paints win, as on the surface. Nearest source pixel, sampled at pixel centres in exact
// integer arithmetic (Qt's fast scaling works in 16.16 fixed point and drifts by a pixel on
// large stretches).
std::vector<int> axisMap(int length, const std::vector<AxisPaint>& paints) {
    std::vector<int> map(static_cast<std::size_t>(length), -1);
    for (const auto& p : paints) {
        if (p.size == 0 || p.source <= 0)
            continue;
        const bool mirrored = p.size < 0;
        const std::int64_t n = mirrored ? -p.size : p.size;
        const std::int64_t first = mirrored ? p.start + p.size : p.start;
        const auto from = std::max<std::int64_t>(first, 0);
        const auto to = std::min<std::int64_t>(first + n, length);
        for (auto d = from; d < to; ++d) {
            // Counted from the paint's anchor edge: a mirrored paint runs back.
            const std::int64_t i = mirrored ? first + n - 1 - d : d - first;
            map[static_cast<std::size_t>(d)] = static_cast<int>(((2 * i + 1) * p.source) / (2 * n));
        }
    }
    return map;
}

// A stretch of block columns read from consecutive picture columns, forwards or backwards.
struct Run {
    int block;
    int length;
    int picture; // the first column read; -1 for black
    bool backwards;
};

std::vector<Run> runsOf(const std::vector<int>& map) {
    std::vector<Run> runs;
    for (int i = 0; i < static_cast<int>(map.size()); ++i) {
        const int value = map[static_cast<std::size_t>(i)];
        if (!runs.empty()) {
            Run& run = runs.back();
            if (value < 0 && run.picture < 0) {
                ++run.length;
                continue;
            }
            if (value >= 0 && run.picture >= 0) {
                // The second column sets the direction; later ones must keep to it.
                if (run.length == 1 && (value == run.picture + 1 || value == run.picture - 1)) {
                    run.backwards = value < run.picture;
                    ++run.length;
                    continue;
                }
                const int next =
                    run.backwards ? run.picture - run.length : run.picture + run.length;
                if (run.length > 1 && value == next) {
                    ++run.length;
                    continue;
                }
            }
        }
        runs.push_back({i, 1, value, false});
    }
    return runs;
}

void buildRow(std::uint32_t* out, const std::uint32_t* in, const std::vector<Run>& runs) {
    for (const auto& run : runs) {
        std::uint32_t* to = out + run.block;
        if (run.picture < 0)
            std::fill_n(to, run.length, 0xff000000u);
        else if (!run.backwards)
            std::memcpy(to, in + run.picture, std::size_t(run.length) * sizeof(std::uint32_t));
        else
            std::reverse_copy(in + run.picture - run.length + 1, in + run.picture + 1, to);
    }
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

namespace {

// How the block of one style is made: its size and where its columns and rows come from.
struct BlockPlan {
    QSize size;
    std::vector<Run> columns;
    std::vector<int> rows;
};

std::optional<BlockPlan> planOf(const QImage& picture, Style style, QSize surface, int tpx) {
    if (style == Style::Normal || picture.isNull() || surface.isEmpty())
        return std::nullopt;
    const std::int64_t tp = tpx;
    const PaintFrame frame{surface.width() * tp,
                           surface.height() * tp,
                           picture.width() * tp,
                           picture.height() * tp,
                           tp,
                           tp};
    // The height less one pixel leaves nothing to copy from a picture one pixel high.
    if (frame.pictureHeight - frame.pixelHeight <= 0)
        return std::nullopt;
    std::vector<AxisPaint> columns, rows;
    QSize size = picture.size();
    if (style == Style::Tiled) {
        const Paint tile = tilePaint(frame, 0, 0);
        columns = {columnsOf(tile, picture, tp)};
        rows = {rowsOf(tile, picture, tp)};
    } else {
        // The four paints are a product: the two on the right share their columns, the two
        // below their rows, so the block's column and row maps hold every paint.
        const auto paints = mirrorBlockPaints(frame, 0, 0);
        columns = {columnsOf(paints[0], picture, tp), columnsOf(paints[1], picture, tp)};
        rows = {rowsOf(paints[0], picture, tp), rowsOf(paints[2], picture, tp)};
        size *= 2;
    }
    // The fill starts at the surface's corner, so no more of a block than the surface shows:
    // a large picture's block would otherwise cost many times the screen (or fail outright).
    size = size.boundedTo(surface);
    return BlockPlan{size, runsOf(axisMap(size.width(), columns)), axisMap(size.height(), rows)};
}

// Where a block is built: the start of its pixels and the bytes from one row to the next.
struct Rows {
    uchar* bits;
    qsizetype bytesPerLine;
    std::uint32_t* operator[](int y) const {
        return reinterpret_cast<std::uint32_t*>(bits + y * bytesPerLine);
    }
};

// Builds rows [first, end) of the block.
void buildRows(Rows block, const QImage& picture, const BlockPlan& plan, int first, int end) {
    const int width = plan.size.width();
    const auto rowBytes = std::size_t(width) * sizeof(std::uint32_t);
    for (int y = first; y < end; ++y) {
        std::uint32_t* out = block[y];
        const int source = plan.rows[static_cast<std::size_t>(y)];
        if (source < 0)
            std::fill_n(out, width, 0xff000000u);
        else if (y > first && source == plan.rows[static_cast<std::size_t>(y - 1)])
            std::memcpy(out, block[y - 1], rowBytes); // a stretched row again
        else
            buildRow(out, reinterpret_cast<const std::uint32_t*>(picture.constScanLine(source)),
                     plan.columns);
    }
}

// Builds the block into the top-left corner of `image`, RGB32 and at least as large. Rows are
// independent: a large block is built in bands side by side, as Qt's raster engine spreads
// its own large fills over threads.
void build(QImage& image, const QImage& picture, const BlockPlan& plan) {
    // Detached here, once: the bands write through plain pointers.
    const Rows block{image.bits(), image.bytesPerLine()};
    constexpr std::int64_t kPixelsPerBand = 1 << 19;
    const int rows = plan.size.height();
    const std::int64_t pixels = std::int64_t{plan.size.width()} * rows;
    // Qt's own pool: its threads stay between displays.
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int bands = int(std::clamp<std::int64_t>(
        pixels / kPixelsPerBand, 1, std::min({16, pool.maxThreadCount() + 1, rows})));
    std::latch done(bands - 1);
    for (int band = 1; band < bands; ++band)
        pool.start([&, band] {
            buildRows(block, picture, plan, rows * band / bands, rows * (band + 1) / bands);
            done.count_down();
        });
    buildRows(block, picture, plan, 0, rows / bands);
    done.wait();
}

} // namespace

void SurfaceRenderer::drawStyle(QImage& surface, const QImage& picture, Style style,
                                int twipsPerPixel) {
    if (surface.isNull())
        return;
    const auto plan = planOf(picture, style, surface.size(), twipsPerPixel);
    if (!plan)
        return;
    if (plan->size == surface.size() && surface.format() == QImage::Format_RGB32 &&
        surface.devicePixelRatio() == 1.0) {
        // One block covers the surface: it is built right there.
        build(surface, picture, *plan);
        return;
    }
    // The room of the last block serves again: a fresh one would cost its pages each time.
    if (block_.size() != plan->size)
        block_ = QImage(plan->size, QImage::Format_RGB32);
    build(block_, picture, *plan);
    QPainter painter(&surface);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Qt's texture fill spreads the block from the surface's corner, cut at its edges.
    painter.fillRect(surface.rect(), QBrush(block_));
}

} // namespace glimmer
