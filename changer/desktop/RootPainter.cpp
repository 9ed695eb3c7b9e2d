/*
 * Draws a screen's background on a pixmap, working out what is visible before sending any pixels.
 * A tiled picture is sent once and repeated by the X server; otherwise each monitor gets its own
 * piece, clipped to that monitor and copied or scaled on the client side. Pixels travel in bands
 * of rows through one XUploadBand, filled by RootPicture::copyRect and then put on the target, so
 * no full-size copy of the result is built here.
 */
#include "changer/desktop/RootPainter.h"

#include "changer/desktop/XUploadBand.h"

#include <algorithm>
#include <cstdint>

namespace glimmer {

namespace {

// Right and bottom edges are exclusive: rectangles that merely touch, such as x 0 to 1920 and x
// 1920 to 3840, have no intersection. Callers recognise that by testing the width alone.
PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    if (right <= left || bottom <= top)
        return {};
    return {left, top, right - left, bottom - top};
}

// Whether the pieces, which lie on the root, leave none of it uncovered.
bool coverRoot(const std::vector<PixelRect>& pieces, int width, int height) {
    std::int64_t area = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        for (std::size_t j = i + 1; j < pieces.size(); ++j)
            if (intersection(pieces[i], pieces[j]).width > 0)
                return false; // overlaps: the sum of areas says nothing
        // Without overlaps the areas add up exactly: two 1920x1080 pieces make 4147200, all of a
        // 3840x1080 root. The sum is 64-bit so that large roots do not overflow an int.
        area += std::int64_t{pieces[i].width} * pieces[i].height;
    }
    return area == std::int64_t{width} * height;
}

// The part of the picture at `source` sent at its own size to `to` on the target.
void putAsItIs(XUploadBand& band, const RootPicture& picture, const PixelRect& source,
               Drawable target, GC gc, int toX, int toY) {
    // The last band may be shorter: with 64 rows to a band, a height of 100 goes out as 64 and
    // then 36.
    for (int row = 0; row < source.height; row += band.rows()) {
        const int rows = std::min(band.rows(), source.height - row);
        picture.copyRect(source.x, source.y + row, source.width, rows, band.words(),
                         band.lineWords());
        band.put(target, gc, toX, toY + row, source.width, rows);
    }
}

// The part `shown` of the picture placed, scaled, at `placed`: each pixel the nearest source
// pixel.
void putScaled(XUploadBand& band, const RootPicture& picture, const PixelRect& placed,
               const PixelRect& shown, Drawable target, GC gc) {
    // The source column of each shown pixel is worked out once, as it is the same for every row.
    // The width must be at least 1, since front and back are read below.
    std::vector<int> columns(static_cast<std::size_t>(shown.width));
    for (int i = 0; i < shown.width; ++i)
        columns[static_cast<std::size_t>(i)] =
            nearestSource(shown.x - placed.x + i, placed.width, picture.width());
    const int first = columns.front();
    // Only the source columns between the first and last needed are loaded, which relies on
    // nearestSource never going backwards. Columns 10 to 49 give a span of 40, and column 12 is
    // then found at index 2.
    const int span = columns.back() - first + 1;
    std::vector<std::uint32_t> source(static_cast<std::size_t>(span));
    int loaded = -1;
    for (int row = 0; row < shown.height; row += band.rows()) {
        const int rows = std::min(band.rows(), shown.height - row);
        std::uint32_t* words = band.words();
        for (int r = 0; r < rows; ++r) {
            const int from =
                nearestSource(shown.y - placed.y + row + r, placed.height, picture.height());
            // When a picture is enlarged, neighbouring rows often share a source row, which is
            // then not copied again. The starting -1 matches no row, and the value is kept from
            // one band to the next.
            if (from != loaded) {
                picture.copyRect(first, from, span, 1, source.data(), source.size());
                loaded = from;
            }
            std::uint32_t* line = words + static_cast<std::size_t>(r) * band.lineWords();
            for (int i = 0; i < shown.width; ++i)
                line[i] =
                    source[static_cast<std::size_t>(columns[static_cast<std::size_t>(i)] - first)];
        }
        band.put(target, gc, shown.x, shown.y + row, shown.width, rows);
    }
}

