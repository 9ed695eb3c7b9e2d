#include "changer/desktop/Placement.h"

#include <algorithm>
#include <cstdint>

namespace glimmer {

namespace {

// a * b / c rounded to the nearest integer, at least 1: a scaled side never vanishes.
int scaledSide(int a, int b, int c) {
    const std::int64_t twice = 2 * std::int64_t{a} * b;
    return static_cast<int>(std::max<std::int64_t>(1, (twice + c) / (2 * std::int64_t{c})));
}

PixelRect centredOn(const PixelRect& monitor, int width, int height) {
    // Halves truncate toward zero either way, so a larger picture shows the same middle that
    // (picture - monitor) / 2 names.
    return {monitor.x + (monitor.width - width) / 2, monitor.y + (monitor.height - height) / 2,
            width, height};
}

} // namespace

PixelRect placedRect(Placement placement, int pictureWidth, int pictureHeight,
                     const PixelRect& monitor) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || monitor.width <= 0 || monitor.height <= 0)
        return {monitor.x, monitor.y, 0, 0};
    // The picture is relatively wider than the monitor when w / h > mw / mh.
    const bool wider =
        std::int64_t{pictureWidth} * monitor.height > std::int64_t{pictureHeight} * monitor.width;
    switch (placement) {
    case Placement::Stretch:
        return monitor;
    case Placement::Fit:
        return wider ? centredOn(monitor, monitor.width,
                                 scaledSide(pictureHeight, monitor.width, pictureWidth))
                     : centredOn(monitor, scaledSide(pictureWidth, monitor.height, pictureHeight),
                                 monitor.height);
    case Placement::Fill:
        return wider ? centredOn(monitor, scaledSide(pictureWidth, monitor.height, pictureHeight),
                                 monitor.height)
                     : centredOn(monitor, monitor.width,
                                 scaledSide(pictureHeight, monitor.width, pictureWidth));
    case Placement::Centre:
        break;
    }
    return centredOn(monitor, pictureWidth, pictureHeight);
}

int nearestSource(int at, int placedLength, int pictureLength) {
    return static_cast<int>((std::int64_t{2} * at + 1) * pictureLength /
                            (std::int64_t{2} * placedLength));
}

} // namespace glimmer
