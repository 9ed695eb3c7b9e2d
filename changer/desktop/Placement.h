#pragma once

namespace glimmer {

// How a picture that is not tiled is laid on a monitor, where the desktop has no setting of
// its own for it.
enum class Placement { Centre, Stretch, Fit, Fill };

// A rectangle in pixels, on the root window or in a picture.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Where a picture goes on a monitor, in root coordinates. Centre keeps its size; Stretch
// covers the monitor exactly; Fit shows it whole, as large as fits, keeping its shape; Fill
// covers the monitor keeping its shape. The rectangle may reach past the monitor (a Centre
// picture larger than it, Fill): only the part on the monitor shows, the middle of the picture
// when centred.
PixelRect placedRect(Placement placement, int pictureWidth, int pictureHeight,
                     const PixelRect& monitor);

// The picture's column (or row) that shows at index `at` of `placedLength` placed pixels:
// nearest-neighbour, sampled at pixel centres, exact in integers.
int nearestSource(int at, int placedLength, int pictureLength);

} // namespace glimmer
