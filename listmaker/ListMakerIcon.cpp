/*
 * Draws the icon pixel by pixel as palette indexes. image() has drawQuarter fill one landscape,
 * copies it and its three mirror images inside the frame, then paints the light and dark edges
 * over the border. icon() turns the 32 and 16 pixel pictures into pixmaps, so it needs a running
 * QGuiApplication, and windowIcon() passes that icon to the theme lookup as the fallback.
 */
#include "listmaker/ListMakerIcon.h"

namespace glimmer {
namespace {

// The values are positions in palette(), so the two must keep the same order.
enum Colour {
    Black = 0,
    Navy = 1,
    Green = 2,
    Teal = 3,
    Maroon = 4,
    Purple = 5,
    Olive = 6,
    Silver = 7,
    Grey = 8,
    Blue = 9,
    Lime = 10,
    Aqua = 11,
    Red = 12,
    Fuchsia = 13,
    Yellow = 14,
    White = 15,
};

// One quarter of the picture, in a 16 × 16 grid: sky, sun, hill, ground.
void drawQuarter(QImage& quarter) {
    const int n = quarter.width();
    quarter.fill(Aqua);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Scales down to the 16-cell grid: in a quarter 14 pixels wide, x = 13 gives 13 * 16 /
            // 14 = 14.
            const int gx = x * 16 / n;
            const int gy = y * 16 / n;
            int colour = Aqua;
            const int dx = gx - 4;
            const int dy = gy - 4;
            // Offsets (2, 1) give 5 and belong to the sun; (2, 2) gives 8 and does not.
            if (dx * dx + dy * dy <= 5)
                colour = Yellow;
            // A hill rising to the right, so that the mirror copies meet in a peak.
            if (gy >= 13 - gx / 3)
                colour = Lime;
            // Comes after the hill, whose test is also true for these cells and would leave them
            // Lime.
            if (gy >= 13)
                colour = Green;
            quarter.setPixel(x, y, static_cast<uint>(colour));
        }
    }
}

} // namespace

QVector<QRgb> ListMakerIcon::palette() {
    return {qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
            qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
            qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255)};
}

QImage ListMakerIcon::image(int size) {
    QImage image(size, size, QImage::Format_Indexed8);
    image.setColorTable(palette());
    image.fill(static_cast<uint>(Black));
    const int frame = size >= 32 ? 2 : 1;
    // Size 32 gives a frame of 2, an inner width of 28 and quarters of 14; size 16 gives 1, 14 and
    // 7.
    const int inner = size - 2 * frame;
    const int half = inner / 2;
    QImage quarter(half, half, QImage::Format_Indexed8);
    quarter.setColorTable(palette());
    drawQuarter(quarter);
    const QImage mirrored[2][2] = {{quarter, quarter.mirrored(true, false)},
                                   {quarter.mirrored(false, true), quarter.mirrored(true, true)}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            const QImage& part = mirrored[row][column];
            for (int y = 0; y < half; ++y) {
                for (int x = 0; x < half; ++x)
                    image.setPixel(frame + column * half + x, frame + row * half + y,
                                   static_cast<uint>(part.pixelIndex(x, y)));
            }
        }
    }
    // A light edge on the top and left of the frame, a dark one below and right.
    for (int i = 0; i < size; ++i) {
        // At corners shared by two edges the last write wins: top right and bottom left end
        // Silver, bottom right Grey.
        image.setPixel(i, 0, Silver);
        image.setPixel(0, i, Silver);
        image.setPixel(i, size - 1, Grey);
        image.setPixel(size - 1, i, Grey);
    }
    return image;
}

QIcon ListMakerIcon::icon() {
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(image(32)));
    icon.addPixmap(QPixmap::fromImage(image(16)));
    return icon;
}

QIcon ListMakerIcon::windowIcon() {
    return QIcon::fromTheme(QStringLiteral("glimmerlist"), icon());
}

} // namespace glimmer