void fill(Display* display, Drawable target, GC gc, int width, int height) {
    XFillRectangle(display, target, gc, 0, 0, static_cast<unsigned>(width),
                   static_cast<unsigned>(height));
}

} // namespace

void paintRoot(Display* display, int screen, Pixmap target, const RootPicture& picture, bool tiled,
               Placement placement, const std::vector<PixelRect>& monitors) {
    const int rootWidth = DisplayWidth(display, screen);
    const int rootHeight = DisplayHeight(display, screen);
    const auto depth = static_cast<unsigned>(DefaultDepth(display, screen));
    GC gc = XCreateGC(display, target, 0, nullptr);
    // The fills below draw in this black for as long as the fill style is solid.
    XSetForeground(display, gc, BlackPixel(display, screen));
    if (picture.isNull()) {
        fill(display, target, gc, rootWidth, rootHeight);
    } else if (tiled) {
        // Only the top-left rootful of a large tile can ever show.
        const int width = std::min(picture.width(), rootWidth);
        const int height = std::min(picture.height(), rootHeight);
        XUploadBand band(display, screen, width);
        // A tile as large as the root shows exactly once, so it goes straight to the target
        // without a pixmap in between.
        if (width == rootWidth && height == rootHeight) {
            putAsItIs(band, picture, {0, 0, width, height}, target, gc, 0, 0);
        } else {
            const Pixmap tile =
                XCreatePixmap(display, RootWindow(display, screen), static_cast<unsigned>(width),
                              static_cast<unsigned>(height), depth);
            // The tile gets its pixels before the GC takes it: X leaves open whether later changes
            // to a pixmap show through a GC that already uses it.
            putAsItIs(band, picture, {0, 0, width, height}, tile, gc, 0, 0);
            XSetTile(display, gc, tile);
            XSetTSOrigin(display, gc, 0, 0);
            XSetFillStyle(display, gc, FillTiled);
            fill(display, target, gc, rootWidth, rootHeight);
            // Freeing drops only the name; the server keeps the storage while the GC still refers
            // to it.
            XFreePixmap(display, tile);
        }
    } else {
        struct Piece {
            PixelRect placed, shown;
        };
        std::vector<Piece> pieces;
        std::vector<PixelRect> shown;
        // Starts at 1 so that the band has a valid width even when no monitor shows a piece.
        int widest = 1;
        for (const PixelRect& monitor : monitors) {
            const PixelRect placed =
                placedRect(placement, picture.width(), picture.height(), monitor);
            const PixelRect part = intersection(placed, monitor);
            if (part.width <= 0)
                continue;
            pieces.push_back({placed, part});
            shown.push_back(part);
            widest = std::max(widest, part.width);
        }
        // Black goes down first, since the pieces are drawn over it; it is left out when they hide
        // all of it.
        if (!coverRoot(shown, rootWidth, rootHeight))
            fill(display, target, gc, rootWidth, rootHeight);
        XUploadBand band(display, screen, widest);
        for (const Piece& piece : pieces) {
            // Equal sizes need no scaling, only an offset: a picture placed at x -40 on a monitor
            // starting at 0 is shown from 0, so copying begins at source column 40.
            if (piece.placed.width == picture.width() && piece.placed.height == picture.height())
                putAsItIs(band, picture,
                          {piece.shown.x - piece.placed.x, piece.shown.y - piece.placed.y,
                           piece.shown.width, piece.shown.height},
                          target, gc, piece.shown.x, piece.shown.y);
            else
                putScaled(band, picture, piece.placed, piece.shown, target, gc);
        }
    }
    XFreeGC(display, gc);
}

} // namespace glimmer
