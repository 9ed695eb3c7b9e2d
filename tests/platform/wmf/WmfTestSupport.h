#pragma once

#include "platform/wmf/WmfPlayer.h"
#include "tests/fixtures/WmfFixtures.h"

#include <QImage>
#include <QRect>

namespace glimmer::test {

// A plain metafile builder whose window is 100 x 100 pixels.
inline WmfBuilder square() {
    WmfBuilder b;
    b.windowOrg(0, 0).windowExt(100, 100);
    return b;
}

inline QRgb pixel(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

// Pixels in the rectangle darker than mid grey.
inline int darkPixels(const QImage& image, QRect area) {
    int dark = 0;
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++dark;
    return dark;
}

constexpr QRgb red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF, white = 0xFFFFFF,
               black = 0x000000;

} // namespace glimmer::test
